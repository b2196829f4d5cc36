/*
 * Exercises the SQLite prefs store on real files in a temporary folder and checks the outcome
 * through separate raw connections. Most tests follow one path: set values, end the frame with
 * CommitFrame, let the writer catch up through WaitForWriter or Sync, then read the file. A few go
 * through a World with PrefsSystem and PlayerPrefs, to check when the frame loop and its events
 * commit. Trouble is staged from outside the store, by a lock on a second connection, a file size
 * limit, or a file prepared before Open.
 */
#include "platform/prefs/SqlitePrefs.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <random>
#include <thread>

#include <fmt/format.h>

#include "platform/core/Component.h"
#include "platform/core/World.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/prefs/RawDb.h"
#include "platform/services/ServiceTestSupport.h"

namespace sy {
namespace {

using test::RawDb;

// Files written by this process may not grow past `bytes` while it lives: a full disk, as far
// as the store can tell (the write fails; SIGXFSZ is ignored as the game ignores it).
class FileSizeLimit {
  public:
    // The limit covers the whole process, so it also hits writes made on the store's own thread.
    // Keep the scope tight, since other files written meanwhile are cut off too.
    explicit FileSizeLimit(rlim_t bytes) {
        signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &old_);
        rlimit lower = old_;
        // Just the soft limit drops; the hard limit stays, so the destructor can raise the soft
        // one again without privileges.
        lower.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &lower);
    }
    ~FileSizeLimit() { setrlimit(RLIMIT_FSIZE, &old_); }

  private:
    rlimit old_{};
};

class SqlitePrefsTest : public ::testing::Test {
  protected:
    std::filesystem::path file() const { return folder_ / "prefs.sqlite3"; }
    // A failed open is reported with its message but the null pointer is still returned, as a
    // function with a result cannot use ASSERT. Tests that go on to use the store rely on it being
    // there.
    std::unique_ptr<SqlitePrefs> Open(SqlitePrefsOptions options = {}) {
        std::string error;
        auto store = SqlitePrefs::Open(file(), options, &error);
        EXPECT_TRUE(store) << error;
        return store;
    }
    // What another reader of the file sees now.
    std::string OnDisk(const std::string& key) {
        RawDb raw(file());
        return raw.One("SELECT value FROM prefs WHERE key = '" + key + "'");
    }
    test::LogCapture log_;
    test::TempFolder folder_;
};

// Writes in Update, reads back at once, and looks at the file before the frame is over.
struct FrameWriter : Component {
    std::function<void()> update, lateUpdate;
    void Update() override { update(); }
    void LateUpdate() override { lateUpdate(); }
};

TEST_F(SqlitePrefsTest, AFrameWriteReadsBackAtOnceAndIsOnDiskAfterTheFrame) {
    World world;
    std::unique_ptr<SqlitePrefs> opened = Open();
    // Taken before the pointer is moved into the world: the move hands over ownership and leaves
    // the store where it is.
    SqlitePrefs& store = *opened;
    world.AddSystem<PrefsSystem>(std::move(opened));
    auto& writer = world.CreateObject("writer").AddComponent<FrameWriter>();
    int readBack = 0;
    // Tells a LateUpdate that never ran ("unset") from one that ran and found no row ("").
    std::string duringFrame = "unset";
    writer.update = [&] {
        PlayerPrefs::SetInt("coins", 42);
        PlayerPrefs::SetString("loginDate", "2026-01-01 10:00:00");
        readBack = PlayerPrefs::GetInt("coins", 0);
    };
    writer.lateUpdate = [&] { duringFrame = OnDisk("coins"); };
    world.Step();
    EXPECT_EQ(readBack, 42);
    EXPECT_EQ(duringFrame, "") << "the frame's writes reach the file only at its end";
    EXPECT_TRUE(store.AllSaved()) << "a frame the writer is at is no save problem";
    // The commit is handed over at the end of the frame, so the file may be read for the new
    // values only after the writer is done.
    store.WaitForWriter();
    EXPECT_EQ(OnDisk("coins"), "42");
    EXPECT_EQ(OnDisk("loginDate"), "2026-01-01 10:00:00");
}

TEST_F(SqlitePrefsTest, OnlyAFrameThatChangesAValueCommits) {
    auto store = Open();
    // The starting state takes two commits, so that "gone" has really been stored and then deleted
    // before the last case writes its old value again.
    store->SetInt("coins", 5);
    store->SetFloat("speed", 0.0f);
    store->SetString("loginDate", "2026-01-01 10:00:00");
    store->SetInt("gone", 1);
    store->CommitFrame();
    store->DeleteKey("gone");
    store->CommitFrame();
    struct Case {
        const char* name;
        std::function<void(PrefsStore&)> write;
        bool commits;
    };
    // The cases share one store and build on each other: coins goes from 5 to 7 and then to 7.0,
    // so the type case needs the int 7 of the case before it.
    std::vector<Case> cases{
        {"nothing written", [](PrefsStore&) {}, false},
        {"the stored int", [](PrefsStore& s) { s.SetInt("coins", 5); }, false},
        {"the stored text", [](PrefsStore& s) { s.SetString("loginDate", "2026-01-01 10:00:00"); },
         false},
        {"the stored float", [](PrefsStore& s) { s.SetFloat("speed", 0.0f); }, false},
        {"a new value", [](PrefsStore& s) { s.SetInt("coins", 7); }, true},
        {"the same number as another type", [](PrefsStore& s) { s.SetFloat("coins", 7.0f); },
         true},
        {"negative zero over zero", [](PrefsStore& s) { s.SetFloat("speed", -0.0f); }, true},
        {"a deleted key's old value", [](PrefsStore& s) { s.SetInt("gone", 1); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Counting from here makes each case answer for its own commit, whatever the earlier ones
        // added.
        long long before = store->commitCount();
        c.write(*store);
        store->CommitFrame();
        EXPECT_EQ(store->commitCount() - before, c.commits ? 1 : 0);
    }
    store->WaitForWriter();
    // SQLite gives a REAL seven as "7.0" and an INTEGER one as "7", so this shows that the float
    // replaced the int. No case after that one touches coins.
    EXPECT_EQ(OnDisk("coins"), "7.0");
    EXPECT_EQ(OnDisk("gone"), "1");
}

TEST_F(SqlitePrefsTest, TheFileIsOnePlainTableInWalMode) {
    auto store = Open();
    store->SetInt("level", 2);
    store->SetFloat("speed", 1.25f);
    store->SetString("firstLoginDate", "2026-01-01 10:00:00");
    store->CommitFrame();
    store->WaitForWriter();
    RawDb raw(file());
    // WAL mode is recorded in the file itself, so a new connection reports it without having set
    // it.
    EXPECT_EQ(raw.One("PRAGMA journal_mode"), "wal");
    // All table names are joined into one string, so an extra table would show up as "prefs,other"
    // and fail.
    EXPECT_EQ(raw.One("SELECT group_concat(name) FROM sqlite_schema WHERE type = 'table'"),
              "prefs");
    auto rows = raw.Query("SELECT key, type, typeof(value), value FROM prefs ORDER BY key");
    // The typeof column checks the storage class beside the declared type. 1.25 is exact in
    // binary, so it survives float to double to text unchanged.
    std::vector<std::vector<std::string>> want{
        {"firstLoginDate", "string", "text", "2026-01-01 10:00:00"},
        {"level", "int", "integer", "2"},
        {"speed", "float", "real", "1.25"}};
    EXPECT_EQ(rows, want);
}

TEST_F(SqlitePrefsTest, FocusLossQuitAndSceneReloadCommitAtOnce) {
    struct Case {
        const char* name;
        std::function<void(World&)> trigger;
        bool synced;  // on the disk when the trigger returns; else handed to the writer
    };
    std::vector<Case> cases{
        {"focus lost", [](World& w) { w.SetApplicationFocus(false); }, true},
        {"quit", [](World& w) { w.Quit(); }, true},
        {"scene reload",
         [](World& w) {
             w.RegisterScene("main", [](World&) {});
             w.LoadScene("main");
         },
         false},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // World and store are new for each case and go at the end of the pass, which frees the
        // file for the next Open.
        World world;
        std::unique_ptr<SqlitePrefs> opened = Open();
        SqlitePrefs& store = *opened;
        world.AddSystem<PrefsSystem>(std::move(opened));
        // The file outlives the cases, so each one gets its own key (marker0, marker1, marker2); a
        // shared key would already be on disk in the second pass.
        std::string key = "marker" + std::to_string(n++);
        PlayerPrefs::SetInt(key, 1);  // between frames: only the trigger can commit it
        EXPECT_EQ(OnDisk(key), "");
        c.trigger(world);
        EXPECT_EQ(store.commitCount(), 1) << "the trigger committed the change";
        // For focus loss and quit there is deliberately no wait: the next line fails if the
        // trigger returned before the value was in the file.
        if (!c.synced) store.WaitForWriter();
        EXPECT_EQ(OnDisk(key), "1");
    }
}

TEST_F(SqlitePrefsTest, AFrameThatFindsTheFileLockedCommitsWithTheNextOne) {
    auto store = Open();
    RawDb other(file());
    ASSERT_TRUE(other.Exec("BEGIN IMMEDIATE"));  // another process holds the write lock
    store->SetInt("a", 1);
    // The frame cannot begin its transaction, so the change stays pending in memory, where GetInt
    // still finds it.
    store->CommitFrame();
    store->WaitForWriter();
    EXPECT_EQ(store->deferredCommitCount(), 1);
    EXPECT_TRUE(store->hasPendingChanges());
    EXPECT_EQ(store->GetInt("a", 0), 1);
    // Waiting inside the loop lets each attempt end before the next frame, which makes the count
    // exact: 1 frame above plus 700 here is 701.
    for (int frame = 0; frame < 700; ++frame) {
        store->CommitFrame();
        store->WaitForWriter();
    }
    EXPECT_EQ(store->deferredCommitCount(), 701) << "every frame tried again";
    EXPECT_EQ(log_.Count("starting the transaction"), 1) << "a lock held for long is reported";
    ASSERT_TRUE(other.Exec("COMMIT"));
    // The frame after the lock is gone carries a new change; the held-up "a" has to arrive along
    // with it.
    store->SetInt("b", 2);
    store->CommitFrame();
    store->WaitForWriter();
    EXPECT_FALSE(store->hasPendingChanges());
    EXPECT_EQ(OnDisk("a"), "1");
    EXPECT_EQ(OnDisk("b"), "2");
}

// Frames pile up behind a lock held by another process: once it is free they reach the file
// in one transaction that leaves exactly what the game holds, deletes and a wipe included.
TEST_F(SqlitePrefsTest, FramesHeldUpByTheLockReachTheFileAsTheGameLeftThem) {
    auto store = Open();
    RawDb other(file());
    ASSERT_TRUE(other.Exec("BEGIN IMMEDIATE"));
    for (int frame = 0; frame < 2000; ++frame) {
        // Most keys twice, far apart: an early value must never win over a later one.
        std::string key = fmt::format("k{}", frame % 997);
        // Three of five frames set the key and the other two delete a different one. Frame 42 sets
        // k42 to 42 / 8 = 5.25, and frame 1003 deletes it again, as 1003 * 7 = 7021 and 7021 % 997
        // = 42.
        switch (frame % 5) {
            case 0:
                store->SetInt(key, frame);
                break;
            case 1:
                store->SetString(key, std::string(size_t(frame % 50), 'x'));
                break;
            case 2:
                store->SetFloat(key, float(frame) / 8);
                break;
            default:
                store->DeleteKey(fmt::format("k{}", (frame * 7) % 997));
        }
        // The wipe comes after the frame's own write and before its commit, so k203, just set to
        // 1200, goes too. What is left at the end stems from frames 1201 to 1999.
        if (frame == 1200) store->DeleteAll();
        store->CommitFrame();
    }
    ASSERT_TRUE(other.Exec("COMMIT"));
    store->Sync();
    EXPECT_FALSE(store->hasPendingChanges());
    std::vector<std::vector<std::string>> want;
    // The expected rows come from the store's memory, so the test compares the file with what the
    // game would read, not with a second model of the frames.
    store->ForEach([&](const std::string& key, const PrefsValue& value) {
        std::string text = std::visit(
            [](const auto& v) -> std::string {
                using T = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<T, std::string>) return v;
                if constexpr (std::is_same_v<T, int>) return std::to_string(v);
                // Nine significant digits tell any two floats apart. The query below formats with
                // the same pattern, so both sides give the same text.
                if constexpr (std::is_same_v<T, float>) return fmt::format("{:.9g}", v);
                return "?";
            },
            value);
        want.push_back({key, PrefsTypeName(value), text});
    });
    // Brings the rows into the key order of the query's ORDER BY; keys are unique, so the other
    // columns never decide.
    std::sort(want.begin(), want.end());
    RawDb raw(file());
    EXPECT_EQ(raw.Query("SELECT key, type, iif(type = 'float', printf('%.9g', value), value) "
                        "FROM prefs ORDER BY key"),
              want);
    // 2000 frames were committed, so a count below ten means that the backlog was merged and not
    // replayed frame by frame.
    EXPECT_LT(store->transactionCount(), 10) << "the held-up frames went together";
}

TEST_F(SqlitePrefsTest, BackgroundCheckpointsKeepTheJournalSmall) {
    SqlitePrefsOptions options;
    // A short sync interval and a checkpoint every 20 commits let three checkpoints come within
    // the loop's 400 frames.
    options.journal.syncInterval = std::chrono::milliseconds(2);
    options.journal.commitsPerCheckpoint = 20;
    auto store = Open(options);
    for (int frame = 0; frame < 400 && store->checkpointCount() < 3; ++frame) {
        store->SetInt("frame", frame);
        // The letter changes from frame to frame, so each commit really rewrites about 3000 bytes
        // and the journal has something to grow from.
        store->SetString("padding", std::string(3000, char('a' + frame % 26)));
        store->CommitFrame();
        // Gives the background work time to run between frames; the loop ends early once three
        // checkpoints are counted.
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    ASSERT_GE(store->checkpointCount(), 3);
    EXPECT_GT(store->syncCount(), 0);
    // Without checkpoints 400 commits of a page or two each would make the journal megabytes.
    EXPECT_LT(std::filesystem::file_size(file().string() + "-wal"), 1'000'000u);
    // The loop may stop at any frame, so the last value is taken from the store. The fallbacks
    // differ (-1 here, -2 after reopening), so a value missing both times cannot pass as equal.
    int last = store->GetInt("frame", -1);
    store->Sync();
    store.reset();
    EXPECT_EQ(Open()->GetInt("frame", -2), last);
}

TEST_F(SqlitePrefsTest, UnusableFilesAreMovedAsideAndTheGameStartsEmpty) {
    struct Case {
        const char* name;
        std::function<void(const std::filesystem::path&)> make;
    };
    auto sqlite = [](const std::string& sql) {
        // The SQL is captured by copy because the returned function runs later, after the argument
        // is gone.
        return [sql](const std::filesystem::path& p) {
            RawDb raw(p);
            ASSERT_TRUE(raw.Exec(sql)) << raw.error();
        };
    };
    std::vector<Case> cases{
        {"random bytes", [](const auto& p) { test::WriteFile(p, std::string(5000, '\x5a')); }},
        {"a text file", [](const auto& p) { test::WriteFile(p, "coins=30\nlevel=2\n"); }},
        {"another table", sqlite("CREATE TABLE scores(name TEXT, points INT)")},
        {"wrong columns", sqlite("CREATE TABLE prefs(name TEXT PRIMARY KEY, v)")},
        {"no primary key", sqlite("CREATE TABLE prefs(key TEXT, type TEXT NOT NULL, value)")},
        {"damaged pages",
         [](const std::filesystem::path& p) {
             {
                 RawDb raw(p);
                 // With a rollback journal the rows end up in the main file. In WAL mode they
                 // could still sit beside it, and the bytes changed below would not be the ones in
                 // use.
                 ASSERT_TRUE(
                     raw.Exec("PRAGMA journal_mode=DELETE; CREATE TABLE prefs(key TEXT "
                              "PRIMARY KEY, type TEXT NOT NULL, value)"));
                 for (int i = 0; i < 200; ++i)
                     raw.Exec("INSERT INTO prefs VALUES('k" + std::to_string(i) + "', 'int', " +
                              std::to_string(i) + ")");
             }
             std::string bytes = test::ReadFile(p);
             // Makes sure that the second 4096-byte page is there in full before its bytes are
             // overwritten.
             ASSERT_GT(bytes.size(), 8192u);
             // The first page, with the file header and the schema, stays intact, and so do the
             // first 8 bytes of page 2. The file still looks like a prefs database and the damage
             // shows in its contents.
             for (size_t i = 4096 + 8; i < 8192; ++i)
                 bytes[i] = char(i * 7);  // page 2
             test::WriteFile(p, bytes);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempFolder folder;
        std::filesystem::path path = folder / "prefs.sqlite3";
        c.make(path);
        // Read after the file is made and before Open, which renames it: the reference for "kept
        // as it was".
        std::string original = test::ReadFile(path);
        std::string error;
        auto store = SqlitePrefs::Open(path, {}, &error);
        ASSERT_TRUE(store) << error;
        ASSERT_FALSE(store->movedAside().empty());
        std::string aside = store->movedAside().filename().string();
        EXPECT_TRUE(test::HasShape(aside, "prefs.sqlite3.unusable-dddddddd-dddddd")) << aside;
        EXPECT_EQ(test::ReadFile(store->movedAside()), original) << "kept as it was";
        // The log spans all cases, so the full path of the moved file is part of the text searched
        // for; that keeps the count at one per case.
        EXPECT_EQ(log_.Count("moved it to " + store->movedAside().string()), 1) << log_.All();
        EXPECT_FALSE(store->HasKey("k1"));
        store->SetInt("coins", 30);
        // No CommitFrame here: closing the store has to save the value, and the reopening below
        // shows that it did.
        store.reset();
        auto again = SqlitePrefs::Open(path, {}, &error);
        ASSERT_TRUE(again) << error;
        EXPECT_TRUE(again->movedAside().empty()) << "the fresh store is a store";
        EXPECT_EQ(again->GetInt("coins", 0), 30);
    }
}

TEST_F(SqlitePrefsTest, AnEmptyFileSimplyBecomesAStore) {
    // SQLite takes a file of zero bytes for a new, empty database, which is why this one is not
    // moved aside like the unusable ones.
    test::WriteFile(file(), "");
    auto store = Open();
    EXPECT_TRUE(store->movedAside().empty());
    store->SetInt("a", 1);
    store->CommitFrame();
    store->WaitForWriter();
    EXPECT_EQ(OnDisk("a"), "1");
}

TEST_F(SqlitePrefsTest, RowsThatDoNotMatchTheirTypeReadAsDefaultsAndStayOnDisk) {
    {
        RawDb raw(file());
        // The rows miss their type in different ways: 1099511627776 is 2^40 and does not fit a
        // 32-bit int, and "bool" is not a type the store reads. The whole float is the
        // counterexample: an integer 3 in a float row is readable as 3.0.
        ASSERT_TRUE(
            raw.Exec("CREATE TABLE prefs(key TEXT PRIMARY KEY, type TEXT NOT NULL, value);"
                     "INSERT INTO prefs VALUES('text as int', 'int', 'lots');"
                     "INSERT INTO prefs VALUES('too big', 'int', 1099511627776);"
                     "INSERT INTO prefs VALUES('blob string', 'string', x'00ff');"
                     "INSERT INTO prefs VALUES('odd type', 'bool', 1);"
                     "INSERT INTO prefs VALUES('word float', 'float', 'fast');"
                     "INSERT INTO prefs VALUES('whole float', 'float', 3);"
                     "INSERT INTO prefs VALUES('good', 'int', 7);"))
            << raw.error();
    }
    auto store = Open();
    EXPECT_TRUE(store->movedAside().empty());
    for (const char* key : {"text as int", "too big", "blob string", "odd type", "word float"}) {
        SCOPED_TRACE(key);
        // An unreadable row still counts as present, though each getter falls back to its default.
        EXPECT_TRUE(store->HasKey(key));
        EXPECT_EQ(store->GetInt(key, -1), -1);
        EXPECT_EQ(store->GetFloat(key, -1.0f), -1.0f);
        EXPECT_EQ(store->GetString(key, "d"), "d");
        // Three getters have asked for the key by now, yet it is logged once. The quotes in the
        // search text keep it to this exact key.
        EXPECT_EQ(log_.Count(std::string("\"") + key + "\" cannot be read"), 1) << log_.All();
    }
    EXPECT_EQ(store->GetFloat("whole float", 0), 3.0f);
    EXPECT_EQ(store->GetInt("good", 0), 7);
    EXPECT_EQ(log_.Count("5 stored value(s) do not match"), 1) << log_.All();

    store->SetInt("text as int", 5);  // the game's own write repairs the row
    // Closing writes the repaired row, so the raw connection below sees the final file.
    store.reset();
    RawDb raw(file());
    EXPECT_EQ(raw.One("SELECT value FROM prefs WHERE key = 'text as int'"), "5");
    // Compared as hex because the blob holds a zero byte and is not text; x'00ff' must come back
    // byte for byte.
    EXPECT_EQ(raw.One("SELECT hex(value) FROM prefs WHERE key = 'blob string'"), "00FF");
    EXPECT_EQ(raw.One("SELECT type FROM prefs WHERE key = 'odd type'"), "bool");
}

TEST_F(SqlitePrefsTest, AFreshStartEmptiesTheStore) {
    auto store = Open();
    store->SetInt("coins", 99);
    // The first store has to be closed before the next Open, which would otherwise be refused as a
    // second game.
    store.reset();
    SqlitePrefsOptions fresh;
    fresh.fresh = true;
    store = Open(fresh);
    EXPECT_FALSE(store->HasKey("coins"));
    // Read with no commit or wait in between: the rows are gone from the file by the time Open
    // returns.
    EXPECT_EQ(OnDisk("coins"), "");
}

TEST_F(SqlitePrefsTest, AFolderThatRefusesTheFileIsAClearError) {
    test::WriteFile(folder_ / "plain-file", "x");
    // A path below a regular file can never be created, whatever rights the user running the tests
    // has.
    std::filesystem::path inside = folder_ / "plain-file" / "prefs.sqlite3";
    std::string error;
    EXPECT_FALSE(SqlitePrefs::Open(inside, {}, &error));
    EXPECT_NE(error.find(inside.string()), std::string::npos) << error;
}

TEST_F(SqlitePrefsTest, ASecondGameOnTheFolderIsRefusedAndToldWhichOneRuns) {
    auto first = Open();
    std::string error;
    EXPECT_FALSE(SqlitePrefs::Open(file(), {}, &error));
    // Both stores live in this process, so the process named as the holder is the test itself.
    EXPECT_NE(error.find("in use by another game (process " + std::to_string(getpid())),
              std::string::npos)
        << error;
    SqlitePrefsOptions fresh;
    fresh.fresh = true;
    // A fresh start would wipe the store, so the refusal must come before anything is deleted; the
    // check of coins further down depends on that.
    EXPECT_FALSE(SqlitePrefs::Open(file(), fresh, &error));
    first->SetInt("coins", 7);
    first.reset();
    EXPECT_EQ(OnDisk("coins"), "7") << "the refused fresh start wiped nothing";
    EXPECT_TRUE(Open()) << "the lock goes with the game that held it";
}

TEST_F(SqlitePrefsTest, AFileHeldByAnotherProgramAtLaunchIsWaitedFor) {
    {
        auto store = Open();
        store->SetInt("coins", 7);
    }
    RawDb other(file());
    // The sqlite3 shell or a backup tool mid-way: exclusive, for a moment.
    ASSERT_TRUE(other.Exec("PRAGMA journal_mode=DELETE"));
    ASSERT_TRUE(other.Exec("BEGIN EXCLUSIVE"));
    ASSERT_TRUE(other.Exec("UPDATE prefs SET value = 8 WHERE key = 'coins'"));
    // The lock is dropped from another thread because Open blocks this one while it waits.
    std::thread release([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        other.Exec("COMMIT");
    });
    auto store = Open();
    // Joined before the ASSERT: a failed ASSERT returns at once, and destroying a thread that was
    // not joined ends the process.
    release.join();
    ASSERT_TRUE(store);
    // 8 and not 7: the value was read after the other program's commit, not around it.
    EXPECT_EQ(store->GetInt("coins", 0), 8);
}

TEST_F(SqlitePrefsTest, AWriteThatFailsIsShownRetriedEveryFrameAndResumes) {
    auto store = Open();
    store->SetInt("coins", 1);
    store->CommitFrame();
    store->WaitForWriter();
    ASSERT_TRUE(store->AllSaved());
    {
        // The limit is in force until the end of this block; the checks after it run with writing
        // possible again.
        FileSizeLimit full(1);
        store->SetInt("coins", 2);
        for (int frame = 0; frame < 100; ++frame) {
            store->CommitFrame();
            // Lets each frame's attempt fail before the next begins, so 100 frames give exactly
            // 100 failures.
            store->WaitForWriter();
        }
        EXPECT_FALSE(store->AllSaved());
        EXPECT_NE(store->SaveProblem().find("cannot write " + file().string()), std::string::npos)
            << store->SaveProblem();
        EXPECT_EQ(store->failedWriteCount(), 100) << "every frame tries again";
        EXPECT_EQ(store->GetInt("coins", 0), 2) << "the game goes on with its values";
        // Sync cannot write either, and it must not leave the store claiming that all is saved.
        store->Sync();
        EXPECT_FALSE(store->AllSaved());
    }
    EXPECT_EQ(log_.Count("saving is retried"), 1) << log_.All();
    EXPECT_EQ(OnDisk("coins"), "1");
    // Only gems changes after the failures; coins = 2 has to come from the changes still held
    // since the failed frames.
    store->SetInt("gems", 3);
    store->CommitFrame();
    store->WaitForWriter();
    EXPECT_TRUE(store->AllSaved());
    EXPECT_EQ(store->SaveProblem(), "");
    EXPECT_EQ(OnDisk("coins"), "2");
    EXPECT_EQ(OnDisk("gems"), "3");
    EXPECT_EQ(log_.Count("works again"), 1) << log_.All();
}

TEST_F(SqlitePrefsTest, AStoreThatCannotBeWrittenAtLaunchSaysSoNotCannotRead) {
    struct Case {
        const char* what;
        bool existing;
    };
    for (const Case& c : {Case{"new store", false}, Case{"existing store", true}}) {
        SCOPED_TRACE(c.what);
        // Each case starts from an empty folder, so the new store finds no file from a pass before
        // it.
        std::filesystem::remove_all(folder_.path());
        std::filesystem::create_directories(folder_.path());
        // The store is a temporary: it closes at the end of the statement, which saves the value
        // and releases the file before the limited Open.
        if (c.existing) Open()->SetInt("coins", 7);
        std::string error;
        {
            FileSizeLimit full(1);
            EXPECT_FALSE(SqlitePrefs::Open(file(), {}, &error));
        }
        EXPECT_NE(error.find("cannot write"), std::string::npos) << error;
        EXPECT_EQ(error.find("cannot read"), std::string::npos) << error;
        if (c.existing) {
            EXPECT_EQ(OnDisk("coins"), "7");
        }
    }
}

// Commits written by the store's thread end in the file the frame commits would have made:
// the same random frames of writes, deletes and clearings go to a store of each kind, and after
// every few frames (and at the end) both files hold the same rows. Frames that change nothing
// commit nothing either way.
TEST_F(SqlitePrefsTest, BackgroundCommitsWriteWhatFrameCommitsWrite) {
    test::TempFolder otherFolder;
    SqlitePrefsOptions background;
    background.backgroundCommits = true;
    auto async = Open(background);
    SqlitePrefsOptions eachFrame;
    eachFrame.backgroundCommits = false;
    std::string error;
    auto inFrame = SqlitePrefs::Open(otherFolder / "prefs.sqlite3", eachFrame, &error);
    ASSERT_TRUE(inFrame) << error;
    auto rows = [](const std::filesystem::path& f) {
        RawDb raw(f);
        return raw.Query("SELECT key, type, value FROM prefs ORDER BY key");
    };
    // A fixed seed repeats the same frames in every run, so a failure can be reproduced.
    std::mt19937 random(17);
    for (int frame = 0; frame < 400; ++frame) {
        int changes = int(random() % 4);  // some frames change nothing
        for (int c = 0; c < changes; ++c) {
            // Twelve keys and five values make repeats common, so many writes store what is
            // already there and must not count as changes.
            const std::string key = fmt::format("k{}", random() % 12);
            // Out of 20 draws, 0 wipes the store, 1 to 4 delete a key, 5 to 9 set a text and 10 to
            // 19 set an int. The draws are made once, before the loop over the stores, so both get
            // the same change.
            unsigned what = random() % 20;
            int value = int(random() % 5);
            for (SqlitePrefs* store : {async.get(), inFrame.get()}) {
                if (what == 0) {
                    store->DeleteAll();
                } else if (what < 5) {
                    store->DeleteKey(key);
                } else if (what < 10) {
                    store->SetString(key, std::string(size_t(value) * 7, 'x'));
                } else {
                    store->SetInt(key, value);
                }
            }
        }
        async->CommitFrame();
        inFrame->CommitFrame();
        if (frame % 50 == 49) {
            // Only the background store needs to catch up; the other one has written its frame
            // when CommitFrame returns.
            async->Sync();
            ASSERT_EQ(rows(file()), rows(otherFolder / "prefs.sqlite3")) << "frame " << frame;
        }
    }
    async->Sync();
    EXPECT_EQ(rows(file()), rows(otherFolder / "prefs.sqlite3"));
    // Frames that come while one is being written go together.
    EXPECT_LE(async->commitCount(), inFrame->commitCount());
    EXPECT_GT(async->commitCount(), 0);
    long long commits = async->commitCount();
    // These frames change nothing, so the count taken above has to stand still.
    for (int frame = 0; frame < 20; ++frame)
        async->CommitFrame();
    async->Sync();
    EXPECT_EQ(async->commitCount(), commits);
    EXPECT_TRUE(async->AllSaved());
}

// A background write that fails is shown and retried, and the values reach the file once
// writing works again.
TEST_F(SqlitePrefsTest, AFailedBackgroundCommitIsShownAndRetried) {
    SqlitePrefsOptions background;
    background.backgroundCommits = true;
    auto store = Open(background);
    store->SetInt("coins", 1);
    // Sync commits by itself; no frame has to end first.
    store->Sync();
    ASSERT_EQ(OnDisk("coins"), "1");
    {
        FileSizeLimit full(1);
        store->SetInt("coins", 2);
        // The frames do not wait for the writer, so how many attempts they cause depends on
        // timing. Hence at least 3 failures are asked for and not an exact number, with 5000
        // frames as the upper bound.
        for (int frame = 0; frame < 5000 && store->failedWriteCount() < 3; ++frame) {
            store->CommitFrame();
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        EXPECT_GE(store->failedWriteCount(), 3) << "later frames try again";
        EXPECT_FALSE(store->AllSaved());
        EXPECT_NE(store->SaveProblem().find("cannot write " + file().string()), std::string::npos)
            << store->SaveProblem();
        EXPECT_EQ(store->GetInt("coins", 0), 2);
        store->Sync();
        EXPECT_FALSE(store->AllSaved());
    }
    EXPECT_EQ(OnDisk("coins"), "1");
    store->SetInt("gems", 3);
    store->Sync();
    EXPECT_TRUE(store->AllSaved());
    EXPECT_EQ(OnDisk("coins"), "2");
    EXPECT_EQ(OnDisk("gems"), "3");
    EXPECT_EQ(log_.Count("works again"), 1) << log_.All();
}

}  // namespace
}  // namespace sy
