// A writer killed at any moment leaves a store that opens, passes the integrity check and
// holds every key of one frame or none of them.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fmt/format.h>

#include <chrono>
#include <thread>

#include "platform/prefs/RawDb.h"
#include "platform/prefs/SqlitePrefs.h"
#include "platform/services/ServiceTestSupport.h"

namespace sy {
namespace {

constexpr int kKeys = 10;

std::string ValueFor(int frame) {
    // Large enough that one frame's transaction spans several pages.
    std::string value = std::to_string(frame);
    value += ':';
    value.append(1500, char('a' + frame % 26));
    return value;
}

// The child: frames back to back, each writing every key, with journal syncs and checkpoints
// as frequent as they go so that kills land in them too.
[[noreturn]] void WriteFramesUntilKilled(const std::filesystem::path& file, int readyFd,
                                         bool backgroundCommits) {
    Log::SetQuiet(true);
    SqlitePrefsOptions options;
    options.backgroundCommits = backgroundCommits;
    options.journal.syncInterval = std::chrono::milliseconds(1);
    options.journal.commitsPerCheckpoint = 5;
    std::string error;
    auto store = SqlitePrefs::Open(file, options, &error);
    if (!store) _exit(3);
    int start = store->GetInt("frame", 0);
    char ready = 'r';
    if (::write(readyFd, &ready, 1) != 1) _exit(4);
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    for (int frame = start + 1; std::chrono::steady_clock::now() < deadline; ++frame) {
        for (int k = 0; k < kKeys; ++k)
            store->SetString(fmt::format("k{}", k), ValueFor(frame));
        store->SetInt("frame", frame);
        store->CommitFrame();
    }
    _exit(0);
}

// Every key holds the same frame, or no key is there at all. Answers that frame (0: none).
int CheckWholeFrame(const std::filesystem::path& file) {
    test::RawDb raw(file);
    EXPECT_EQ(raw.One("PRAGMA integrity_check"), "ok") << raw.error();
    auto rows = raw.Query("SELECT key, value FROM prefs WHERE key != 'frame'");
    std::string frameText = raw.One("SELECT value FROM prefs WHERE key = 'frame'");
    if (rows.empty() && frameText.empty()) return 0;
    EXPECT_EQ(rows.size(), size_t(kKeys));
    int frame = std::atoi(frameText.c_str());
    for (const auto& row : rows)
        EXPECT_EQ(row[1], ValueFor(frame)) << row[0];
    return frame;
}

// The same through the store, which is the one that recovers the journal when it reads first.
int CheckWholeFrameThroughTheStore(const std::filesystem::path& file) {
    std::string error;
    auto store = SqlitePrefs::Open(file, {}, &error);
    EXPECT_TRUE(store) << error;
    if (!store) return -1;
    EXPECT_TRUE(store->movedAside().empty());
    int frame = store->GetInt("frame", 0);
    for (int k = 0; k < kKeys; ++k) {
        std::string key = fmt::format("k{}", k);
        EXPECT_EQ(store->HasKey(key), frame > 0) << key;
        if (frame > 0) {
            EXPECT_EQ(store->GetString(key, ""), ValueFor(frame)) << key;
        }
    }
    return frame;
}

TEST(KilledWriter, LeavesAValidStoreWithWholeFramesOnly) {
    test::TempFolder folder;
    std::filesystem::path file = folder / "prefs.sqlite3";
    int lastFrame = 0;
    int framesSeen = 0;
    for (int round = 0; round < 24; ++round) {
        SCOPED_TRACE(fmt::format("kill {}", round));
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(ready[0]);
            WriteFramesUntilKilled(file, ready[1], round % 4 >= 2);
        }
        ::close(ready[1]);
        char signal = 0;
        bool started = ::read(ready[0], &signal, 1) == 1;
        ::close(ready[0]);
        // Kill points spread from the first commit to some dozens of frames in; the later
        // rounds also reopen a journal that the earlier kills left behind.
        std::this_thread::sleep_for(std::chrono::microseconds(97 * (round % 12) * (round % 12)));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(started) << "the child could not open the store (exit " << WEXITSTATUS(status)
                             << ")";
        bool storeFirst = round % 2 == 1;
        int frame = storeFirst ? CheckWholeFrameThroughTheStore(file) : CheckWholeFrame(file);
        EXPECT_EQ(storeFirst ? CheckWholeFrame(file) : CheckWholeFrameThroughTheStore(file), frame);
        EXPECT_GE(frame, lastFrame) << "a committed frame was lost";
        framesSeen += frame > lastFrame;
        lastFrame = frame;
    }
    EXPECT_GT(framesSeen, 6) << "most kills should land after some commits";
}

}  // namespace
}  // namespace sy
