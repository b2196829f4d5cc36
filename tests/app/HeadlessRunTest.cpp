#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>

#include <sys/resource.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <optional>
#include <sstream>
#include <thread>
#include <cstdio>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/prefs/FolderLock.h"

namespace sy {
namespace {

namespace fs = std::filesystem;

struct GameRun {
    int exitCode = -1;
    std::string out;
};

std::string GameCommand(const fs::path& home, const std::string& args, bool withErrors) {
    return "env XDG_DATA_HOME=" + (home / "data").string() +
           " XDG_CONFIG_HOME=" + (home / "config").string() +
           " XDG_STATE_HOME=" + (home / "state").string() + " " + SNACKYARD_BINARY + " " + args +
           (withErrors ? " 2>&1" : " 2>/dev/null");
}

GameRun Finish(FILE* pipe, GameRun run = {}) {
    std::array<char, 4096> buf{};
    while (size_t n = fread(buf.data(), 1, buf.size(), pipe))
        run.out.append(buf.data(), n);
    int status = pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

// Runs the game binary with XDG folders inside `home`, so nothing outside the test is touched.
GameRun RunGame(const fs::path& home, const std::string& args, bool withErrors = false) {
    FILE* pipe = popen(GameCommand(home, args, withErrors).c_str(), "r");
    if (!pipe) return {};
    return Finish(pipe);
}

// The line of the output that is the JSON report.
nlohmann::json ReportIn(const std::string& out) {
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);)
        if (!line.empty() && line[0] == '{') return nlohmann::json::parse(line, nullptr, false);
    return nullptr;
}

int StoredInt(const fs::path& file, const std::string& key) {
    sqlite3* db = nullptr;
    int value = -1;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = ? AND type = 'int'", -1, &st,
                           nullptr);
        sqlite3_bind_text(st, 1, key.c_str(), -1, SQLITE_TRANSIENT);
        if (sqlite3_step(st) == SQLITE_ROW) value = sqlite3_column_int(st, 0);
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    return value;
}

class HeadlessRunTest : public ::testing::Test {
  protected:
    void SetUp() override {
        home = fs::temp_directory_path() /
               ("snackyard-run-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(home);
        fs::create_directories(home);
    }
    void TearDown() override { fs::remove_all(home); }
    fs::path home;
};

TEST_F(HeadlessRunTest, AFreshGameReportsAndStoresItsStartingCoins) {
    GameRun run = RunGame(home, "--headless --fresh --seconds 5 --report json");
    ASSERT_EQ(run.exitCode, 0) << run.out;
    auto report = nlohmann::json::parse(run.out, nullptr, false);
    ASSERT_TRUE(report.is_object()) << run.out;
    EXPECT_EQ(report["coins"], 30);
    EXPECT_EQ(report["coins_earned_total"], 30);
    EXPECT_EQ(report["frames"], 300);
    EXPECT_EQ(report["saved"], true);
    EXPECT_DOUBLE_EQ(report["sim_seconds"].get<double>(), 5.0);
    for (const char* key : {"wall_seconds", "orders_completed", "spots_acquired", "player_level",
                            "happiness_level", "assistants", "events_sent"})
        EXPECT_TRUE(report.contains(key)) << key;
    fs::path store = home / "data" / "snackyard" / "prefs.sqlite3";
    EXPECT_EQ(StoredInt(store, "coins"), 30);
    EXPECT_EQ(StoredInt(store, "coinsan"), 30);
}

TEST_F(HeadlessRunTest, AnUnusableSaveFolderExitsFour) {
    fs::path blocker = home / "file";
    {
        std::FILE* f = std::fopen(blocker.c_str(), "w");
        std::fclose(f);
    }
    GameRun run = RunGame(home, "--headless --seconds 1 --save-dir " + (blocker / "saves").string());
    EXPECT_EQ(run.exitCode, 4);
}

TEST_F(HeadlessRunTest, ASecondGameOnTheSaveFolderExitsFourNamingTheFirst) {
    fs::path saves = home / "saves";
    fs::create_directories(saves);
    std::string error;
    std::optional<FolderLock> running = FolderLock::Acquire(saves, &error);
    ASSERT_TRUE(running) << error;
    GameRun run = RunGame(home, "--headless --seconds 1 --save-dir " + saves.string(), true);
    EXPECT_EQ(run.exitCode, 4) << run.out;
    EXPECT_NE(run.out.find("in use by another game (process " + std::to_string(getpid())),
              std::string::npos)
        << run.out;
    EXPECT_FALSE(fs::exists(saves / "prefs.sqlite3")) << "the second game touched no store";
}

// The disk fills while the game runs (here: a file size limit put on the running game): the
// game goes on, says the progress was not saved and exits 5.
TEST_F(HeadlessRunTest, ProgressThatCannotBeSavedIsReportedAndExitsFive) {
    fs::path saves = home / "saves";
    std::string cmd = "echo $$; exec " +
                      GameCommand(home,
                                  "--headless --fresh --autopilot --seed 3 --seconds 120 "
                                  "--report json --save-dir " + saves.string(),
                                  true);
    FILE* pipe = popen(cmd.c_str(), "r");
    ASSERT_TRUE(pipe);
    char first[32] = {};
    ASSERT_TRUE(std::fgets(first, sizeof first, pipe));
    pid_t game = pid_t(std::atol(first));
    // Playing: the journal holds a few frames' commits.
    fs::path journal = saves / "prefs.sqlite3-wal";
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    std::error_code ec;
    while ((!fs::exists(journal, ec) || fs::file_size(journal, ec) < 5 * 4096) &&
           std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    rlimit full{1, RLIM_INFINITY};
    EXPECT_EQ(prlimit(game, RLIMIT_FSIZE, &full, nullptr), 0);
    GameRun run = Finish(pipe);
    EXPECT_EQ(run.exitCode, 5) << run.out;
    nlohmann::json report = ReportIn(run.out);
    ASSERT_TRUE(report.is_object()) << run.out;
    EXPECT_EQ(report["saved"], false);
    EXPECT_DOUBLE_EQ(report["sim_seconds"].get<double>(), 120.0) << "the game played on";
    EXPECT_NE(run.out.find("could not be saved"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("cannot write"), std::string::npos) << run.out;

    // What did reach the store is intact, and the next game saves again.
    GameRun next = RunGame(home, "--headless --seconds 2 --report json --save-dir " +
                                     saves.string());
    EXPECT_EQ(next.exitCode, 0) << next.out;
    EXPECT_EQ(ReportIn(next.out)["saved"], true);
}

TEST_F(HeadlessRunTest, ABadCommandLineExitsTwo) {
    EXPECT_EQ(RunGame(home, "--headless --seconds nope").exitCode, 2);
    EXPECT_EQ(RunGame(home, "--frobnicate").exitCode, 2);
}

}  // namespace
}  // namespace sy
