#include "platform/prefs/SqlitePrefs.h"

#include <sqlite3.h>

#include "platform/log/Log.h"
#include "platform/prefs/PrefsFile.h"
#include "platform/prefs/WalCheckpointer.h"

namespace sy {
namespace {

// Long enough for another process's commit; only quit, focus loss and shutdown wait at all.
constexpr int kWaitForLockMs = 2000;
// Ten seconds of frames finding the file locked: another process is holding on to it.
constexpr int kBusyFramesBeforeWarning = 600;

}  // namespace

std::unique_ptr<SqlitePrefs> SqlitePrefs::Open(const std::filesystem::path& file,
                                               const SqlitePrefsOptions& options,
                                               std::string* error) {
    std::string message;
    // Before the file is touched: a second game must neither read nor move aside the first's.
    auto fail = [&](const std::string& why) {
        if (error) *error = "the preference store " + file.string() + " cannot be used: " + why;
        return nullptr;
    };
    std::optional<FolderLock> lock = FolderLock::Acquire(file.parent_path(), &message);
    if (!lock) return fail(message);
    std::optional<PrefsFile::Opened> opened = PrefsFile::Open(file, &message);
    if (!opened) return fail(message);
    std::unique_ptr<SqlitePrefs> store(new SqlitePrefs(file, std::move(opened->db)));
    store->lock_ = std::move(lock);
    store->movedAside_ = opened->movedAside;
    if (!store->PrepareStatements(&message)) return fail(message);
    if (!PrefsFile::LoadRows(store->db_, store->cache_, &message)) return fail(message);
    if (options.fresh) store->DeleteAll();
    if (!store->StartJournal(options, &message)) return fail(message);
    if (options.backgroundCommits)
        store->writer_ = std::thread([s = store.get()] { s->WriterLoop(); });
    return store;
}

SqlitePrefs::SqlitePrefs(std::filesystem::path file, SqliteConnection db)
    : file_(std::move(file)), db_(std::move(db)) {}

SqlitePrefs::~SqlitePrefs() {
    StopWriter();
    if (cache_.HasPending() && WritePending(true)) cache_.MarkCommitted();
    checkpointer_.reset();
    // The last connection to close checkpoints the rest and removes the journal.
}

bool SqlitePrefs::PrepareStatements(std::string* error) {
    sqlite3* db = db_.get();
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

// A write at start-up: a new or emptied WAL syncs its header on its first write, and that
// first write must not be a frame's commit. It also commits the fresh start's deletion.
bool SqlitePrefs::WriteFirstFrame(std::string* error) {
    sqlite3_busy_timeout(db_.get(), kWaitForLockMs);
    std::optional<std::string> version = db_.QueryText("PRAGMA user_version", error);
    if (!version) return false;
    std::string sql = "BEGIN IMMEDIATE; PRAGMA user_version=" + *version + "; COMMIT";
    if (int rc = db_.Exec(sql.c_str(), error); rc != SQLITE_OK) {
        db_.Exec("ROLLBACK");
        *error = PrefsFile::Describe(rc, file_) + ": " + *error;
        return false;
    }
    if (cache_.HasPending() && !WritePending(true)) {
        *error = "cannot write " + file_.string() + ": clearing the store failed: " +
                 db_.LastError();
        return false;
    }
    cache_.MarkCommitted();
    return true;
}

bool SqlitePrefs::StartJournal(const SqlitePrefsOptions& options, std::string* error) {
    if (!WriteFirstFrame(error)) return false;
    // Without a WAL (a file system that refused it) SQLite syncs its own commits.
    if (!options.backgroundCheckpoints || db_.QueryText("PRAGMA journal_mode") != "wal")
        return true;
    // Commits must never checkpoint themselves; the background connection does it.
    if (db_.Exec("PRAGMA wal_autocheckpoint=0", error) != SQLITE_OK) return false;
    checkpointer_ = WalCheckpointer::Start(file_, options.journal, error);
    return checkpointer_ != nullptr;
}

bool SqlitePrefs::HasKey(std::string_view key) const {
    return cache_.Has(key);
}

int SqlitePrefs::GetInt(std::string_view key, int defaultValue) const {
    return cache_.GetInt(key, defaultValue);
}

float SqlitePrefs::GetFloat(std::string_view key, float defaultValue) const {
    return cache_.GetFloat(key, defaultValue);
}

std::string SqlitePrefs::GetString(std::string_view key, std::string_view defaultValue) const {
    return std::string(cache_.GetString(key, defaultValue));
}

std::string_view SqlitePrefs::GetStringView(std::string_view key, std::string_view defaultValue) const {
    return cache_.GetString(key, defaultValue);
}

void SqlitePrefs::SetInt(std::string_view key, int value) {
    cache_.Set(key, value);
}
void SqlitePrefs::SetFloat(std::string_view key, float value) {
    cache_.Set(key, value);
}
void SqlitePrefs::SetString(std::string_view key, std::string_view value) {
    cache_.SetString(key, value);
}
void SqlitePrefs::DeleteKey(std::string_view key) {
    cache_.Erase(key);
}
void SqlitePrefs::DeleteAll() {
    cache_.Clear();
}

void SqlitePrefs::CommitFrame() {
    if (!writer_.joinable()) {
        if (cache_.HasPending() && WritePending(false)) cache_.MarkCommitted();
        return;
    }
    Collect(false);
    if (inFlight_ || !cache_.HasPending()) return;
    Snapshot();
    cache_.MarkSent();
    inFlight_ = true;
    {
        std::lock_guard lock(writerMutex_);
        handedOver_ = true;
    }
    writerWake_.notify_one();
}

void SqlitePrefs::Sync() {
    Collect(true);
    if (cache_.HasPending() && WritePending(true)) cache_.MarkCommitted();
    if (checkpointer_) {
        checkpointer_->SyncNow();
        return;
    }
    sqlite3_wal_checkpoint_v2(db_.get(), nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
}

void SqlitePrefs::WriterLoop() {
    std::unique_lock lock(writerMutex_);
    for (;;) {
        writerWake_.wait(lock, [&] { return handedOver_ || stopWriter_; });
        if (!handedOver_) return;
        lock.unlock();
        Outcome outcome = WriteBatch(false);
        lock.lock();
        outcome_ = std::move(outcome);
        handedOver_ = false;
        outcomeReady_ = true;
        writerDone_.notify_all();
    }
}

void SqlitePrefs::StopWriter() {
    if (!writer_.joinable()) return;
    Collect(true);
    {
        std::lock_guard lock(writerMutex_);
        stopWriter_ = true;
    }
    writerWake_.notify_all();
    writer_.join();
}

void SqlitePrefs::Collect(bool wait) {
    if (!inFlight_) return;
    {
        std::unique_lock lock(writerMutex_);
        if (wait) writerDone_.wait(lock, [&] { return outcomeReady_; });
        if (!outcomeReady_) return;
        outcomeReady_ = false;
    }
    // The thread leaves the batch and the outcome alone until the next hand-over.
    inFlight_ = false;
    if (NoteOutcome(outcome_, false)) {
        cache_.MarkDurable();
        return;
    }
    if (batch_.clearAll) cache_.ResendClearAll();
    for (std::size_t i = 0; i < batch_.count; ++i)
        cache_.ResendKey(batch_.rows[i].key);
}

long long SqlitePrefs::checkpointCount() const {
    return checkpointer_ ? checkpointer_->checkpointCount() : 0;
}

long long SqlitePrefs::syncCount() const {
    return checkpointer_ ? checkpointer_->syncCount() : 0;
}

bool SqlitePrefs::WritePending(bool mayWait) {
    Collect(true);  // the connection is this thread's once the background write is done
    if (!cache_.HasPending()) return true;
    Snapshot();
    return NoteOutcome(WriteBatch(mayWait), mayWait);
}

void SqlitePrefs::Snapshot() {
    batch_.clearAll = cache_.clearAllPending();
    batch_.count = 0;
    cache_.ForEachPending([&](const PrefsCache::PendingChange& change) {
        if (change.value && std::holds_alternative<UnreadableValue>(*change.value)) return;
        if (batch_.count == batch_.rows.size()) batch_.rows.emplace_back();
        Row& row = batch_.rows[batch_.count++];
        row.key.assign(change.key);
        row.erase = change.value == nullptr;
        if (change.value) row.value = *change.value;
    });
}

SqlitePrefs::Outcome SqlitePrefs::WriteBatch(bool mayWait) {
    std::unique_lock<std::mutex> turn;
    if (checkpointer_) {
        turn = mayWait ? checkpointer_->EnterCommit() : checkpointer_->TryEnterCommit();
        if (!turn.owns_lock()) return {Result::TurnTaken, {}};  // a checkpoint is running
    }
    sqlite3_busy_timeout(db_.get(), mayWait ? kWaitForLockMs : 0);
    int rc = begin_.Run();
    if (rc != SQLITE_DONE)
        return {(rc & 0xff) == SQLITE_BUSY ? Result::Busy : Result::BeginFailed, db_.LastError()};
    if (!WriteRows() || commit_.Run() != SQLITE_DONE) {
        Outcome failed{Result::WriteFailed, db_.LastError()};
        rollback_.Run();
        return failed;
    }
    if (checkpointer_) checkpointer_->NoteCommit();
    return {};
}

bool SqlitePrefs::WriteRows() {
    if (batch_.clearAll && eraseAll_.Run() != SQLITE_DONE) return false;
    for (std::size_t i = 0; i < batch_.count; ++i) {
        const Row& row = batch_.rows[i];
        if (row.erase) {
            erase_.BindText(1, row.key);
            if (erase_.Run() != SQLITE_DONE) return false;
            continue;
        }
        upsert_.BindText(1, row.key);
        upsert_.BindText(2, PrefsTypeName(row.value));
        if (const int* v = std::get_if<int>(&row.value)) upsert_.BindInt64(3, *v);
        if (const float* f = std::get_if<float>(&row.value)) upsert_.BindDouble(3, *f);
        if (const auto* t = std::get_if<std::string>(&row.value)) upsert_.BindText(3, *t);
        if (upsert_.Run() != SQLITE_DONE) return false;
    }
    return true;
}

bool SqlitePrefs::NoteOutcome(const Outcome& outcome, bool mayWait) {
    switch (outcome.result) {
        case Result::TurnTaken:
            ++deferred_;  // the changes go with the next frame's
            return false;
        case Result::Busy:
            // Another process is writing; this frame's changes go with the next one.
            if (mayWait || ++busyFrames_ == kBusyFramesBeforeWarning)
                ReportFailure("starting the transaction", outcome.dbError);
            ++deferred_;
            return false;
        case Result::BeginFailed:
            ReportFailure("starting the transaction", outcome.dbError);
            NoteWriteFailed("starting the transaction", outcome.dbError);
            ++deferred_;
            return false;
        case Result::WriteFailed:
            busyFrames_ = 0;
            ReportFailure("writing the frame's changes", outcome.dbError);
            NoteWriteFailed("writing the frame's changes", outcome.dbError);
            return false;
        case Result::Committed:
            break;
    }
    busyFrames_ = 0;
    ++commits_;
    failureLogged_ = false;
    NoteWriteSucceeded();
    return true;
}

void SqlitePrefs::NoteWriteFailed(const std::string& what, const std::string& dbError) {
    ++failedWrites_;
    writeFailing_ = true;
    writeProblem_ = "cannot write " + file_.string() + " (" + what + "): " + dbError;
}

void SqlitePrefs::NoteWriteSucceeded() {
    if (!writeFailing_) return;
    writeFailing_ = false;
    Log::Info("prefs: saving to {} works again; every kept value is on disk ({} failed attempts)",
              file_.string(), failedWrites_);
}

void SqlitePrefs::ReportFailure(const std::string& what, const std::string& dbError) {
    if (failureLogged_) return;
    failureLogged_ = true;
    // The values stay in memory and pending, so the next commit tries again.
    Log::Error("prefs: {} in {} failed: {}; the values are kept and saving is retried", what,
               file_.string(), dbError);
}

}  // namespace sy
