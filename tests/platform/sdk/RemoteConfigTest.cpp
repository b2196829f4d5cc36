/*
 * Checks how RemoteConfig turns JSON text into typed values and what it falls back to. Tests load
 * text or a file, read keys with a default through the config or the Mernix facade, and compare
 * both the answers and the captured log lines. A value of the wrong type, an absent key or a
 * rejected source leaves the caller's default in place. The log is checked as closely as the
 * values, since a refused value that equals the default shows up only as a warning.
 */
#include "platform/sdk/RemoteConfig.h"

#include <gtest/gtest.h>

#include "platform/core/Component.h"
#include "platform/sdk/Mernix.h"
#include "platform/services/ServiceTestSupport.h"

namespace sy {
namespace {

TEST(RemoteConfig, ValuesOfTheRightTypeOverrideAndOthersKeepTheDefault) {
    test::LogCapture log;
    RemoteConfig config;
    // The JSON covers the edges of each getter: 40.0 still counts as an integer because it has no
    // fraction, 40.5 does not, and both 18446744073709551615 and 1e19 lie above the int64 maximum
    // of 9223372036854775807.
    ASSERT_TRUE(config.LoadText(R"({
        "B_OK": false, "B_ONE": 1, "B_TEXT": "true",
        "F_OK": 60.5, "F_WHOLE": 30, "F_TEXT": "60", "F_NULL": null,
        "I_OK": 40, "I_DECIMAL_WHOLE": 40.0, "I_FRACTION": 40.5, "I_MAX": 9223372036854775807,
        "I_TOO_BIG": 18446744073709551615, "I_HUGE_FLOAT": 1e19, "I_NEG": -7,
        "I_TEXT": "40", "I_LIST": [40], "I_OBJECT": {"v": 40}, "I_BOOL": true
    })",
                                "test"));
    // Bools and integers are widened to double so that one table can hold the results of all three
    // getters.
    struct Case {
        const char* key;
        double got;
        double want;
        bool warns;
    };
    // The reads happen while this list is built, so their warnings are already in the log when the
    // loop starts. B_ONE expects 1 only because its default is true; the warning is what shows
    // that the number was refused. I_ABSENT keeps its default without a warning, as absence is not
    // a type error.
    std::vector<Case> cases{
        {"B_OK", double(config.GetBool("B_OK", true)), 0, false},
        {"B_ONE", double(config.GetBool("B_ONE", true)), 1, true},
        {"B_TEXT", double(config.GetBool("B_TEXT", false)), 0, true},
        {"F_OK", config.GetDouble("F_OK", 90), 60.5, false},
        {"F_WHOLE", config.GetDouble("F_WHOLE", 90), 30, false},
        {"F_TEXT", config.GetDouble("F_TEXT", 90), 90, true},
        {"F_NULL", config.GetDouble("F_NULL", 90), 90, true},
        {"I_OK", double(config.GetInt64("I_OK", 25)), 40, false},
        {"I_DECIMAL_WHOLE", double(config.GetInt64("I_DECIMAL_WHOLE", 25)), 40, false},
        {"I_FRACTION", double(config.GetInt64("I_FRACTION", 25)), 25, true},
        {"I_TOO_BIG", double(config.GetInt64("I_TOO_BIG", 25)), 25, true},
        {"I_HUGE_FLOAT", double(config.GetInt64("I_HUGE_FLOAT", 25)), 25, true},
        {"I_NEG", double(config.GetInt64("I_NEG", 25)), -7, false},
        {"I_TEXT", double(config.GetInt64("I_TEXT", 25)), 25, true},
        {"I_LIST", double(config.GetInt64("I_LIST", 25)), 25, true},
        {"I_OBJECT", double(config.GetInt64("I_OBJECT", 25)), 25, true},
        {"I_BOOL", double(config.GetInt64("I_BOOL", 25)), 25, true},
        {"I_ABSENT", double(config.GetInt64("I_ABSENT", 25)), 25, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(c.got, c.want);
        EXPECT_EQ(log.Count(std::string("\"") + c.key + "\""), c.warns ? 1 : 0) << log.All();
    }
    // Checked outside the table because a double cannot hold INT64_MAX exactly: it would round to
    // 2^63, and a value off by one would still compare equal.
    EXPECT_EQ(config.GetInt64("I_MAX", 0), INT64_MAX);
    // A second read of an ill-typed key does not warn again.
    config.GetInt64("I_TEXT", 25);
    EXPECT_EQ(log.Count("\"I_TEXT\""), 1);
}

TEST(RemoteConfig, ASourceThatIsNotAJsonObjectLeavesEveryDefault) {
    struct Case {
        const char* text;
        const char* mentions;
    };
    // Each text must be refused as a whole, with one log line that names the source and one that
    // holds the given fragment. 1e400 sits in a well-formed object but exceeds the range of a
    // double, so a single bad number rejects everything.
    for (const Case& c : std::vector<Case>{{R"({"I_RV_REWARD_DEFAULT": 40,)", "line 1"},
                                           {"", "not valid JSON"},
                                           {R"([{"I_RV_REWARD_DEFAULT": 40}])", "found array"},
                                           {"40", "found number"},
                                           {R"({"F_INTS_INTERVAL_DONE": 1e400})", "overflow"},
                                           {"-1e999", "not valid JSON"}}) {
        SCOPED_TRACE(c.text);
        test::LogCapture log;
        RemoteConfig config;
        EXPECT_FALSE(config.LoadText(c.text, "remote-config.json"));
        // Two of the texts contain this key with the value 40, so getting 25 shows that nothing
        // was kept from a refused source.
        EXPECT_EQ(config.GetInt64("I_RV_REWARD_DEFAULT", 25), 25);
        EXPECT_EQ(log.Count("remote-config.json"), 1) << log.All();
        EXPECT_EQ(log.Count(c.mentions), 1) << log.All();
    }
}

TEST(RemoteConfig, AMissingFileIsNoOverrideUnlessItWasNamed) {
    test::TempFolder folder;
    test::LogCapture log;
    RemoteConfig config;
    // The file does not exist yet. Without the second argument that counts as success and logs
    // nothing; with true, as below, the same absence returns false and is logged.
    EXPECT_TRUE(config.LoadFile(folder / "remote-config.json"));
    EXPECT_TRUE(log.lines().empty());
    EXPECT_FALSE(config.LoadFile(folder / "named.json", true));
    EXPECT_EQ(log.Count("named.json: no such file"), 1) << log.All();

    // The same path now exists, and the same config object picks up its value on a later load.
    test::WriteFile(folder / "remote-config.json", R"({"I_RV_REWARD_DEFAULT": 40})");
    EXPECT_TRUE(config.LoadFile(folder / "remote-config.json"));
    EXPECT_EQ(config.GetInt64("I_RV_REWARD_DEFAULT", 25), 40);
}

// Asks for the game's keys together, as the game does on first use.
struct TuningReader : Component {
    std::int64_t reward = 0;
    bool banner = false;
    void Update() override {
        // Waits for the second frame so that the test can look at the log after one step in which
        // no key was requested.
        if (Time::frameCount() != 2) return;
        reward = Mernix::Get("I_RV_REWARD_DEFAULT", std::int64_t(25));
        banner = Mernix::Get("B_BANNER_ENABLE", true);
    }
};

TEST(RemoteConfig, KeysTheGameNeverAsksForAreReportedOnceAfterItsFirstFetch) {
    test::LogCapture log;
    World world;
    // Loaded through the Mernix instance because the reader asks through Mernix::Get. The second
    // key is a misspelling that the reader never requests.
    Mernix::Instance().remote().LoadText(
        R"({"I_RV_REWARD_DEFAULT": 40, "I_RV_REWARD_DEFUALT": 41, "B_BANNER_ENABLE": false})",
        "remote-config.json");
    auto& reader = world.CreateObject("tuning").AddComponent<TuningReader>();
    world.Step();
    EXPECT_EQ(log.Count("unknown key"), 0) << "nothing was asked for yet";
    world.Step();
    EXPECT_EQ(reader.reward, 40);
    EXPECT_FALSE(reader.banner);
    EXPECT_EQ(log.Count("unknown key \"I_RV_REWARD_DEFUALT\""), 1) << log.All();
    // The total of one shows that the two requested keys are not reported as unknown.
    EXPECT_EQ(log.Count("unknown key"), 1) << log.All();
    // More frames and the shutdown must not repeat the report.
    world.StepFrames(5);
    world.Quit();
    EXPECT_EQ(log.Count("unknown key"), 1);
}

TEST(RemoteConfig, TheFacadeAnswersDefaultsWithoutAnyConfiguration) {
    World world;
    EXPECT_EQ(Mernix::Get("I_MAX_ORDER", 8), 8);  // an int literal picks the integer read
    EXPECT_EQ(Mernix::Get("F_INTS_AFTER_RV", 60.0), 60.0);
    EXPECT_TRUE(Mernix::Get("B_VIP_CUSTOMER_RV", true));
}

}  // namespace
}  // namespace sy
