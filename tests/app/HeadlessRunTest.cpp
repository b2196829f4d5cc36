/*
 * Starts the game binary as a child process and checks what a run leaves behind: its exit code,
 * the JSON report on stdout, the sqlite store, the log, the events and the timeline. Each test
 * works in a folder of its own that starts empty, and the XDG folders of its games point into it.
 * Runs within one test share that folder, so a later run finds the earlier one's store unless it
 * asks for a fresh one. Most tests go through RunGame, which returns after the game has ended; the
 * full disk test opens its own pipe, because it must act on the game while it plays.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <thread>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/GameProcess.h"
#include "platform/prefs/FolderLock.h"

namespace sy {
namespace {

namespace fs = std::filesystem;

using test::GameRun;
using test::JsonLines;
using test::ReadText;
using test::RunGame;

// Answers -1 for a file that does not open, a missing table, a missing key and a key whose type is
// not int. Without the table the statement stays null, and SQLite then refuses the bind and the
// step with an error code, so the -1 stands. Opening read-only also keeps a check from creating
// the store it looks for.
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
    // Outside the if on purpose: SQLite usually hands out a handle even when opening fails, and
    // closing a null one does nothing.
    sqlite3_close(db);
    return value;
}

class HeadlessRunTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id keeps test runs side by side apart, and the test name does so for tests
        // within one process.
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
    // With exceptions off, broken output parses to a discarded value, which is not an object, so
    // the next check fails and prints the output instead of throwing.
    auto report = nlohmann::json::parse(run.out, nullptr, false);
    ASSERT_TRUE(report.is_object()) << run.out;
    EXPECT_EQ(report["coins"], 30);
    EXPECT_EQ(report["coins_earned_total"], 30);
    // Five simulated seconds at 60 frames each make 300, however long the run really took.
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

// Counts overlapping matches too, as each search resumes one character after the last hit: "aa" is
// found twice in "aaa".
int Occurrences(const std::string& text, const std::string& what) {
    int n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}

TEST_F(HeadlessRunTest, TheReportNamesSeedVersionLevelAndTheShownWalletAndRepeatsFromItsSeed) {
    const std::string args = "--headless --fresh --autopilot --seconds 20 --report json --seed ";
    // The seed is 2^64 - 1, the largest 64-bit value. A signed integer or a double on the way from
    // the command line to the report could not hold it exactly.
    GameRun first = RunGame(home, args + "18446744073709551615");
    ASSERT_EQ(first.exitCode, 0) << first.out;
    auto report = nlohmann::json::parse(first.out, nullptr, false);
    ASSERT_TRUE(report.is_object()) << first.out;
    EXPECT_EQ(report["seed"].get<std::uint64_t>(), UINT64_MAX);
    EXPECT_EQ(report["version"], SNACKYARD_VERSION);
    EXPECT_FALSE(report["level"].get<std::string>().empty());
    // A wallet of 30 coins, for example, has to be reported as 600 shown.
    EXPECT_EQ(report["coins_shown"], report["coins"].get<long long>() * 20)
        << "the default level's money devisor";
    EXPECT_GT(report["spots_acquired"], 0) << "the bot bought something in 20 s";

    // The same seed on a fresh store plays the same game; only the wall time differs.
    GameRun again = RunGame(home, args + "18446744073709551615");
    auto second = nlohmann::json::parse(again.out, nullptr, false);
    ASSERT_TRUE(second.is_object()) << again.out;
    // Only this key is taken out, so a new report field that depends on real time or on the
    // machine breaks the comparison and needs erasing here as well.
    report.erase("wall_seconds");
    second.erase("wall_seconds");
    EXPECT_EQ(report, second);
}

TEST_F(HeadlessRunTest, StateDirTakesEventsAndLogWithOneLinePerEventAndStartAndExitLines) {
    fs::path state = home / "elsewhere";
    fs::path err = home / "stderr.txt";
    GameRun run = RunGame(
        home, "--headless --fresh --autopilot --seconds 30 --seed 3 --state-dir " + state.string(),
        err);
    ASSERT_EQ(run.exitCode, 0);
    EXPECT_FALSE(fs::exists(home / "state" / "snackyard")) << "nothing in the XDG state folder";
    std::string log = ReadText(state / "snackyard.log");
    std::vector<nlohmann::json> events = JsonLines(state / "events.jsonl");
    int design = 0;
    for (const auto& e : events) {
        ASSERT_TRUE(e.is_object());
        if (e["kind"] != "design") continue;
        ++design;
        std::string name = e["name"];
        // The name is searched as plain text in the whole log, so an event whose name is part of
        // another logged name would be counted more than once.
        EXPECT_EQ(Occurrences(log, name), 1) << name << " is logged once";
        // The log line of an event carries the same game-clock time as its events line.
        size_t at = log.find(name);
        // For a name on the log's first line rfind finds no newline and returns npos; adding 1
        // wraps that to 0, the start of the log.
        size_t lineStart = log.rfind('\n', at) + 1;
        EXPECT_EQ(log.compare(lineStart, e["time"].get<std::string>().size(), e["time"]), 0)
            << log.substr(lineStart, at - lineStart) << " vs " << e["time"];
        EXPECT_TRUE(e["wall"].is_string());
    }
    EXPECT_GT(design, 0) << "the bot's first purchases send design events";
    // The text stops at the opening quote, so the level may have any name.
    EXPECT_EQ(Occurrences(log, "starting headless: seed 3, level \""), 1) << log;
    EXPECT_NE(log.find(fs::absolute(home / "data" / "snackyard").string()), std::string::npos)
        << "the start line names the store";
    EXPECT_EQ(Occurrences(log, "exits with code 0 after 30.0 simulated seconds"), 1) << log;
    EXPECT_EQ(ReadText(err).find("unknown key"), std::string::npos);
}

TEST_F(HeadlessRunTest, RemoteConfigWarnsOnlyOfKeysTheGameDoesNotHave) {
    fs::path config = home / "remote.json";
    std::ofstream(config) << R"({"I_RV_REWARD_DEFAULT": 40, "B_BANNER_ENABLE": false,
                                 "I_NO_SUCH_KEY": 1})";
    // A second is too short for the game to ask for its keys: only the quit reports.
    for (const char* seconds : {"1", "20"}) {
        // Both passes use the same file; the shell's redirection empties it at each start, so the
        // count below is for one run only.
        fs::path err = home / "stderr.txt";
        GameRun run = RunGame(home,
                              std::string("--headless --fresh --autopilot --seconds ") + seconds +
                                  " --remote-config " + config.string(),
                              err);
        ASSERT_EQ(run.exitCode, 0);
        std::string text = ReadText(err);
        EXPECT_EQ(Occurrences(text, "unknown key"), 1) << seconds << " s: " << text;
        EXPECT_NE(text.find("\"I_NO_SUCH_KEY\""), std::string::npos) << text;
    }
}

TEST_F(HeadlessRunTest, TheTimelineHasALineEveryPeriodWithTheProgressFigures) {
    fs::path timeline = home / "timeline.jsonl";
    GameRun run = RunGame(home,
                          "--headless --fresh --autopilot --seed 2 --seconds 25 --report json "
                          "--timeline " +
                              timeline.string() + " --timeline-every 5");
    ASSERT_EQ(run.exitCode, 0);
    std::vector<nlohmann::json> lines = JsonLines(timeline);
    // 25 seconds with a line every 5 give lines at 5, 10, 15, 20 and 25: none at the start, and
    // one at the very end.
    ASSERT_EQ(lines.size(), 5u);
    for (size_t i = 0; i < lines.size(); ++i) {
        EXPECT_DOUBLE_EQ(lines[i]["t"].get<double>(), 5.0 * double(i + 1));
        for (const char* key :
             {"wallet", "wallet_shown", "earnings", "earnings_shown", "orders", "spots",
              "player_level", "happiness_level", "assistants", "customers"})
            EXPECT_TRUE(lines[i][key].is_number_integer()) << key << " in " << lines[i];
        if (i > 0) {
            // Earnings are compared rather than the wallet, which may drop when the bot buys
            // something.
            EXPECT_GE(lines[i]["earnings"], lines[i - 1]["earnings"]);
        }
    }
    auto report = nlohmann::json::parse(run.out);
    EXPECT_EQ(lines.back()["wallet"], report["coins"]) << "the last line is the end state";
    EXPECT_EQ(lines.back()["spots"], report["spots_acquired"]);

    // The default period is ten simulated seconds.
    RunGame(home, "--headless --fresh --seconds 25 --timeline " + timeline.string());
    // Lines at 10 and 20 and none for the unfinished period up to 25. Two also shows that the file
    // is written anew: appended to the five lines from before, it would hold seven.
    EXPECT_EQ(JsonLines(timeline).size(), 2u);
}

TEST_F(HeadlessRunTest, AnUnusableSaveFolderExitsFour) {
    // A plain file stands where a parent folder is needed, so creating the save folder fails
    // whatever rights the user running the test has.
    fs::path blocker = home / "file";
    {
        std::FILE* f = std::fopen(blocker.c_str(), "w");
        std::fclose(f);
    }
    GameRun run =
        RunGame(home, "--headless --seconds 1 --save-dir " + (blocker / "saves").string());
    EXPECT_EQ(run.exitCode, 4);
}

TEST_F(HeadlessRunTest, ASecondGameOnTheSaveFolderExitsFourNamingTheFirst) {
    fs::path saves = home / "saves";
    fs::create_directories(saves);
    std::string error;
    // The lock belongs to this test process and lasts until the optional goes at the end of the
    // test, so the message must name the test's own process id.
    std::optional<FolderLock> running = FolderLock::Acquire(saves, &error);
    ASSERT_TRUE(running) << error;
    GameRun run = RunGame(home, "--headless --seconds 1 --save-dir " + saves.string(), home / "err");
    EXPECT_EQ(run.exitCode, 4);
    std::string err = ReadText(home / "err");
    EXPECT_NE(err.find("in use by another game (process " + std::to_string(getpid())),
              std::string::npos)
        << err;
    EXPECT_FALSE(fs::exists(saves / "prefs.sqlite3")) << "the second game touched no store";
}

// The disk fills while the game runs (here: a file size limit put on the running game): the
// game goes on, says the progress was not saved and exits 5.
TEST_F(HeadlessRunTest, ProgressThatCannotBeSavedIsReportedAndExitsFive) {
    fs::path saves = home / "saves";
    // Its stderr joins stdout: a file would be held to the limit too.
    std::string cmd = "echo $$; exec env XDG_DATA_HOME=" + (home / "data").string() +
                      " XDG_CONFIG_HOME=" + (home / "config").string() +
                      " XDG_STATE_HOME=" + (home / "state").string() + " " + SNACKYARD_BINARY +
                      " --headless --fresh --autopilot --seed 3 --seconds 120 --report json"
                      " --save-dir " + saves.string() + " 2>&1";
    // The shell prints its process id and is then replaced by env, which is replaced by the game.
    // The id stays the same through both, so the number on the first line is the game's.
    FILE* pipe = popen(cmd.c_str(), "r");
    ASSERT_TRUE(pipe);
    char first[32] = {};
    ASSERT_TRUE(std::fgets(first, sizeof first, pipe));
    pid_t game = pid_t(std::atol(first));
    // Playing: the journal holds a few frames' commits.
    fs::path journal = saves / "prefs.sqlite3-wal";
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    std::error_code ec;
    // Waits for 20480 bytes of journal, so that the limit strikes a store already in use. The
    // error code overloads keep a file that is not there yet from throwing, and after 60 real
    // seconds the test goes on regardless.
    while ((!fs::exists(journal, ec) || fs::file_size(journal, ec) < 5 * 4096) &&
           std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    // Only the soft limit drops to one byte. From then on a write past it fails and raises
    // SIGXFSZ, which ends a process that does not handle or ignore it; the game has to outlive
    // that signal to reach its own exit code.
    rlimit full{1, RLIM_INFINITY};
    EXPECT_EQ(prlimit(game, RLIMIT_FSIZE, &full, nullptr), 0);
    std::string out;
    char buf[4096];
    // Reads until the game closes its end. Left unread, a full pipe would block the game in a
    // write and pclose would wait for it without end.
    while (size_t n = std::fread(buf, 1, sizeof buf, pipe))
        out.append(buf, n);
    int status = pclose(pipe);
    // A game killed by a signal has no exit code and counts as -1, so it cannot pass for a 5.
    EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, 5) << out;
    nlohmann::json report;
    std::istringstream lines(out);
    // Log lines and the report arrive mixed, so the report is known by its opening brace and must
    // sit on one line. Without such a line the value stays null and the check below fails.
    for (std::string line; std::getline(lines, line);)
        if (line.rfind("{", 0) == 0) report = nlohmann::json::parse(line, nullptr, false);
    ASSERT_TRUE(report.is_object()) << out;
    EXPECT_EQ(report["saved"], false);
    EXPECT_DOUBLE_EQ(report["sim_seconds"].get<double>(), 120.0) << "the game played on";
    EXPECT_NE(out.find("could not be saved"), std::string::npos) << out;
    EXPECT_NE(out.find("cannot write"), std::string::npos) << out;

    // What did reach the store is intact, and the next game saves again.
    GameRun next = RunGame(home, "--headless --seconds 2 --report json --save-dir " +
                                     saves.string());
    // This run leaves out --fresh, so it has to open the store the limited game left; the limit
    // itself ended with that process.
    EXPECT_EQ(next.exitCode, 0);
    EXPECT_EQ(nlohmann::json::parse(next.out, nullptr, false)["saved"], true) << next.out;
}

TEST_F(HeadlessRunTest, ABadCommandLineExitsTwo) {
    EXPECT_EQ(RunGame(home, "--headless --seconds nope").exitCode, 2);
    EXPECT_EQ(RunGame(home, "--frobnicate").exitCode, 2);
}

}  // namespace
}  // namespace sy
