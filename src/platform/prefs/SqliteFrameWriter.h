#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>

#include "platform/prefs/SqliteConnection.h"
#include "platform/prefs/SqliteFrameChanges.h"
#include "platform/prefs/SqliteStatement.h"

namespace sy {

class WalCheckpointer;

// Writes the store's frames into its file on a thread of its own, so that a frame's commit on
// the game thread only hands its changes over. Each attempt writes everything handed over so
// far as one transaction, frames in order: a kill at any moment leaves the file at the end of
// some frame, never part of one. An attempt that finds the write lock taken (another process,
// or a checkpoint running) or that fails keeps the changes for the next attempt; the game asks
// for one every frame while any are left.
//
// Waking a sleeping thread costs the waker a system call, more than the hand-over itself. So
// while frames keep coming the thread is not woken: it looks for work every kPoll by itself,
// and only after kIdleBeforeSleep without any does it sleep until woken.
class SqliteFrameWriter {
  public:
    SqliteFrameWriter(SqliteConnection& db, std::filesystem::path file);
    ~SqliteFrameWriter();  // stops the thread; Flush first to keep what is left
    SqliteFrameWriter(const SqliteFrameWriter&) = delete;
    SqliteFrameWriter& operator=(const SqliteFrameWriter&) = delete;

    bool Prepare(std::string* error);
    // On the calling thread, before Start: the store's first write at open.
    bool WriteNow(const SqliteFrameChanges& changes);
    // `threaded`: from here on the connection belongs to the writer's thread. Otherwise every
    // attempt is made at once on the calling thread (the frame writes its own transaction).
    void Start(WalCheckpointer* checkpointer, bool threaded);
    bool started() const { return started_; }

    // Takes over a frame's changes (leaving `frame` empty) and asks for an attempt.
    void Hand(SqliteFrameChanges& frame);
    // Asks for another attempt at what the last one left (cheap: nothing waits for it).
    void Retry();
    // Returns once what was handed over has been tried, waiting for the write lock if need be.
    void Flush();
    // Returns once what was handed over has been tried once (without waiting for the lock).
    void WaitForAttempts();

    // Changes handed over and not yet in the file.
    bool hasBacklog() const { return backlog_.load(std::memory_order_acquire); }
    // The last attempt left its changes (lock taken, write failed): worth another.
    bool stalled() const { return stalled_.load(std::memory_order_acquire); }
    long long transactionCount() const { return transactions_.load(std::memory_order_relaxed); }
    long long deferredCount() const { return deferred_.load(std::memory_order_relaxed); }
    long long failedCount() const { return failed_.load(std::memory_order_relaxed); }
    bool failing() const { return failing_.load(std::memory_order_acquire); }
    std::string problem() const;

    static constexpr std::chrono::microseconds kPoll{1000};
    static constexpr std::chrono::milliseconds kIdleBeforeSleep{50};

  private:
    // Called with the lock held: wakes the thread only if it sleeps until woken.
    void WakeIfAsleep();
    void Run();
    // An attempt on the calling thread (no writer thread).
    void AttemptHere(bool mayWait);
    // `mayWait`: for another process's lock too (else only for a running checkpoint, and
    // only on the writer's thread).
    bool Write(const SqliteFrameChanges& changes, bool mayWait);
    bool WriteChanges(const SqliteFrameChanges& changes);
    void ReportFailure(const std::string& what);
    void NoteFailed(const std::string& what);
    void NoteSucceeded();

    SqliteConnection& db_;
    std::filesystem::path file_;
    WalCheckpointer* checkpointer_ = nullptr;
    SqliteStatement begin_, commit_, rollback_, upsert_, erase_, eraseAll_;
    SqliteFrameChanges work_;  // the thread's: taken and not yet written
    int busyAttempts_ = 0;     // thread only
    bool failureLogged_ = false;
    bool started_ = false;
    bool threaded_ = false;

    mutable std::mutex mutex_;  // guards the fields below
    std::condition_variable wake_;
    std::condition_variable done_;
    SqliteFrameChanges inbox_;  // handed over, not yet taken
    long long requested_ = 0;
    long long attempted_ = 0;
    long long flushWanted_ = 0;
    std::string problem_;
    bool stop_ = false;
    bool asleep_ = false;  // waiting until woken, not polling

    std::atomic<bool> backlog_{false};
    std::atomic<bool> stalled_{false};
    std::atomic<bool> failing_{false};
    std::atomic<long long> transactions_{0};
    std::atomic<long long> deferred_{0};
    std::atomic<long long> failed_{0};
    std::thread thread_;
};

}  // namespace sy
