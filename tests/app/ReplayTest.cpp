/*
 * Plays the game with recording on, feeds the recording back and checks that the replay ends with
 * the same report and exit code. Most tests start the game as a separate process through RunGame
 * and work in a directory of their own; one drives RunDriver and GameSession in this process, and
 * the Recording test goes through the file format with no game at all. A faithful replay exits
 * with 0, a diverging one with 6 and an unreadable recording with 2. Reports can be compared whole
 * because Report first takes out the one value that depends on real time.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/CommandLine.h"
#include "app/GameProcess.h"
#include "app/GameSession.h"
#include "app/Recording.h"
#include "app/RunDriver.h"
#include "app/XvfbServer.h"
#include "platform/core/World.h"

namespace sy {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using test::GameRun;
using test::RunGame;

class ReplayTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Process id and test name together keep tests that run at the same time out of each
        // other's saves. The directory is emptied first because a process id can come round again
        // and find an older run's files.
        home = fs::temp_directory_path() /
               ("snackyard-replay-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(home);
        fs::create_directories(home);
        recording = home / "run.rec";
    }
    void TearDown() override { fs::remove_all(home); }

    // Parsing with exceptions off turns broken output into a value that is not an object, so the
    // comparison in the test fails instead of the parser throwing. The wall time goes because two
    // equal runs still take different real time.
    static json Report(const GameRun& run) {
        json r = json::parse(run.out, nullptr, false);
        if (r.is_object()) r.erase("wall_seconds");
        return r;
    }
    // The default level with a slower avatar: the same input then walks it elsewhere.
    fs::path SlowerLevel() const {
        std::ifstream in(fs::path(SNACKYARD_SOURCE_DIR) / "assets/levels/default.json");
        json level = json::parse(in);
        level["player"]["movementSpeed"] = level["player"]["movementSpeed"].get<double>() * 0.7;
        fs::path file = home / "slower.json";
        // The temporary stream is destroyed at the end of the statement, which flushes and closes
        // the file before a game is started on its path.
        std::ofstream(file) << level.dump();
        return file;
    }
    fs::path home;
    fs::path recording;
};

// Played on from a saved game, so the recording has to carry the store it started from.
TEST_F(ReplayTest, AHeadlessRecordingReplaysToTheSameEndAndLeavesTheSaveAlone) {
    // This run exists to leave a save behind. The recorded run below leaves out --fresh, so it
    // goes on from that save.
    ASSERT_EQ(RunGame(home, "--headless --fresh --autopilot --seconds 15 --seed 4").exitCode, 0);
    GameRun recorded = RunGame(home,
                               "--headless --autopilot --seconds 20 --seed 8 --report json "
                               "--record " +
                                   recording.string());
    ASSERT_EQ(recorded.exitCode, 0);
    ASSERT_GT(Report(recorded)["coins_earned_total"], 30) << "the run began from the saved game";
    // Taken after the recording and before the replay, so the byte comparison at the end shows
    // whether the replay wrote to the player's store.
    std::string storeBefore = test::ReadText(home / "data/snackyard/prefs.sqlite3");

    fs::path err = home / "err.txt";
    GameRun replayed =
        RunGame(home, "--headless --report json --replay " + recording.string(), err);
    EXPECT_EQ(replayed.exitCode, 0) << test::ReadText(err);
    EXPECT_EQ(Report(replayed), Report(recorded));
    EXPECT_EQ(test::ReadText(home / "data/snackyard/prefs.sqlite3"), storeBefore);
}

// The bot taps popup and shop buttons itself; the recording keeps those taps as a player's.
TEST_F(ReplayTest, ABotsRunKeepsItsTapsAndReplaysToTheSameEnd) {
    GameRun recorded = RunGame(home,
                               "--headless --fresh --autopilot --seconds 150 --seed 1 "
                               "--report json --record " +
                                   recording.string());
    ASSERT_EQ(recorded.exitCode, 0);
    int taps = 0;
    std::ifstream lines(recording);
    for (std::string line; std::getline(lines, line);) {
        json frame = json::parse(line, nullptr, false);
        // Lines without clicks, and lines that do not parse, add nothing to the count.
        if (frame.is_object() && frame.contains("clicks")) taps += int(frame["clicks"].size());
    }
    // Without this guard a run in which the bot tapped nothing would pass, and the test would say
    // nothing about taps.
    ASSERT_GT(taps, 0) << "the run is long enough for the bot to tap a button";

    fs::path err = home / "err.txt";
    GameRun replayed =
        RunGame(home, "--headless --report json --replay " + recording.string(), err);
    EXPECT_EQ(replayed.exitCode, 0) << test::ReadText(err);
    EXPECT_EQ(Report(replayed), Report(recorded));
}

// Recorded as the window records, in this process: the cards wait for their close button, and
// the bot closes each once it has paid. The headless replay keeps the cards waiting as recorded
// and closes them where the recording did.
TEST_F(ReplayTest, AdCardsClosedInAWindowRunAreClosedWhereTheRecordingDid) {
    // The same settings as the command line would give, filled in by hand because the session runs
    // in this process. Save and state go below home so that TearDown removes them.
    CommandLine options;
    options.fresh = true;
    options.seed = 1;
    options.autopilot = true;
    options.saveDir = (home / "recorded").string();
    options.stateDir = (home / "recorded").string();
    options.record = recording.string();
    {
        // The order matters: the driver loads first, the session is built from the driver's
        // options, and attaching and the choice to keep cards waiting come before Start. Open
        // follows once there is a started world. The enclosing block destroys session and driver
        // before the recording is read back.
        RunDriver driver(options);
        std::string error;
        ASSERT_EQ(driver.Load(&error), kExitOk) << error;
        GameSession session(driver.options());
        driver.Attach(session, /*headless=*/false);
        session.AdCardsWaitForClose(true);
        ASSERT_EQ(session.Start(true), 0) << session.error();
        ASSERT_EQ(driver.Open(&error), kExitOk) << error;
        World& world = session.world();
        // 200 * 60 is 12000 steps. BeforeStep and AfterStep bracket each one, and BeforeStep gets
        // the same frame length as the step itself.
        for (int i = 0; i < 200 * 60; ++i) {
            driver.BeforeStep(world, World::kFixedFrame);
            world.Step(World::kFixedFrame);
            driver.AfterStep(world);
        }
        ASSERT_EQ(driver.Finish(world, kExitOk), kExitOk);
    }
    int closes = 0;
    std::ifstream lines(recording);
    for (std::string line; std::getline(lines, line);) {
        json frame = json::parse(line, nullptr, false);
        // The object check has to come first, since value() throws on JSON that is not an object.
        // The result counts as 0 or 1.
        closes += frame.is_object() && frame.value("ad_card_closed", false);
    }
    ASSERT_GT(closes, 0) << "the run is long enough for the bot to watch an advertisement";

    fs::path err = home / "err.txt";
    // No report is compared here: the exit code is enough, since a replay that differs from its
    // recording ends with 6 and not 0.
    GameRun replayed = RunGame(home, "--headless --replay " + recording.string(), err);
    EXPECT_EQ(replayed.exitCode, 0) << test::ReadText(err);
}

// Provokes a divergence in two ways: a recording with one altered checksum, and an untouched
// recording played on a level where the avatar walks more slowly. Both have to stop early with
// exit code 6 and name the second.
TEST_F(ReplayTest, ADifferenceEndsTheReplayWithSixNamingTheFirstSecondThatDiffers) {
    ASSERT_EQ(RunGame(home, "--headless --fresh --autopilot --seconds 12 --seed 8 --record " +
                                recording.string())
                  .exitCode,
              0);
    // A checksum changed by hand at second 7: the earlier ones still match.
    std::vector<json> lines = test::JsonLines(recording);
    fs::path tampered = home / "tampered.rec";
    {
        std::ofstream out(tampered);
        for (json& line : lines) {
            // Lines without a "second" read as 0 and go through with their content unchanged.
            // Writing them again with dump() may reorder the keys, which makes no difference to
            // JSON.
            if (line.value("second", 0) == 7) line["sum"] = "0000000000000000";
            out << line.dump() << "\n";
        }
    }
    struct Case {
        std::string args;
        std::string says;
    };
    // The blank after the 7 keeps the text from matching 70 or 71. The slower level names no
    // second, because where the two walks first differ depends on the level and the bot.
    const Case cases[] = {
        {"--replay " + tampered.string(), "at simulated second 7 "},
        {"--replay " + recording.string() + " --level " + SlowerLevel().string(),
         "at simulated second "},
    };
    for (const Case& c : cases) {
        fs::path err = home / "err.txt";
        GameRun run = RunGame(home, "--headless --report json " + c.args, err);
        std::string text = test::ReadText(err);
        EXPECT_EQ(run.exitCode, 6) << c.args << "\n" << text;
        EXPECT_NE(text.find("the replay diverged from its recording " + c.says), std::string::npos)
            << text;
        // The recording lasts 12 seconds, so a shorter simulated time shows that the replay
        // stopped at the difference and did not play on to the end.
        EXPECT_LT(Report(run)["sim_seconds"].get<double>(), 12.0) << "it stops there";
    }
}

// Covers an empty file, JSON of another format and text that is not JSON. These end with 2, which
// tells a recording that cannot be read from one that diverged.
TEST_F(ReplayTest, AnUnreadableRecordingExitsTwoNamingTheLine) {
    struct Case {
        const char* text;
        const char* says;
    };
    const Case cases[] = {
        {"", "is empty"},
        {"{\"format\":\"something else\"}\n", "line 1: not a snackyard recording"},
        {"not json\n", "line 1"},
    };
    for (const Case& c : cases) {
        // Opening the stream truncates the file, so no text is left from the case before, and the
        // temporary closes it before the game reads it.
        std::ofstream(recording) << c.text;
        fs::path err = home / "err.txt";
        EXPECT_EQ(RunGame(home, "--headless --replay " + recording.string(), err).exitCode, 2);
        EXPECT_NE(test::ReadText(err).find(c.says), std::string::npos) << test::ReadText(err);
    }
}

// Hands the writer frames 0 to 3 and then ends at 5, so frame 4 has to be rebuilt by the loader
// from what was held last.
TEST(Recording, FramesWithoutALineRepeatTheHeldInputWithNothingPressedAnew) {
    fs::path file = fs::temp_directory_path() / ("rec-" + std::to_string(::getpid()));
    RecordingWriter writer;
    RecordingStart start;
    start.seed = 42;
    // An integer, a float and a string, so that different kinds of stored value have to come back
    // equal.
    start.store = {{"coins", 7}, {"speed", 1.5f}, {"name", std::string("Ann")}};
    ASSERT_TRUE(writer.Open(file, start, nullptr));
    RecordedFrame press;
    press.input.held = press.input.pressed = true;
    // 10.25 and 20.5 are exact in binary, so the loaded position can be compared without a
    // tolerance.
    press.input.position = {10.25f, 20.5f};
    press.input.keysDown = 0b100;
    press.clicks = {"Canvas#0/Shop#1"};
    // What a held finger looks like one frame later: still down at the same place, but with the
    // press, the new key and the click gone.
    RecordedFrame hold = press;
    hold.input.pressed = false;
    hold.input.keysDown = 0;
    hold.clicks.clear();
    RecordedFrame slow = hold;
    slow.seconds = 0.05;
    writer.Frame(0, press);
    writer.Frame(1, hold);
    writer.Frame(2, hold);
    writer.Frame(3, slow);
    writer.Check(3, 1, "00000000000000ab");
    writer.End(5);

    std::string error;
    std::optional<Recording> r = Recording::Load(file, &error);
    // Removed before the checks on the result, so that a failing one does not leave the file in
    // the shared temporary directory.
    fs::remove(file);
    ASSERT_TRUE(r) << error;
    EXPECT_EQ(r->start.seed, 42u);
    EXPECT_EQ(r->start.store, start.store);
    ASSERT_EQ(r->frames.size(), 5u);
    EXPECT_EQ(r->frames[0].input, press.input);
    EXPECT_EQ(r->frames[0].clicks, press.clicks);
    // Frame 4 follows the slow frame 3 and is still expected to last 1/60 second: the held input
    // carries over, the 0.05 seconds do not.
    for (int i : {1, 2, 4}) {
        EXPECT_EQ(r->frames[size_t(i)].input, hold.input) << i;
        EXPECT_TRUE(r->frames[size_t(i)].clicks.empty()) << i;
        EXPECT_DOUBLE_EQ(r->frames[size_t(i)].seconds, 1.0 / 60.0) << i;
    }
    EXPECT_DOUBLE_EQ(r->frames[3].seconds, 0.05);
    // Asking count() first matters because indexing a map with a missing key would quietly insert
    // an empty check.
    ASSERT_EQ(r->checks.count(3), 1u);
    EXPECT_EQ(r->checks[3].second, 1);
    EXPECT_EQ(r->checks[3].sum, "00000000000000ab");
}

// A session played in a real window, with its measured frame times, replayed without one and
// in a window again.
TEST_F(ReplayTest, AWindowSessionReplaysHeadlessAndInTheWindowToTheSameEnd) {
    std::string xvfb = test::FindProgram("Xvfb");
    if (xvfb.empty()) GTEST_SKIP() << "Xvfb is not installed";
    recording = home / "window.rec";
    GameRun recorded, inWindow;
    fs::path windowErr = home / "window-err.txt";
    {
        // The server lives for this block, which holds both runs that need a display. The headless
        // replays further down run without it.
        test::XvfbServer server(xvfb);
        ASSERT_FALSE(server.display().empty()) << "Xvfb did not start";
        std::string display = "DISPLAY=" + server.display();
#if defined(__SANITIZE_ADDRESS__)
        // The display and GL libraries' threads crash the leak checker at exit (the window
        // tests leave them out of it too); the game's own memory is checked headless.
        display += " ASAN_OPTIONS=detect_leaks=0:abort_on_error=1";
#endif
        recorded = RunGame(
            home,
            "--fresh --autopilot --seconds 3 --seed 6 --report json --record " + recording.string(),
            {}, display);
        inWindow =
            RunGame(home, "--report json --replay " + recording.string(), windowErr, display);
    }
    ASSERT_EQ(recorded.exitCode, 0) << recorded.out;
    EXPECT_EQ(inWindow.exitCode, 0) << test::ReadText(windowErr);
    EXPECT_EQ(Report(inWindow), Report(recorded));
    std::vector<json> lines = test::JsonLines(recording);
    ASSERT_FALSE(lines.empty());
    // The first line describes the run, and here it has to say that the recording came from a
    // window.
    EXPECT_TRUE(lines[0]["window"].get<bool>());

    fs::path err = home / "err.txt";
    GameRun replayed =
        RunGame(home, "--headless --report json --replay " + recording.string(), err);
    EXPECT_EQ(replayed.exitCode, 0) << test::ReadText(err);
    EXPECT_EQ(Report(replayed), Report(recorded));
    // Measured frame times need not add up to exactly 3 seconds, so the last frame may carry the
    // run a little past it.
    EXPECT_GE(Report(replayed)["sim_seconds"].get<double>(), 3.0);

    // The slower level must make this recording diverge too; otherwise the equal reports above
    // could come from a replay that checks nothing.
    GameRun changed = RunGame(
        home, "--headless --replay " + recording.string() + " --level " + SlowerLevel().string());
    EXPECT_EQ(changed.exitCode, 6);
}

}  // namespace
}  // namespace sy
