#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/prefs/FolderLock.h"
#include "platform/prefs/PrefsCache.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/prefs/SqliteConnection.h"
#include "platform/prefs/SqliteStatement.h"
#include "platform/prefs/WalCheckpointer.h"

namespace sy {

struct SqlitePrefsOptions {
    // Start from an empty store (the old rows are deleted in one transaction).
    bool fresh = false;
    // Journal syncs and checkpoints run on a background thread (see WalCheckpointer). Off,
    // SQLite checkpoints inside a commit whenever the journal passes 1000 pages; kept to compare.
    bool backgroundCheckpoints = true;
    WalCheckpointerSettings journal;
    // Frame commits are written by a thread of the store's own: a frame hands a copy of its
    // changes over and goes on; while one frame's changes are being written, later frames'
    // changes wait and go together as the next transaction. Off, each frame writes its own.
    bool backgroundCommits = false;
};

// The game's preference store in one SQLite file (see PrefsFile for its layout). Reads are
// served from memory after the load; writes are applied in memory at once and reach the file
// as one transaction per frame (CommitFrame), so that a crash or kill at any moment leaves the
// values of the last committed frame, never part of a frame. Commits are not synced one by one
// (synchronous NORMAL): the background thread syncs the journal at least every syncInterval,
// and Sync() does so at once.
class SqlitePrefs : public PrefsStore {
  public:
    // Opens or creates the store; a file that is not a store is moved aside (see PrefsFile).
    // Null with a message when no store can be had at `file`.
    static std::unique_ptr<SqlitePrefs> Open(const std::filesystem::path& file,
                                             const SqlitePrefsOptions& options, std::string* error);
    ~SqlitePrefs() override;

    bool HasKey(std::string_view key) const override;
    int GetInt(std::string_view key, int defaultValue) const override;
    float GetFloat(std::string_view key, float defaultValue) const override;
    std::string GetString(std::string_view key, std::string_view defaultValue) const override;
    std::string_view GetStringView(std::string_view key,
                                   std::string_view defaultValue) const override;
    void SetInt(std::string_view key, int value) override;
    void SetFloat(std::string_view key, float value) override;
    void SetString(std::string_view key, std::string_view value) override;
    void DeleteKey(std::string_view key) override;
    void DeleteAll() override;
    void ForEach(const Visitor& visit) const override { cache_.ForEach(visit); }

    // Writes this frame's changes as one transaction. Never waits: should another process
    // hold the file's write lock, the changes stay pending and go with the next frame's. With
    // background commits the transaction is written by the store's thread, and its outcome is
    // taken in (counted, logged, retried) by the next CommitFrame, Sync or the destructor.
    void CommitFrame() override;
    // Commits what is pending (waiting for the lock if need be), then syncs the journal, which
    // puts every commit onto the disk for good.
    void Sync() override;

    const std::filesystem::path& file() const { return file_; }
    // Where an unusable file found at open went; empty when none was.
    const std::filesystem::path& movedAside() const { return movedAside_; }
    long long commitCount() const { return commits_; }
    // Frame commits that found the lock taken and left their changes to the next frame.
    long long deferredCommitCount() const { return deferred_; }
    long long checkpointCount() const;
    long long syncCount() const;
    bool hasPendingChanges() const { return cache_.HasPending() || inFlight_; }

    // Saving state, for the player and the exit code. A write that fails (a full disk, a file
    // size limit) keeps the values pending, so every later frame retries them; the first
    // success after a failure puts everything on disk and is logged. Changes being written by
    // the background thread count as saved until that write is known to have failed.
    bool AllSaved() const override { return !writeFailing_ && !cache_.HasPending(); }
    std::string SaveProblem() const override { return writeFailing_ ? writeProblem_ : ""; }
    long long failedWriteCount() const { return failedWrites_; }

  private:
    SqlitePrefs(std::filesystem::path file, SqliteConnection db);
    bool PrepareStatements(std::string* error);
    bool WriteFirstFrame(std::string* error);
    bool StartJournal(const SqlitePrefsOptions& options, std::string* error);
    // A copy of the pending changes, the unit one transaction writes. Its rows are reused, so
    // a steady game copies into room it has.
    struct Row {
        std::string key;
        PrefsValue value;
        bool erase = false;
    };
    struct Batch {
        bool clearAll = false;
        std::vector<Row> rows;
        std::size_t count = 0;
    };
    enum class Result { Committed, TurnTaken, Busy, BeginFailed, WriteFailed };
    struct Outcome {
        Result result = Result::Committed;
        std::string dbError;
    };

    // Writes what is pending on this thread (after the background thread's write, if any).
    bool WritePending(bool mayWait);
    void Snapshot();
    // The connection's work only: safe on the background thread.
    Outcome WriteBatch(bool mayWait);
    bool WriteRows();
    // Counts, logs and remembers an outcome; true when it committed.
    bool NoteOutcome(const Outcome& outcome, bool mayWait);
    void WriterLoop();
    void StopWriter();
    // Takes in the background write's outcome once it is there (waiting for it if `wait`).
    void Collect(bool wait);
    void ReportFailure(const std::string& what, const std::string& dbError);
    void NoteWriteFailed(const std::string& what, const std::string& dbError);
    void NoteWriteSucceeded();

    std::optional<FolderLock> lock_;  // first in, last out: held while the file is open
    std::filesystem::path file_;
    std::filesystem::path movedAside_;
    SqliteConnection db_;
    PrefsCache cache_;
    SqliteStatement begin_, commit_, rollback_, upsert_, erase_, eraseAll_;
    std::unique_ptr<WalCheckpointer> checkpointer_;
    long long commits_ = 0;
    long long deferred_ = 0;
    int busyFrames_ = 0;
    bool failureLogged_ = false;
    bool writeFailing_ = false;
    std::string writeProblem_;
    long long failedWrites_ = 0;

    Batch batch_;
    // Background commits: `handedOver_` and `outcomeReady_` under `writerMutex_`; `inFlight_`
    // (handed over, outcome not yet taken in) is the game thread's own.
    std::thread writer_;
    std::mutex writerMutex_;
    std::condition_variable writerWake_, writerDone_;
    bool handedOver_ = false;
    bool outcomeReady_ = false;
    bool stopWriter_ = false;
    Outcome outcome_;
    bool inFlight_ = false;
};

}  // namespace sy
