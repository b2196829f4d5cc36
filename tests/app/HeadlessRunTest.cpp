#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

namespace sy {
namespace {

namespace fs = std::filesystem;

struct GameRun {
    int exitCode = -1;
    std::string out;
};

// Runs the game binary with XDG folders inside `home`, so nothing outside the test is touched.
GameRun RunGame(const fs::path& home, const std::string& args) {
    std::string cmd = "env XDG_DATA_HOME=" + (home / "data").string() +
                      " XDG_CONFIG_HOME=" + (home / "config").string() +
                      " XDG_STATE_HOME=" + (home / "state").string() + " " + SNACKYARD_BINARY +
                      " " + args + " 2>/dev/null";
    GameRun run;
    FILE* pipe = popen(cmd.c_str(), "r");
    if (!pipe) return run;
    std::array<char, 4096> buf{};
    while (size_t n = fread(buf.data(), 1, buf.size(), pipe))
        run.out.append(buf.data(), n);
    int status = pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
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

TEST_F(HeadlessRunTest, ABadCommandLineExitsTwo) {
    EXPECT_EQ(RunGame(home, "--headless --seconds nope").exitCode, 2);
    EXPECT_EQ(RunGame(home, "--frobnicate").exitCode, 2);
}

}  // namespace
}  // namespace sy
