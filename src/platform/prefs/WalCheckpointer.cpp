/*
 * Runs a loop on a background thread that wakes every syncInterval or on a SyncNow request, syncs
 * the WAL if commits were noted since the last cycle, and checkpoints once enough have gathered.
 * commitLock_ keeps commits and checkpoints apart, while mutex_ guards the requests, counters and
 * stop flag. A committer takes the first through TryEnterCommit or EnterCommit and calls
 * NoteCommit, without which a cycle sees nothing to do.
 */
#include "platform/prefs/WalCheckpointer.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include "platform/log/Log.h"

namespace sy {

std::unique_ptr<WalCheckpointer> WalCheckpointer::Start(const std::filesystem::path& file,
                                                        const WalCheckpointerSettings& settings,
                                                        std::string* error) {
    std::optional<SqliteConnection> db = SqliteConnection::Open(file, false, error);
    if (!db) return nullptr;
    // This connection's own commits (the first frame) must not checkpoint by themselves either.
    if (db->Exec("PRAGMA synchronous=NORMAL; PRAGMA wal_autocheckpoint=0", error) != SQLITE_OK)
        return nullptr;
    // WriteFirstFrame may find another connection writing and then waits up to 2 seconds; a
    // passive checkpoint does not use this timeout.
    sqlite3_busy_timeout(db->get(), 2000);
    std::filesystem::path wal = file.string() + "-wal";
    return std::unique_ptr<WalCheckpointer>(new WalCheckpointer(std::move(*db), wal, settings));
}

// The thread starts inside the initializer list, so thread_ must stay the last member: Run uses
// the others at once.
WalCheckpointer::WalCheckpointer(SqliteConnection db, std::filesystem::path wal,
                                 const WalCheckpointerSettings& settings)
    : db_(std::move(db)), wal_(std::move(wal)), settings_(settings), thread_([this] { Run(); }) {}

WalCheckpointer::~WalCheckpointer() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    thread_.join();
    if (walFd_ >= 0) ::close(walFd_);
}

std::unique_lock<std::mutex> WalCheckpointer::TryEnterCommit() {
    // Without this check a game committing back to back could starve the checkpoint.
    if (wanted_.load(std::memory_order_acquire)) return {};
    return std::unique_lock(commitLock_, std::try_to_lock);
}

std::unique_lock<std::mutex> WalCheckpointer::EnterCommit() {
    return std::unique_lock(commitLock_);
}

void WalCheckpointer::Run() {
    std::unique_lock lock(mutex_);
    while (!stop_) {
        wake_.wait_for(lock, settings_.syncInterval,
                       [this] { return stop_ || requested_ > completed_; });
        if (stop_) break;
        // Taken before the cycle: if it is 3 and a SyncNow draws ticket 4 meanwhile, completed_
        // becomes 3 and the next wait returns at once to serve 4.
        long long serving = requested_;
        lock.unlock();
        Cycle();
        lock.lock();
        completed_ = serving;
        done_.notify_all();
    }
    done_.notify_all();
}

void WalCheckpointer::Cycle() {
    // Read before the sync, so a commit that lands during it counts as new in the next cycle.
    long long commits = commits_.load(std::memory_order_relaxed);
    if (commits == commitsSynced_) return;  // an idle game costs no disk work
    SyncJournal();
    commitsSynced_ = commits;
    // With 1000 commits per checkpoint and the last one at 2000, a cycle that sees 2999 only
    // syncs, and one that sees 3040 checkpoints and counts on from there.
    if (commits - commitsCheckpointed_ < settings_.commitsPerCheckpoint) return;
    CheckpointAndRestart();
    commitsCheckpointed_ = commits;
}

// fdatasync works on any handle of the file: the frames the game's connection wrote are flushed.
void WalCheckpointer::SyncJournal() {
    if (walFd_ < 0) walFd_ = ::open(wal_.c_str(), O_RDONLY | O_CLOEXEC);
    if (walFd_ < 0 || ::fdatasync(walFd_) != 0) {
        ReportOnce("syncing " + wal_.string() + " failed");
        return;
    }
    std::lock_guard lock(mutex_);
    ++syncs_;
}

void WalCheckpointer::CheckpointAndRestart() {
    // Raised before waiting, so that TryEnterCommit backs off; once the lock is held, its try_lock
    // fails by itself and the flag can drop.
    wanted_.store(true, std::memory_order_release);
    std::lock_guard commit(commitLock_);
    wanted_.store(false, std::memory_order_release);
    if (Checkpoint()) WriteFirstFrame();
    std::lock_guard lock(mutex_);
    ++checkpoints_;
}

// True when every frame of the WAL is now in the database, so the next write restarts the WAL.
bool WalCheckpointer::Checkpoint() {
    int logFrames = 0, copied = 0;
    int rc = sqlite3_wal_checkpoint_v2(db_.get(), nullptr, SQLITE_CHECKPOINT_PASSIVE, &logFrames,
                                       &copied);
    // A passive checkpoint does not wait for readers: with 40 frames in the log and 25 copied the
    // WAL cannot restart yet, so no first frame is written.
    if (rc == SQLITE_OK) return logFrames > 0 && copied == logFrames;
    // The low byte is the primary code, so extended busy codes also count as busy and are left to
    // a later checkpoint unlogged.
    if ((rc & 0xff) != SQLITE_BUSY) ReportOnce("a checkpoint failed: " + db_.LastError());
    return false;
}

// The smallest real write: the header's user_version set to the value it has.
void WalCheckpointer::WriteFirstFrame() {
    std::string error;
    std::optional<std::string> version = db_.QueryText("PRAGMA user_version", &error);
    std::string sql = "PRAGMA user_version=" + version.value_or("0");
    if (!version || db_.Exec(sql.c_str(), &error) != SQLITE_OK)
        ReportOnce("restarting the journal failed: " + error);
}

void WalCheckpointer::ReportOnce(const std::string& what) {
    if (failureLogged_) return;
    failureLogged_ = true;
    Log::Warn("prefs: {}; commits stay safe in the journal", what);
}

// Must not be called while holding the commit lock: the cycle it waits for may need that lock for
// a checkpoint.
void WalCheckpointer::SyncNow() {
    std::unique_lock lock(mutex_);
    long long ticket = ++requested_;
    wake_.notify_all();
    done_.wait(lock, [&] { return completed_ >= ticket || stop_; });
}

long long WalCheckpointer::syncCount() const {
    std::lock_guard lock(mutex_);
    return syncs_;
}

long long WalCheckpointer::checkpointCount() const {
    std::lock_guard lock(mutex_);
    return checkpoints_;
}

}  // namespace sy
