/*
 * Checks the typed layer over the stored preferences: how amounts become text, which key each
 * setter uses, what an untouched store answers, and how wallet, counters and dates behave at their
 * limits. Many tests write through GamePreferences and read through PlayerPrefs or the other way
 * round, so that a wrong key cannot cancel itself out. The fixture gives each test a new world
 * with its own simulated clock. The last test checks that Shuffle draws evenly and repeats with
 * the world's seed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/GamePreferences.h"
#include "core/GameTestSupport.h"
#include "core/Shuffle.h"
#include "core/WalletLedger.h"

namespace sy {
namespace {

using GP = GamePreferences;

class GamePreferencesTest : public ::testing::Test {
  protected:
    World world;
    SimulatedClock& clock = test::InstallClock(world);
    test::LogCapture log;
};

TEST_F(GamePreferencesTest, FormatsNumbersAsShownMoney) {
    struct Case {
        std::int64_t value;
        const char* text;
    };
    // Amounts from 1000 up are shortened to at most two decimals without trailing zeros; negative
    // ones stay in full. The unit is chosen before rounding: 999999 is still counted in thousands,
    // and 999.999 rounds to 1000K. 1235 becomes 1.24K, and 20000000000, too large for a 32-bit
    // int, still uses M.
    const Case cases[] = {
        {0, "0"},
        {-5, "-5"},
        {-123456, "-123456"},
        {999, "999"},
        {1000, "1K"},
        {1500, "1.5K"},
        {1234, "1.23K"},
        {1235, "1.24K"},
        {1010, "1.01K"},
        {10000, "10K"},
        {999500, "999.5K"},
        {999999, "1000K"},
        {1000000, "1M"},
        {2500000, "2.5M"},
        {12345678, "12.35M"},
        {INT_MAX, "2147.48M"},
        {600, "600"},
        {20000000000, "20000M"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GP::FormatNumberText(c.value), c.text) << c.value;
}

// Each per-id key keeps its own suffix form; only the building key carries the level.
TEST_F(GamePreferencesTest, PerIdKeysUseTheirOwnSuffixForm) {
    struct Case {
        std::function<void()> write;
        const char* key;
        int value;
    };
    // An id of -2 gives a double dash, the separator followed by the sign. The Add calls start
    // from 0, so a single call stores 1.
    const std::vector<Case> cases = {
        {[] { GP::SetIsBuildingAquired(3, 1); }, "aquiredBuilding-0-3", 1},
        {[] { GP::SetIsBuildingAquiredYard(-2, 1); }, "aquiredBuildingYard--2", 1},
        {[] { GP::SetIsPileOfMoneyAquired(4, 1); }, "aquiredPiles-4", 1},
        {[] { GP::SetLockerItemMoneyRequired(3, 7); }, "lockerItemMoneyRequired-3", 7},
        {[] { GP::SetLockerItemEventSent(3); }, "eventSent-3", 1},
        {[] { GP::SetFirstOpenStatus(2, 1); }, "lockFirstOpen-2", 1},
        {[] { GP::SetItemGeneratorLevel(3, 2); }, "itemGeneratorLevel3", 2},
        {[] { GP::SetPassiveItemGeneratorLevel(11, 4); }, "passiveGeneratorLevel11", 4},
        {[] { GP::SetIsWorkerAquired(0, 1); }, "aquiredWorker0", 1},
        {[] { GP::SetIsManagerAquired(5, 1); }, "aquiredManager5", 1},
        {[] { GP::AddNumberOfAssitants(1); }, "numberOfAssitants1", 1},
        {[] { GP::AddAssitantsCapInRest(2); }, "assitantsCapResto2", 1},
        {[] { GP::AddAssitantsSpeedInRest(0); }, "assitantsSpeedResto0", 1},
        {[] { GP::SetAnalyticsCoins(12); }, "coinsan", 12},
    };
    for (const Case& c : cases) {
        c.write();
        EXPECT_TRUE(PlayerPrefs::HasKey(c.key)) << c.key;
        // The fallback -999 matches no expected value, so a value stored as another type cannot
        // pass.
        EXPECT_EQ(PlayerPrefs::GetInt(c.key, -999), c.value) << c.key;
    }
}

TEST_F(GamePreferencesTest, BuildingKeyFollowsTheStoredLevelAtEachCall) {
    GP::SetLevel(2);
    GP::SetIsBuildingAquired(3, 1);
    EXPECT_EQ(PlayerPrefs::GetInt("aquiredBuilding-2-3", 0), 1);
    EXPECT_FALSE(PlayerPrefs::HasKey("aquiredBuilding-0-3"));
    EXPECT_EQ(GP::GetIsBuildingAquired(3), 1);
    EXPECT_EQ(GP::GetIsBuildingAquiredForAd(3), 0);  // pinned to restaurant 0

    // The same id has its own entry at each level: what was acquired at level 2 is absent at level
    // 0.
    GP::SetLevel(0);
    EXPECT_EQ(GP::GetIsBuildingAquired(3), 0);
    // Placed under level 0 and read with level 2 stored, to show that the ad getter ignores the
    // current level.
    PlayerPrefs::SetInt("aquiredBuilding-0-3", 1);
    GP::SetLevel(2);
    EXPECT_EQ(GP::GetIsBuildingAquiredForAd(3), 1);
}

TEST_F(GamePreferencesTest, FreshStoreReadsTheDefaults) {
    // Readers whose default is not 0 are shifted or inverted so that 0 means the default came
    // back: rank subtracts its 20000, and a switch that is on gives 0.
    const std::map<std::string, std::function<int()>> defaults = {
        {"level 0", [] { return GP::GetLevel(); }},
        {"coins 0", [] { return GP::GetGameCoins(); }},
        {"analytics coins 0", [] { return GP::GetAnalyticsGameCoins(); }},
        {"rank 20000", [] { return GP::GetRank() - 20000; }},
        {"rank population 40000", [] { return GP::GetRankPopulation() - 40000; }},
        {"vibration on", [] { return GP::IsVibrationOn() ? 0 : 1; }},
        {"sound on", [] { return GP::IsSoundOn() ? 0 : 1; }},
        {"player speed 0", [] { return GP::GetPlayerSpeedLevel(); }},
        {"player cap 0", [] { return GP::GetPlayerCapLevel(); }},
        {"building 0", [] { return GP::GetIsBuildingAquired(3); }},
        {"first entry 0", [] { return GP::GetFirstTimeEntry(); }},
        {"play time 0", [] { return GP::GetPlayTimeSeconds(); }},
        {"track timer 0", [] { return GP::GetTrackTimer(); }},
        {"watched rvs 0", [] { return GP::GetWatchedRvs(); }},
        {"assistants 0", [] { return GP::GetNumberOfAssitants(0); }},
        {"player level 0", [] { return GP::GetPlayerLevel(); }},
        {"order count 0", [] { return GP::GetOrderCount(); }},
        {"event sent absent", [] { return GP::GetLockerItemEventSent(0) ? 1 : 0; }},
        {"price not saved", [] { return GP::GetLockerItemMoneyRequiredHasKey(0) ? 1 : 0; }},
    };
    for (const auto& [what, read] : defaults)
        EXPECT_EQ(read(), 0) << what;
    EXPECT_FLOAT_EQ(GP::GetSFxVolume(), 1.0f);
    // A missing date reads as the current moment, not as a fixed early date.
    EXPECT_EQ(GP::GetFirstLoginDate(), clock.Now());
    EXPECT_EQ(GP::GetLoginDate(), clock.Now());
}

TEST_F(GamePreferencesTest, SwitchesAreOnOnlyForExactlyOne) {
    // The 2 reads as off, although a missing key reads as on.
    PlayerPrefs::SetInt("vibration", 2);
    EXPECT_FALSE(GP::IsVibrationOn());
    GP::SetVibration(true);
    EXPECT_EQ(PlayerPrefs::GetInt("vibration", -1), 1);
    GP::SetSounds(false);
    EXPECT_EQ(PlayerPrefs::GetInt("sound", -1), 0);
    EXPECT_FALSE(GP::IsSoundOn());
    PlayerPrefs::SetFloat("sound", 1.0f);  // another type reads as the default
    EXPECT_TRUE(GP::IsSoundOn());
}

TEST_F(GamePreferencesTest, WalletSubtractsOnlyWhatItHolds) {
    GP::SetCoins(40);
    // A payment beyond the balance is refused whole, not cut down to the 40 available; one for
    // exactly the balance empties the wallet.
    GP::SubtractGameCoins(50);
    EXPECT_EQ(GP::GetGameCoins(), 40);
    EXPECT_EQ(WalletLedger::Current().coinsPaid, 0) << "a refused payment pays nothing";
    GP::SubtractGameCoins(40);
    EXPECT_EQ(GP::GetGameCoins(), 0);
    EXPECT_EQ(WalletLedger::Current().coinsPaid, 40);
    GP::AddGameCoins(25);
    GP::AddGameCoins(5);
    EXPECT_EQ(GP::GetGameCoins(), 30);
}

TEST_F(GamePreferencesTest, GrowingAmountsSaturateInsteadOfWrapping) {
    // Ten below the limit plus 100 would overflow an int; the sum stops at INT_MAX.
    GP::SetCoins(INT_MAX - 10);
    GP::AddGameCoins(100);
    EXPECT_EQ(GP::GetGameCoins(), INT_MAX);
    GP::SetAnalyticsCoins(INT_MAX);
    GP::AddAnalyticsGameCoins(1);
    EXPECT_EQ(GP::GetAnalyticsGameCoins(), INT_MAX);
    GP::SubtractGameCoins(-5);  // a negative price adds, and still saturates
    EXPECT_EQ(GP::GetGameCoins(), INT_MAX);
    PlayerPrefs::SetInt("watchedRvs", INT_MAX);
    GP::AddWatchedRvs();
    EXPECT_EQ(GP::GetWatchedRvs(), INT_MAX);
}

TEST_F(GamePreferencesTest, PresenceKeysCountEvenWhenZero) {
    // What counts is that the key exists: a price of 0 is saved, and the event flag below is set
    // even with a stored 0.
    GP::SetLockerItemMoneyRequired(4, 0);
    EXPECT_TRUE(GP::GetLockerItemMoneyRequiredHasKey(4));
    EXPECT_FALSE(GP::GetLockerItemMoneyRequiredHasKey(5));
    PlayerPrefs::SetInt("eventSent-6", 0);
    EXPECT_TRUE(GP::GetLockerItemEventSent(6));
    GP::AddWatchedIS();
    GP::AddWatchedIS();
    EXPECT_EQ(GP::GetWatchedIS(), 2);
}

TEST_F(GamePreferencesTest, DatesComeBackTruncatedToTheWholeSecond) {
    // The offset is 86401.2 s, one day and 1.2 s: the text shows the next day and second 01, and
    // the 0.2 s is lost.
    DateTime moment = test::TestStart() + std::chrono::milliseconds(86400500 + 700);
    GP::SetLoginDate(moment);
    EXPECT_EQ(PlayerPrefs::GetString("loginDate", ""), "2024-03-02 10:00:01");
    EXPECT_EQ(GP::GetLoginDate(), std::chrono::floor<std::chrono::seconds>(moment));
    GP::SetFirstLoginDate(test::TestStart());
    EXPECT_TRUE(GP::HasFirstLoginDate());
    EXPECT_EQ(GP::GetFirstLoginDate(), test::TestStart());
}

TEST_F(GamePreferencesTest, UnreadableDateReadsAsNowAndSaysWhichKey) {
    PlayerPrefs::SetString("firstLoginDate", "yesterday-ish");
    // Moves the clock off its start, so only a read of the present moment can match.
    clock.Advance(12.0);
    EXPECT_EQ(GP::GetFirstLoginDate(), clock.Now());
    // The key exists, but a date that cannot be read counts as absent.
    EXPECT_FALSE(GP::HasFirstLoginDate());
    EXPECT_TRUE(log.AnyProblemMentions("firstLoginDate"));
    EXPECT_EQ(PlayerPrefs::GetString("firstLoginDate", ""), "yesterday-ish");  // left as found
}

TEST_F(GamePreferencesTest, ShuffleIsAUniformPermutationFromTheGameStream) {
    std::map<std::vector<int>, int> seen;
    constexpr int kTrials = 30000;
    // A fixed seed gives the same counts on each run, so the tolerance below does not fail by
    // chance now and then.
    world.random().Seed(7);
    for (int t = 0; t < kTrials; ++t) {
        std::vector<int> items{0, 1, 2};
        Shuffle(items);
        ++seen[items];
    }
    ASSERT_EQ(seen.size(), 6u);  // every order occurs, the unshuffled one too
    // Three items have 6 orders, so each is expected 30000 / 6 = 5000 times, give or take 300; the
    // standard deviation of a fair shuffle is about 65.
    for (const auto& [order, count] : seen)
        EXPECT_NEAR(count, kTrials / 6, 300);

    // Reseeding the world's generator must repeat the order, which holds only if Shuffle draws
    // from it.
    auto shuffled = [&](unsigned long long seed) {
        world.random().Seed(seed);
        std::vector<std::string> list{"a", "b", "c", "d", "e", "f", "g"};
        Shuffle(list);
        return list;
    };
    std::vector<std::string> once = shuffled(3);
    EXPECT_EQ(shuffled(3), once);
    // Sorting brings back the seven letters, so none was lost or doubled.
    std::vector<std::string> sorted = once;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<std::string>{"a", "b", "c", "d", "e", "f", "g"}));

    // Lists of zero and one item have nothing to swap and must come through without harm.
    std::vector<int> empty, single{9};
    Shuffle(empty);
    Shuffle(single);
    EXPECT_EQ(single, std::vector<int>{9});
}

}  // namespace
}  // namespace sy
