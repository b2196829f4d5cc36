#pragma once

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/prefs/FolderLock.h"
#include "platform/prefs/PrefsCache.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/prefs/SqliteConnection.h"
#include "platform/prefs/SqliteFrameChanges.h"
#include "platform/prefs/SqliteFrameWriter.h"
#include "platform/prefs/WalCheckpointer.h"

namespace sy {

struct SqlitePrefsOptions {
    // Start from an empty store (the old rows are deleted in one transaction).
    bool fresh = false;
    // Journal syncs and checkpoints run on a background thread (see WalCheckpointer). Off,
    // SQLite checkpoints inside a commit whenever the journal passes 1000 pages; kept to compare.
    bool backgroundCheckpoints = true;
    WalCheckpointerSettings journal;
    // Frame commits are written by a thread of the store's own (see SqliteFrameWriter). Off,
    // each frame writes its own transaction on the game thread; kept to compare.
    bool backgroundCommits = true;
};

// The game's preference store in one SQLite file (see PrefsFile for its layout). Reads are
// served from memory after the load; writes are applied in memory at once and reach the file
// as one transaction per frame (CommitFrame hands them to the writer's thread, see
// SqliteFrameWriter), so that a crash or kill at any moment leaves the values of the last
// committed frame, never part of a frame. Commits are not synced one by one (synchronous
// NORMAL): the background thread syncs the journal at least every syncInterval, and Sync()
// does so at once.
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
    std::optional<std::uint64_t> changeCount() const override { return cache_.changes(); }
    void ForEach(const Visitor& visit) const override { cache_.ForEach(visit); }

    // Hands this frame's changes to the writer, which writes them as one transaction (with
    // those of earlier frames it could not write yet). Never waits: should another process
    // hold the file's write lock, the changes stay pending and go with a later frame's.
    void CommitFrame() override;
    // Writes what is pending (waiting for the lock if need be), then syncs the journal, which
    // puts every commit onto the disk for good.
    void Sync() override;
    // Returns once the writer has tried everything handed over so far (for tests and tools
    // that look at the file).
    void WaitForWriter() { writer_->WaitForAttempts(); }

    const std::filesystem::path& file() const { return file_; }
    // Where an unusable file found at open went; empty when none was.
    const std::filesystem::path& movedAside() const { return movedAside_; }
    // Frames that changed something and were handed to the writer.
    long long commitCount() const { return commits_; }
    // Transactions written (fewer than frames when the writer was held up).
    long long transactionCount() const { return writer_->transactionCount(); }
    // Writes that found the lock taken and left their changes to a later frame.
    long long deferredCommitCount() const { return writer_->deferredCount(); }
    long long checkpointCount() const;
    long long syncCount() const;
    bool hasPendingChanges() const { return cache_.HasPending() || writer_->hasBacklog(); }

    // Saving state, for the player and the exit code. A write that fails (a full disk, a file
    // size limit) keeps the values pending, so every later frame retries them; the first
    // success after a failure puts everything on disk and is logged. Changes the writer is at
    // count as saved until an attempt leaves them (a lock taken, a failure).
    bool AllSaved() const override {
        return !writer_->failing() && !writer_->stalled() && !cache_.HasPending();
    }
    std::string SaveProblem() const override { return writer_->problem(); }
    long long failedWriteCount() const { return writer_->failedCount(); }

  private:
    SqlitePrefs(std::filesystem::path file, SqliteConnection db);
    bool WriteFirstFrame(std::string* error);
    bool StartJournal(const SqlitePrefsOptions& options, std::string* error);
    // Moves the cache's pending changes into `frame_`.
    void TakePending();

    std::optional<FolderLock> lock_;  // first in, last out: held while the file is open
    std::filesystem::path file_;
    std::filesystem::path movedAside_;
    SqliteConnection db_;
    PrefsCache cache_;
    SqliteFrameChanges frame_;  // reused from frame to frame
    std::unique_ptr<WalCheckpointer> checkpointer_;
    std::unique_ptr<SqliteFrameWriter> writer_;  // after checkpointer_: stops before it
    long long commits_ = 0;
};

}  // namespace sy
