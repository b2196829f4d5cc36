/*
 * Carries frames of changes into the prefs table, one transaction an attempt. Hand puts a frame in
 * inbox_, Run moves it to work_ and calls Write, and work_ is cleared only once the commit
 * succeeded. requested_ counts what was asked for and attempted_ how far the thread has got, so a
 * caller waits by comparing its ticket with attempted_. Prepare comes first, then an optional
 * WriteNow, then Start. Without a thread the same Write runs inside Hand, Retry and Flush, and the
 * two counters stay unused.
 */
#include "platform/prefs/SqliteFrameWriter.h"

#include <sqlite3.h>

#include "platform/log/Log.h"
#include "platform/prefs/WalCheckpointer.h"

namespace sy {
namespace {

// Long enough for another process's commit; only quit, focus loss and shutdown wait at all.
constexpr int kWaitForLockMs = 2000;
// Ten seconds of frames finding the file locked: another process is holding on to it.
constexpr int kBusyAttemptsBeforeWarning = 600;

}  // namespace

SqliteFrameWriter::SqliteFrameWriter(SqliteConnection& db, std::filesystem::path file)
    : db_(db), file_(std::move(file)) {}

SqliteFrameWriter::~SqliteFrameWriter() {
    if (!thread_.joinable()) return;
    {
        // Set under the lock, so that the thread cannot check its condition, miss the flag and
        // sleep on. A request still open gets one more attempt before Run ends.
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    thread_.join();
}

bool SqliteFrameWriter::Prepare(std::string* error) {
    sqlite3* db = db_.get();
    // The prefs table must exist by now, since SQLite compiles the statements against it. The
    // upsert replaces type and value together, so a key may go from int to string.
    return begin_.Prepare(db, "BEGIN IMMEDIATE", error) && commit_.Prepare(db, "COMMIT", error) &&
           rollback_.Prepare(db, "ROLLBACK", error) &&
           upsert_.Prepare(db,
                           "INSERT INTO prefs(key, type, value) VALUES(?1, ?2, ?3) "
                           "ON CONFLICT(key) DO UPDATE SET type = excluded.type, "
                           "value = excluded.value",
                           error) &&
           erase_.Prepare(db, "DELETE FROM prefs WHERE key = ?1", error) &&
           eraseAll_.Prepare(db, "DELETE FROM prefs", error);
}

bool SqliteFrameWriter::WriteNow(const SqliteFrameChanges& changes) {
    return Write(changes, true);
}

void SqliteFrameWriter::Start(WalCheckpointer* checkpointer, bool threaded) {
    // Set before the thread exists, so that it can read these fields without a lock.
    checkpointer_ = checkpointer;
    started_ = true;
    threaded_ = threaded;
    if (threaded_) thread_ = std::thread([this] { Run(); });
}

void SqliteFrameWriter::AttemptHere(bool mayWait) {
    if (!work_.empty() && Write(work_, mayWait)) work_.Clear();
    stalled_.store(!work_.empty(), std::memory_order_release);
    backlog_.store(!work_.empty(), std::memory_order_release);
}

void SqliteFrameWriter::Hand(SqliteFrameChanges& frame) {
    if (!threaded_) {
        work_.Append(frame);
        frame.Clear();
        AttemptHere(false);
        return;
    }
    {
        std::lock_guard lock(mutex_);
        if (inbox_.empty()) {
            // The writer cleared inbox_ but kept its slots, so the swap gives the caller storage
            // for its next frame.
            std::swap(inbox_, frame);  // the usual case: the writer took the last frame already
        } else {
            inbox_.Append(frame);
        }
        ++requested_;
        backlog_.store(true, std::memory_order_release);
        WakeIfAsleep();
    }
    frame.Clear();
}

void SqliteFrameWriter::Retry() {
    if (!threaded_) return AttemptHere(false);
    std::lock_guard lock(mutex_);
    ++requested_;
    WakeIfAsleep();
}

void SqliteFrameWriter::WakeIfAsleep() {
    if (asleep_) wake_.notify_one();
}

void SqliteFrameWriter::Flush() {
    if (!threaded_) return AttemptHere(true);
    std::unique_lock lock(mutex_);
    // With attempted_ 4 and requested_ 6 the ticket is 7. Run then sees 7 > 4 and waits for the
    // write lock; afterwards attempted_ is 7 and later frames no longer wait. A failed write moves
    // attempted_ too, so a full disk cannot hold the caller here.
    long long ticket = ++requested_;
    flushWanted_ = ticket;
    wake_.notify_one();
    done_.wait(lock, [&] { return attempted_ >= ticket; });
}

void SqliteFrameWriter::WaitForAttempts() {
    if (!threaded_) return;
    std::unique_lock lock(mutex_);
    long long ticket = requested_;
    wake_.notify_one();
    done_.wait(lock, [&] { return attempted_ >= ticket; });
}

std::string SqliteFrameWriter::problem() const {
    std::lock_guard lock(mutex_);
    return problem_;
}

void SqliteFrameWriter::Run() {
    std::unique_lock lock(mutex_);
    auto asked = [this] { return stop_ || requested_ > attempted_; };
    auto idleSince = std::chrono::steady_clock::now();
    for (;;) {
        if (!wake_.wait_for(lock, kPoll, asked)) {
            if (std::chrono::steady_clock::now() - idleSince < kIdleBeforeSleep) continue;
            // Hand reads this flag under the same lock, and the wait below checks for work before
            // it blocks, so a frame handed over just before is not slept through.
            asleep_ = true;
            wake_.wait(lock, asked);
            asleep_ = false;
        }
        if (requested_ == attempted_) break;  // stopping, and nothing was asked for since
        long long serving = requested_;
        bool mayWait = flushWanted_ > attempted_;
        if (work_.empty()) {
            std::swap(work_, inbox_);
        } else {
            work_.Append(inbox_);  // after an attempt that left its changes: in order
        }
        inbox_.Clear();
        // The disk work runs unlocked, so that Hand need not wait for it; NoteFailed and
        // NoteSucceeded also take this mutex themselves. Requests that arrive meanwhile stay above
        // `serving`, and the next round takes them without a pause.
        lock.unlock();
        if (!work_.empty() && Write(work_, mayWait)) work_.Clear();
        lock.lock();
        attempted_ = serving;
        stalled_.store(!work_.empty(), std::memory_order_release);
        backlog_.store(!work_.empty() || !inbox_.empty(), std::memory_order_release);
        done_.notify_all();
        idleSince = std::chrono::steady_clock::now();
    }
}

bool SqliteFrameWriter::Write(const SqliteFrameChanges& changes, bool mayWait) {
    // Declared out here so that it is held through the commit and NoteCommit. WriteNow runs before
    // Start, when there is no checkpointer and so no turn to take.
    std::unique_lock<std::mutex> turn;
    if (checkpointer_) {
        // The checkpoint takes a few milliseconds: the writer's thread may wait for it, a
        // frame written on the game thread may not.
        bool waitForCheckpoint = mayWait || threaded_;
        turn = waitForCheckpoint ? checkpointer_->EnterCommit() : checkpointer_->TryEnterCommit();
        if (!turn.owns_lock()) {
            deferred_.fetch_add(1, std::memory_order_relaxed);  // a checkpoint is running
            return false;
        }
    }
    sqlite3_busy_timeout(db_.get(), mayWait ? kWaitForLockMs : 0);
    int rc = begin_.Run();
    if (rc != SQLITE_DONE) {
        // Busy: another process is writing; the changes go with the next attempt.
        bool busy = (rc & 0xff) == SQLITE_BUSY;
        // Extended codes keep the basic one in the low byte (517 & 0xff = 5, SQLITE_BUSY). A taken
        // lock is reported at the 600th attempt in a row that did not wait, or at once after one
        // that did; only other errors count as failures.
        if (!busy || mayWait || ++busyAttempts_ == kBusyAttemptsBeforeWarning)
            ReportFailure("starting the transaction");
        if (!busy) NoteFailed("starting the transaction");
        deferred_.fetch_add(1, std::memory_order_relaxed);
        return false;
    }
    busyAttempts_ = 0;
    if (!WriteChanges(changes) || commit_.Run() != SQLITE_DONE) {
        // Both calls read LastError, so they come before the rollback, which would replace it.
        ReportFailure("writing the frame's changes");
        NoteFailed("writing the frame's changes");
        rollback_.Run();
        return false;
    }
    transactions_.fetch_add(1, std::memory_order_relaxed);
    if (checkpointer_) checkpointer_->NoteCommit();
    failureLogged_ = false;
    NoteSucceeded();
    return true;
}

bool SqliteFrameWriter::WriteChanges(const SqliteFrameChanges& changes) {
    // The emptying shares its transaction with the changes after it, so a kill in between leaves
    // the old rows in place.
    if (changes.clearAll() && eraseAll_.Run() != SQLITE_DONE) return false;
    using Change = SqliteFrameChanges::Change;
    for (const Change& change : changes) {
        if (change.kind == Change::Erase) {
            erase_.BindText(1, change.key);
            if (erase_.Run() != SQLITE_DONE) return false;
            continue;
        }
        upsert_.BindText(1, change.key);
        switch (change.kind) {
            case Change::Int:
                upsert_.BindText(2, "int");
                upsert_.BindInt64(3, change.intValue);
                break;
            case Change::Float:
                upsert_.BindText(2, "float");
                upsert_.BindDouble(3, change.floatValue);
                break;
            default:
                upsert_.BindText(2, "string");
                upsert_.BindText(3, change.text);
        }
        if (upsert_.Run() != SQLITE_DONE) return false;
    }
    return true;
}

void SqliteFrameWriter::NoteFailed(const std::string& what) {
    failed_.fetch_add(1, std::memory_order_relaxed);
    std::string problem = "cannot write " + file_.string() + " (" + what + "): " + db_.LastError();
    std::lock_guard lock(mutex_);
    problem_ = std::move(problem);
    failing_.store(true, std::memory_order_release);
}

void SqliteFrameWriter::NoteSucceeded() {
    if (!failing_.load(std::memory_order_acquire)) return;
    {
        std::lock_guard lock(mutex_);
        problem_.clear();
        failing_.store(false, std::memory_order_release);
    }
    Log::Info("prefs: saving to {} works again; every kept value is on disk ({} failed attempts)",
              file_.string(), failedCount());
}

void SqliteFrameWriter::ReportFailure(const std::string& what) {
    // One log line for a run of failures: Write lowers the flag again after a commit.
    if (failureLogged_) return;
    failureLogged_ = true;
    // The values stay in memory and pending, so the next attempt tries again.
    Log::Error("prefs: {} in {} failed: {}; the values are kept and saving is retried", what,
               file_.string(), db_.LastError());
}

}  // namespace sy
