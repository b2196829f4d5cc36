#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "platform/prefs/SqliteConnection.h"

namespace sy {

// Keeps every disk sync off the game's frame commits, on a thread with its own connection:
//
// - Durability: every interval in which something was committed, the WAL is synced through a
//   file handle of this thread's own; committed frames are then on the disk for good.
// - Size: every so many commits the WAL is copied back into the database (a checkpoint), and
//   this thread then makes the first write into the emptied WAL itself, because the writer that
//   restarts a WAL must sync its header, and that writer must not be a frame commit.
//
// The checkpoint and that first write need the game's connection to stay out of the way for a
// few milliseconds, so the two share a commit lock. The store's writer thread waits for it; a
// frame written on the game thread only ever tries it: while a checkpoint holds or wants it,
// the frame's changes stay pending and go with the next frame. The WAL sync takes no lock.
struct WalCheckpointerSettings {
    std::chrono::milliseconds syncInterval{250};  // [Limit: <= 1 s] the age bound of a commit
    long long commitsPerCheckpoint = 1000;        // [Limit: >= 1] the WAL's size bound
};

class WalCheckpointer {
  public:
    // Null (with a message) when the second connection cannot be opened.
    static std::unique_ptr<WalCheckpointer> Start(const std::filesystem::path& file,
                                                  const WalCheckpointerSettings& settings,
                                                  std::string* error);
    ~WalCheckpointer();
    WalCheckpointer(const WalCheckpointer&) = delete;
    WalCheckpointer& operator=(const WalCheckpointer&) = delete;

    // Owns the lock, or is empty when a checkpoint is running or about to.
    std::unique_lock<std::mutex> TryEnterCommit();
    // Waits for a running checkpoint (quit, focus loss, shutdown).
    std::unique_lock<std::mutex> EnterCommit();
    // Called after each commit, while still holding the lock.
    void NoteCommit() { commits_.fetch_add(1, std::memory_order_relaxed); }

    // Syncs what was committed so far (and checkpoints if one is due); returns when done.
    void SyncNow();
    long long syncCount() const;
    long long checkpointCount() const;

  private:
    WalCheckpointer(SqliteConnection db, std::filesystem::path wal,
                    const WalCheckpointerSettings& settings);
    void Run();
    void Cycle();
    void SyncJournal();
    void CheckpointAndRestart();
    bool Checkpoint();
    void WriteFirstFrame();
    void ReportOnce(const std::string& what);

    SqliteConnection db_;  // used by the thread only
    std::filesystem::path wal_;
    WalCheckpointerSettings settings_;
    std::mutex commitLock_;
    std::atomic<bool> wanted_{false};
    std::atomic<long long> commits_{0};
    long long commitsSynced_ = 0;        // thread only
    long long commitsCheckpointed_ = 0;  // thread only
    int walFd_ = -1;                     // thread only
    bool failureLogged_ = false;         // thread only

    mutable std::mutex mutex_;  // guards the fields below
    std::condition_variable wake_;
    std::condition_variable done_;
    long long requested_ = 0;
    long long completed_ = 0;
    long long syncs_ = 0;
    long long checkpoints_ = 0;
    bool stop_ = false;
    std::thread thread_;
};

}  // namespace sy
