/*
 * Pins down how command line arguments become options, warnings or an error message with an exit
 * code. Most tests run a table of argument lists through Parse and compare the result with what
 * the table expects. Three outcomes are kept apart: options with possible warnings, refusal with
 * exit code 2, and help or version, which give no options but exit with 0.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <vector>

#include "app/CommandLine.h"

namespace sy {
namespace {

// Puts a program name in front, because the parser takes a full argv. The vector is passed by
// value, so the caller's table stays unchanged.
ParsedCommandLine Parse(std::vector<const char*> args) {
    args.insert(args.begin(), "snackyard");
    return ParseCommandLine(int(args.size()), args.data());
}

TEST(CommandLine, ReadsTheDocumentedFlags) {
    auto p = Parse({"--headless", "--seconds", "5", "--seed", "7", "--autopilot", "--fresh",
                    "--ads", "flaky", "--report", "json", "--save-dir", "/tmp/x"});
    ASSERT_TRUE(p.options);
    EXPECT_TRUE(p.options->headless);
    EXPECT_DOUBLE_EQ(p.options->seconds, 5.0);
    EXPECT_EQ(p.options->seed, 7u);
    EXPECT_TRUE(p.options->autopilot);
    EXPECT_TRUE(p.options->fresh);
    EXPECT_EQ(p.options->ads, AdsMode::Flaky);
    EXPECT_TRUE(p.options->reportJson);
    EXPECT_EQ(p.options->saveDir, "/tmp/x");
}

TEST(CommandLine, DefaultsWhenNothingIsGiven) {
    auto p = Parse({});
    ASSERT_TRUE(p.options);
    EXPECT_FALSE(p.options->headless);
    EXPECT_DOUBLE_EQ(p.options->seconds, 600.0);
    // An absent seed stays distinguishable from a seed of 0.
    EXPECT_FALSE(p.options->seed.has_value());
    EXPECT_EQ(p.options->ads, AdsMode::Ready);
}

TEST(CommandLine, BadInputExitsTwoWithAMessage) {
    struct Case {
        std::vector<const char*> args;
        const char* mentions;
    };
    // The second string must occur in the message, so the user learns which flag was wrong. Some
    // cases fail on the value, others on a combination: a screenshot with --headless, or --record
    // with --replay. The replay path there names an existing file, so a missing file cannot be the
    // reason for the refusal.
    std::vector<Case> cases{
        {{"--bogus"}, "--bogus"},
        {{"--seconds", "abc"}, "seconds"},
        {{"--seconds", "-3"}, "seconds"},
        {{"--ads", "sometimes"}, "ads"},
        {{"--report", "xml"}, "report"},
        {{"--seed", "x"}, "seed"},
        {{"--level", "/no/such/file.json"}, "level"},
        {{"--save-dir", ""}, "save-dir"},
        {{"--headless", "--screenshot", "a.png"}, "screenshot"},
        {{"--record", "a", "--replay", SNACKYARD_SOURCE_DIR "/README.md"}, "record"},
    };
    for (const Case& c : cases) {
        auto p = Parse(c.args);
        EXPECT_FALSE(p.options) << c.args[0];
        EXPECT_EQ(p.exitCode, 2) << c.args[0];
        EXPECT_NE(p.message.find(c.mentions), std::string::npos) << p.message;
    }
}

TEST(CommandLine, RangeMessagesSayTheLimitInWords) {
    struct Case {
        std::vector<const char*> args;
        const char* message;
    };
    // "inf" is refused as not being a number, although common number parsers accept it. "1.5" for
    // --frames is refused as well, not cut to 1.
    const Case cases[] = {
        {{"--seconds", "0"}, "--seconds: must be above 0, not 0"},
        {{"--seconds", "-2.5"}, "--seconds: must be above 0, not -2.5"},
        {{"--seconds", "inf"}, "--seconds: must be a number, not \"inf\""},
        {{"--frames", "-1"}, "--frames: must be 0 or more, not -1"},
        {{"--frames", "1.5"}, "--frames: must be a whole number, not \"1.5\""},
        {{"--timeline-every", "0"}, "--timeline-every: must be above 0, not 0"},
    };
    for (const Case& c : cases) {
        auto p = Parse(c.args);
        EXPECT_EQ(p.exitCode, 2) << c.message;
        EXPECT_NE(p.message.find(c.message), std::string::npos) << p.message;
        // The messages are searched for the text, so a prefix or suffix is allowed; this limit
        // keeps them short all the same.
        EXPECT_LT(p.message.size(), 120u) << p.message;
    }
}

TEST(CommandLine, SeedTakesEveryUnsigned64BitValueAndNothingElse) {
    struct Case {
        const char* text;
        std::optional<std::uint64_t> seed;  // empty: refused
    };
    // The largest accepted value is 2^64 - 1. One more must be refused and not wrap to 0, and "-1"
    // must not wrap to the maximum. Signs, trailing letters and empty text are refused too.
    const Case cases[] = {
        {"0", 0u},
        {"18446744073709551615", UINT64_MAX},
        {"18446744073709551616", std::nullopt},
        {"-1", std::nullopt},
        {"+5", std::nullopt},
        {"12abc", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) {
        auto p = Parse({"--seed", c.text});
        if (c.seed) {
            ASSERT_TRUE(p.options) << c.text << ": " << p.message;
            // Compares two optionals, so a seed that was parsed but not stored would fail here as
            // well.
            EXPECT_EQ(p.options->seed, c.seed) << c.text;
        } else {
            EXPECT_EQ(p.exitCode, 2) << c.text;
            EXPECT_NE(p.message.find("--seed must be a whole number from 0 to "
                                     "18446744073709551615"),
                      std::string::npos)
                << p.message;
        }
    }
}

TEST(CommandLine, OptionsWithoutEffectAreWarnedAbout) {
    // Not a recording, but parsing accepts it: at this stage the file's content is not checked.
    const char* recording = SNACKYARD_SOURCE_DIR "/README.md";
    struct Case {
        std::vector<const char*> args;
        std::vector<const char*> warned;  // each names its flag
    };
    // An empty second list means that no warning may appear. The others are in the order in which
    // the warnings must come, which is not the order typed: --save-dir is reported before --ads
    // here, though --ads was given first.
    const std::vector<Case> cases{
        {{"--frames", "3"}, {"--frames"}},
        {{"--screenshot", "x.png", "--frames", "3"}, {}},
        {{"--headless", "--timeline-every", "5"}, {"--timeline-every"}},
        {{"--headless", "--timeline", "t.jsonl", "--timeline-every", "5"}, {}},
        {{"--replay", recording, "--autopilot", "--seed", "4", "--fresh", "--ads", "none",
          "--save-dir", "d"},
         {"--autopilot", "--seed", "--fresh", "--save-dir", "--ads"}},
        {{"--headless", "--autopilot", "--seed", "4", "--fresh", "--ads", "none"}, {}},
    };
    for (const Case& c : cases) {
        auto p = Parse(c.args);
        ASSERT_TRUE(p.options) << p.message;
        // The equal count makes the index below valid for both lists. The failure text reads
        // args[1], so each case needs at least two arguments.
        ASSERT_EQ(p.warnings.size(), c.warned.size()) << c.args[0] << " " << c.args[1];
        for (size_t i = 0; i < c.warned.size(); ++i) {
            // rfind with position 0 can match only at the start, so the warning has to begin with
            // the flag.
            EXPECT_EQ(p.warnings[i].rfind(c.warned[i], 0), 0u) << p.warnings[i];
            EXPECT_NE(p.warnings[i].find("no effect"), std::string::npos) << p.warnings[i];
        }
    }
}

TEST(CommandLine, HelpShowsDefaultsAndExitCodesInPlainWords) {
    auto p = Parse({"--help"});
    for (const char* text :
         {"default 600", "default: ready", "default: 10", "$XDG_STATE_HOME/snackyard",
          "--state-dir", "--timeline", "--record", "--replay",
          "Exit codes:", "6  a replay diverged", "4  save folder unusable", "ready,none,flaky"})
        EXPECT_NE(p.message.find(text), std::string::npos) << text << "\n" << p.message;
    // Type notation from the argument parser must not leak into the help text.
    for (const char* internal : {"->", "FILE:FILE", "ENUM"})
        EXPECT_EQ(p.message.find(internal), std::string::npos) << internal << "\n" << p.message;
}

TEST(CommandLine, HelpAndVersionExitZero) {
    for (const char* flag : {"--help", "--version"}) {
        auto p = Parse({flag});
        // Missing options alone do not mean an error; a caller has to look at the exit code too.
        EXPECT_FALSE(p.options);
        EXPECT_EQ(p.exitCode, 0);
        EXPECT_FALSE(p.message.empty());
    }
}

}  // namespace
}  // namespace sy
