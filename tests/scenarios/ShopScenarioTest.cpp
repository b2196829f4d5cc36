#include <gtest/gtest.h>

#include <cstdio>

#include "app/Autopilot.h"
#include "core/GamePreferences.h"
#include "customers/QueManager.h"
#include "staff/Waiter.h"
#include "support/LevelPlay.h"
#include "ui/UIController.h"

namespace sy::test {
namespace {

using GP = GamePreferences;

constexpr double kHalfHour = 1800.0;
constexpr int kLongestShopVisitFrames = 10 * 60;

struct ShopRun {
    long long orders = 0;
    int longestOpenMenuFrames = 0;
    bool menuOpenAtEnd = false;
};

long long OrdersServed(const GameManager& m) {
    long long orders = 0;
    for (const auto& shop : m.shopsInGame)
        for (const auto& line : shop->queManagersInLevel)
            if (line) orders += line->ordersServed;
    return orders;
}

// Half an hour of the autopilot on the default level, watching how long the menu stays open.
ShopRun PlayHalfAnHour(LevelPlay& play, bool hireAssistants) {
    Autopilot bot(*play.world);
    bot.shopper().hireAssistants = hireAssistants;
    ShopRun run;
    int open = 0;
    for (int i = 0; i < int(kHalfHour * 60); ++i) {
        bot.BeforeFrame();
        play.world->Step();
        open = UIController::Instance->upgradeUI->activeSelf() ? open + 1 : 0;
        run.longestOpenMenuFrames = std::max(run.longestOpenMenuFrames, open);
    }
    run.orders = OrdersServed(play.manager());
    run.menuOpenAtEnd = open > kLongestShopVisitFrames;
    return run;
}

TEST(ShopScenario, HalfAnHourBuysEveryKindOfUpgradeAndAssistantsServeMore) {
    const LevelData level = LoadLevelFile(DefaultLevelPath());
    LogCapture log;
    auto with = std::make_unique<LevelPlay>(level);
    const ShopRun shopping = PlayHalfAnHour(*with, true);

    // Bought in the shop, not only grown by level rewards: every kind has its purchase event.
    // One station kind's speed stands for all; a passive generator's level counts when the
    // level has one.
    auto bought = [&](const std::string& prefix) {
        for (const SentEvent& e : log.DesignEvents())
            if (e.name.rfind(prefix, 0) == 0) return true;
        return false;
    };
    bool anyPassive = false;
    for (const RestaurantData& r : level.restaurants)
        for (const StationData& s : r.stations)
            anyPassive |= s.passive;
    for (const char* kind :
         {"Player_Upgrade_Purchased_playerSpeed", "Player_Upgrade_Purchased_playerCapacity",
          "Player_Upgrade_Purchased_generatorSpeed_", "Player_Purchased_AssistantHire",
          "Player_Purchased_AssistantCapacity", "Player_Purchased_AssistantSpeed"})
        EXPECT_TRUE(bought(kind)) << kind;
    if (anyPassive) {
        EXPECT_TRUE(bought("Player_Upgrade_Purchased_passiveGenLevel_"));
    }
    GameManager& m = with->manager();
    EXPECT_GT(GP::GetNumberOfAssitants(0), 0);
    EXPECT_GT(GP::GetAssitantsCapInRest(0), 0);
    EXPECT_GT(GP::GetAssitantsSpeedInRest(0), 0);
    const auto& hired = m.shopsInGame[0]->waiterInShop;
    EXPECT_EQ(int(hired.size()), GP::GetNumberOfAssitants(0));
    for (const auto& waiter : hired)
        EXPECT_TRUE(waiter && waiter->isActiveAndEnabled());
    EXPECT_LE(shopping.longestOpenMenuFrames, kLongestShopVisitFrames);
    EXPECT_FALSE(shopping.menuOpenAtEnd);

    with.reset();  // one world at a time: the second run must not share the first one's
    LevelPlay without(level);
    const ShopRun alone = PlayHalfAnHour(without, false);
    EXPECT_EQ(GP::GetNumberOfAssitants(0), 0);
    EXPECT_GT(shopping.orders, alone.orders);
    std::printf("orders in half an hour: %lld with assistants, %lld without\n", shopping.orders,
                alone.orders);
}

}  // namespace
}  // namespace sy::test
