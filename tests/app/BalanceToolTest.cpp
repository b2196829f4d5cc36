/*
 * Runs the Python balancing tool as a child process and judges it by its exit code, its log and
 * the files it leaves. Each test writes a grid file into a temporary folder, calls RunTool and
 * then reads the results back as text. One test covers a full run over several variants, the other
 * covers grids that must be refused before any output appears.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/GameProcess.h"

namespace sy {
namespace {

namespace fs = std::filesystem;

// The balancing tool runs with Debian's Python and its matplotlib.
bool ToolCanRun() {
    return std::system("/usr/bin/python3 -c 'import matplotlib' >/dev/null 2>&1") == 0;
}

// Runs the tool through the shell with stdout and stderr in the log, which is overwritten on each
// call. The arguments are not quoted, so paths in them must not contain spaces.
int RunTool(const std::string& args, const fs::path& log) {
    std::string cmd = std::string("/usr/bin/python3 ") + SNACKYARD_SOURCE_DIR +
                      "/tools/balance/balance.py --binary " + SNACKYARD_BINARY + " " + args + " >" +
                      log.string() + " 2>&1";
    int status = std::system(cmd.c_str());
    // A tool killed by a signal has no exit code; -1 keeps that apart from success.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class BalanceToolTest : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!ToolCanRun()) GTEST_SKIP() << "/usr/bin/python3 has no matplotlib";
        dir = fs::temp_directory_path() / ("snackyard-balance-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    fs::path dir;
};

TEST_F(BalanceToolTest, AGridOfVariantsGivesOneCsvPlotsAndAPage) {
    fs::path grid = dir / "grid.json";
    // The temporary stream closes at the end of this statement, so the grid is on disk before the
    // tool starts. Two levels, one config value and two seeds make the 4 games expected in the log
    // below.
    std::ofstream(grid) << R"({"levels": {"default": {}, "quick": {"player.movementSpeed": 5}},
                              "remote_config": {"I_RV_REWARD_DEFAULT": [25]}})";
    fs::path out = dir / "out";
    ASSERT_EQ(RunTool("--seeds 2 --minutes 1 --every 5 --grid " + grid.string() + " --out " +
                          out.string(),
                      dir / "log.txt"),
              0)
        << test::ReadText(dir / "log.txt");
    std::string csv = test::ReadText(out / "balance.csv");
    for (const char* variant : {"default I_RV_REWARD_DEFAULT=25", "quick I_RV_REWARD_DEFAULT=25"})
        for (const char* seed : {"1", "2"}) {
            // The row's middle part follows its kind, as in "timeline,quick
            // I_RV_REWARD_DEFAULT=25,2,". A one-minute game must have its last timeline point at
            // 60.0.
            std::string row = std::string(",") + variant + "," + seed + ",";
            for (const char* kind : {"timeline", "unlock", "result"})
                EXPECT_NE(csv.find(kind + row), std::string::npos) << kind << row;
            EXPECT_NE(csv.find("timeline" + row + "60.0,"), std::string::npos)
                << "a point every 5 s up to the end" << row;
        }
    std::string page = test::ReadText(out / "index.html");
    for (const char* png : {"coins_and_earnings.png", "unlock_times.png", "orders_per_minute.png",
                            "first_hour.png"}) {
        // A PNG file starts with one non-text byte followed by the letters PNG, hence the offset
        // of 1.
        EXPECT_EQ(test::ReadText(out / png).substr(1, 3), "PNG") << png;
        EXPECT_NE(page.find(png), std::string::npos) << png;
    }
    EXPECT_NE(test::ReadText(dir / "log.txt").find("4/4 games"), std::string::npos)
        << "progress is shown";
}

TEST_F(BalanceToolTest, ABadGridIsNamedAndNothingRuns) {
    struct Case {
        const char* grid;
        const char* says;
    };
    // Three kinds of mistake: broken JSON, a path the level does not have, and a single value
    // where a list is needed. The log must contain the second string, so the user can find the
    // cause.
    const Case cases[] = {
        {"{", "grid file"},
        {R"({"levels": {"v": {"player.noSuchThing.speed": 1}}})", "player.noSuchThing.speed"},
        {R"({"remote_config": {"I_MAX_ORDER": 4}})", "needs a list of values"},
    };
    for (const Case& c : cases) {
        fs::path grid = dir / "grid.json";
        std::ofstream(grid) << c.grid;
        EXPECT_NE(RunTool("--grid " + grid.string() + " --out " + (dir / "out").string(),
                          dir / "log.txt"),
                  0)
            << c.grid;
        EXPECT_NE(test::ReadText(dir / "log.txt").find(c.says), std::string::npos)
            << test::ReadText(dir / "log.txt");
        // No CSV may exist, which shows that the grid was refused before results were written.
        EXPECT_FALSE(fs::exists(dir / "out" / "balance.csv")) << c.grid;
    }
}

}  // namespace
}  // namespace sy
