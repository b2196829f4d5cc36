/*
 * Runs the default level under the autopilot with special customers switched on in the first line,
 * once with advertisements ready and once with none. Orders are counted after five minutes and
 * again after fifteen more, so a line that starts well and then blocks still fails.
 */
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <set>

#include "customers/Customer.h"
#include "customers/QueManager.h"
#include "support/LevelPlay.h"

namespace sy {
namespace {

struct PremiumCase {
    const char* name;
    AdAvailability ads;
    friend void PrintTo(const PremiumCase& c, std::ostream* os) { *os << c.name; }
};

class PremiumLaneScenario : public ::testing::TestWithParam<PremiumCase> {};

// VIPs and birthday customers in the line that every player uses first: whatever the bot
// answers, and whether or not an advertisement can be watched, the line keeps serving.
TEST_P(PremiumLaneScenario, OrdersKeepGrowingWithVipsInTheFirstLine) {
    LevelData level = test::LoadLevelFile(test::DefaultLevelPath());
    ASSERT_FALSE(level.restaurants.empty());
    level.restaurants[0].lines.at(0).premiumLane = true;
    level.game.numbers["VIP_PercentageAppearance"] = 40;
    level.restaurants[0].partyChance = 15;
    test::LevelPlay play(level, std::make_shared<MemoryPrefs>(), 3,
                         AdSettings{.availability = GetParam().ads});
    play.Tap();

    // The pointers serve only as identities and are not dereferenced later, since a customer may
    // be gone by then. A new customer at a reused address adds nothing, so the size is a lower
    // bound.
    std::set<const Customer*> specials;
    auto orders = [&] {
        int n = 0;
        for (auto& shop : play.manager().shopsInGame)
            for (auto& line : shop->queManagersInLevel)
                n += line->ordersServed;
        return n;
    };
    auto watch = [&] {
        for (auto& line : play.manager().shopsInGame[0]->queManagersInLevel)
            for (auto& c : line->peopleInQue)
                if (c && (c->isVIP || c->isBirthdayKid)) specials.insert(c.get());
    };
    play.Autoplay(5 * 60, watch);
    // The baseline for the second stretch: ordersServed keeps adding up, so with 12 orders here
    // the later total must reach at least 42.
    const int atFive = orders();
    play.Autoplay(15 * 60, watch);
    const int atTwenty = orders();
    EXPECT_GE(specials.size(), 3u) << "VIP and birthday customers came";
    EXPECT_GE(atTwenty, atFive + 30) << "from " << atFive << " to " << atTwenty;
}

INSTANTIATE_TEST_SUITE_P(Ads, PremiumLaneScenario,
                         ::testing::Values(PremiumCase{"Ready", AdAvailability::Ready},
                                           PremiumCase{"None", AdAvailability::None}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace sy
