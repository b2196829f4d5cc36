#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

namespace sy {
namespace {

namespace fs = std::filesystem;

// Plays the default level headless with the autopilot in a private save folder.
nlohmann::json Play(const std::string& name, int seconds, int seed) {
    fs::path home = fs::temp_directory_path() /
                    ("snackyard-scenario-" + std::to_string(::getpid()) + "-" + name);
    fs::remove_all(home);
    fs::create_directories(home);
    std::string cmd = "env XDG_DATA_HOME=" + (home / "data").string() +
                      " XDG_CONFIG_HOME=" + (home / "config").string() +
                      " XDG_STATE_HOME=" + (home / "state").string() + " " + SNACKYARD_BINARY +
                      " --headless --fresh --autopilot --seconds " + std::to_string(seconds) +
                      " --seed " + std::to_string(seed) + " --report json 2>/dev/null";
    std::string out;
    FILE* pipe = popen(cmd.c_str(), "r");
    std::array<char, 4096> buf{};
    while (pipe && fread(buf.data(), 1, 1, pipe) == 1)
        out.push_back(buf[0]);
    int status = pipe ? pclose(pipe) : -1;
    fs::remove_all(home);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << out;
    return nlohmann::json::parse(out, nullptr, false);
}

TEST(AutopilotScenario, TenMinutesOnTheDefaultLevelServeOrdersAndBuySpots) {
    nlohmann::json report = Play("ten-minutes", 600, 1);
    ASSERT_TRUE(report.is_object());
    // The autopilot starts with 30 coins: the first station, then what its earnings open.
    EXPECT_GE(report["orders_completed"].get<int>(), 30) << report.dump();
    EXPECT_GE(report["spots_acquired"].get<int>(), 4) << report.dump();
    EXPECT_GT(report["coins_earned_total"].get<int>(), 200) << report.dump();
    // Served orders raise the player level and first purchases the happiness level; the bot
    // claims the level-up panels on the way.
    EXPECT_GE(report["player_level"].get<int>(), 2) << report.dump();
    EXPECT_GE(report["happiness_level"].get<int>(), 1) << report.dump();
}

TEST(AutopilotScenario, TheSameSeedGivesTheSameRun) {
    nlohmann::json a = Play("seed-a", 120, 7);
    nlohmann::json b = Play("seed-b", 120, 7);
    ASSERT_TRUE(a.is_object() && b.is_object());
    a.erase("wall_seconds");
    b.erase("wall_seconds");
    EXPECT_EQ(a, b);
    EXPECT_GT(a["orders_completed"].get<int>(), 0) << a.dump();
}

}  // namespace
}  // namespace sy
