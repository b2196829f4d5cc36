#include <gtest/gtest.h>

#include <vector>

#include "app/CommandLine.h"

namespace sy {
namespace {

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
    EXPECT_FALSE(p.options->seed.has_value());
    EXPECT_EQ(p.options->ads, AdsMode::Ready);
}

TEST(CommandLine, BadInputExitsTwoWithAMessage) {
    struct Case {
        std::vector<const char*> args;
        const char* mentions;
    };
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
    };
    for (const Case& c : cases) {
        auto p = Parse(c.args);
        EXPECT_FALSE(p.options) << c.args[0];
        EXPECT_EQ(p.exitCode, 2) << c.args[0];
        EXPECT_NE(p.message.find(c.mentions), std::string::npos) << p.message;
    }
}

TEST(CommandLine, HelpAndVersionExitZero) {
    for (const char* flag : {"--help", "--version"}) {
        auto p = Parse({flag});
        EXPECT_FALSE(p.options);
        EXPECT_EQ(p.exitCode, 0);
        EXPECT_FALSE(p.message.empty());
    }
}

}  // namespace
}  // namespace sy
