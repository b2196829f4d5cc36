/*
 * Checks how DVR answers with built-in values, with remote ones and with remote ones it cannot
 * use. A table pairs getters with their keys and expected numbers, so two tests can walk the same
 * rows. The order of calls matters: a getter keeps what it first fetched, so configuration text
 * has to be loaded before the first read or be followed by a reset. Later tests follow one value
 * into the rewards and check that a new world starts without the old values.
 */
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>
#include <vector>

#include "core/DVR.h"
#include "core/GameTestSupport.h"
#include "core/RewardRule.h"
#include "platform/sdk/Mernix.h"

namespace sy {
namespace {

struct Tunable {
    const char* key;
    // Called at test time, not when the table is built, because the answer depends on the current
    // world and its configuration.
    std::function<double()> read;
    double builtIn;
    const char* remoteJson;  // a value other than the built-in one
    double remote;
};

// Flags and integers are widened to double so that one table serves every type; a flag reads as 1
// or 0. A double holds 9000000000 exactly, a value too large for a 32-bit int.
const std::vector<Tunable>& Tunables() {
    static const std::vector<Tunable> all = {
        {"B_BANNER_ENABLE", [] { return double(DVR::BANNER_ENABLE()); }, 1, "false", 0},
        {"B_ENABLE_GDPR", [] { return double(DVR::ENABLE_GDPR()); }, 0, "true", 1},
        {"B_ENABLE_IDFA", [] { return double(DVR::ENABLE_IDFA()); }, 1, "false", 0},
        {"B_ENABLE_IDFA_PREPOPUP", [] { return double(DVR::ENABLE_IDFA_PREPOPUP()); }, 0, "true",
         1},
        {"B_PICK_UP_SPEED", [] { return double(DVR::PICK_UP_SPEED()); }, 1, "false", 0},
        {"B_VIP_CUSTOMER_RV", [] { return double(DVR::VIP_CUSTOMER_RV()); }, 1, "false", 0},
        {"F_INTS_AFTER_RV", [] { return DVR::INTS_AFTER_RV(); }, 60, "12.5", 12.5},
        {"F_INTS_INTERVAL_DONE", [] { return DVR::INTS_INTERVAL_DONE(); }, 90, "45", 45},
        {"F_INTS_INTERVAL_DZERO", [] { return DVR::INTS_INTERVAL_DZERO(); }, 90, "30.25", 30.25},
        {"I_GENERATOR_UNLOCKED_BURGERS", [] { return double(DVR::GENERATOR_UNLOCKED_BURGERS()); },
         30, "31", 31},
        {"I_GENERATOR_UNLOCKED_COKE", [] { return double(DVR::GENERATOR_UNLOCKED_COKE()); }, 70,
         "71", 71},
        {"I_GENERATOR_UNLOCKED_FRIES", [] { return double(DVR::GENERATOR_UNLOCKED_FRIES()); }, 40,
         "41", 41},
        {"I_MANAGER_UNLOCKED", [] { return double(DVR::MANAGER_UNLOCKED()); }, 500, "750", 750},
        {"I_MAX_ORDER", [] { return double(DVR::MAX_ORDER()); }, 8, "5", 5},
        {"I_QUE_UNLOCKED_SECOND", [] { return double(DVR::QUE_UNLOCKED_SECOND()); }, 150, "151",
         151},
        {"I_RV_REWARD_DEFAULT", [] { return double(DVR::RV_REWARD_DEFAULT()); }, 25, "40", 40},
        {"I_WORKER_PURCHASED_BURGERS", [] { return double(DVR::WORKER_PURCHASED_BURGERS()); }, 10,
         "11", 11},
        {"I_WORKER_PURCHASED_COKE", [] { return double(DVR::WORKER_PURCHASED_COKE()); }, 60, "61",
         61},
        {"I_WORKER_PURCHASED_FRIES", [] { return double(DVR::WORKER_PURCHASED_FRIES()); }, 50, "51",
         51},
        {"I_FIRST_INTERSTITIAL", [] { return double(DVR::FIRST_INTERSTITIAL()); }, 120,
         "9000000000", 9000000000.0},
        {"B_CAPACITY_LEVEL_UP", [] { return double(DVR::CAPACITY_LEVEL_UP()); }, 1, "false", 0},
    };
    return all;
}

class DVRTest : public ::testing::Test {
  protected:
    // The reset must follow the load: it drops what was already fetched, so the next read goes to
    // the new text.
    void Remote(const std::string& json) {
        Mernix::Instance().remote().LoadText(json, "test");
        DVR::ResetForTests();
    }
    World world;
    test::LogCapture log;
};

TEST_F(DVRTest, WithoutRemoteValuesEveryFieldHoldsItsDefault) {
    // Guards against a row being dropped, which the loops over the table would not notice.
    ASSERT_EQ(Tunables().size(), 21u);
    for (const Tunable& t : Tunables())
        EXPECT_EQ(t.read(), t.builtIn) << t.key;
    EXPECT_TRUE(log.problems().empty());
}

TEST_F(DVRTest, EveryKeyIsTakenFromTheRemoteConfiguration) {
    std::string json = "{";
    // The size test puts a comma before each entry but the first, since the text starts as a
    // single brace.
    for (const Tunable& t : Tunables())
        json += std::string(json.size() > 1 ? "," : "") + "\"" + t.key + "\":" + t.remoteJson;
    Remote(json + "}");
    for (const Tunable& t : Tunables())
        EXPECT_EQ(t.read(), t.remote) << t.key;
}

TEST_F(DVRTest, ValuesAreFetchedOnceAndKeptUntilTheNextLaunch) {
    EXPECT_EQ(DVR::RV_REWARD_DEFAULT(), 25);
    // No reset here, so the loaded 40 stays unseen until ResetForTests stands in for the next
    // launch.
    Mernix::Instance().remote().LoadText(R"({"I_RV_REWARD_DEFAULT": 40})", "late");
    EXPECT_EQ(DVR::RV_REWARD_DEFAULT(), 25);
    DVR::ResetForTests();
    EXPECT_EQ(DVR::RV_REWARD_DEFAULT(), 40);
}

TEST_F(DVRTest, IllTypedRemoteValueKeepsTheDefaultWithAWarning) {
    // A number is not taken for a flag: the 0 leaves the banner on instead of switching it off.
    Remote(R"({"I_RV_REWARD_DEFAULT": "lots", "B_BANNER_ENABLE": 0})");
    EXPECT_EQ(DVR::RV_REWARD_DEFAULT(), 25);
    EXPECT_TRUE(DVR::BANNER_ENABLE());
    EXPECT_TRUE(log.AnyProblemMentions("I_RV_REWARD_DEFAULT"));
    EXPECT_TRUE(log.AnyProblemMentions("B_BANNER_ENABLE"));
}

TEST_F(DVRTest, RewardsFollowTheRemoteBaseUnit) {
    EXPECT_EQ(RewardRule::LevelReward(0), 25);
    EXPECT_EQ(RewardRule::LevelReward(1), 37);  // 1.5 x 25, whole part
    EXPECT_EQ(RewardRule::LevelReward(2), 50);
    // The tip is a fifth of the base unit: 25 gives 5, and 40 below gives 8.
    EXPECT_EQ(RewardRule::BirthdayTip(), 5);
    Remote(R"({"I_RV_REWARD_DEFAULT": 40})");
    EXPECT_EQ(RewardRule::LevelReward(0), 40);
    EXPECT_EQ(RewardRule::BirthdayTip(), 8);
    Remote(R"({"I_RV_REWARD_DEFAULT": 9000000000})");
    EXPECT_EQ(RewardRule::LevelReward(3), INT_MAX);  // saturates instead of wrapping
}

// A test world is a launch of its own: it does not see the values an earlier world fetched.
TEST(DVRLaunchTest, EachWorldFetchesAfresh) {
    {
        // The block ends the first world before the second is built, so the 3 could reach the
        // second only if DVR kept it.
        World first;
        Mernix::Instance().remote().LoadText(R"({"I_MAX_ORDER": 3})", "first");
        EXPECT_EQ(DVR::MAX_ORDER(), 3);
    }
    World second;
    EXPECT_EQ(DVR::MAX_ORDER(), 8);
}

}  // namespace
}  // namespace sy
