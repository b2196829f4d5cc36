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
    return store;
}

SqlitePrefs::SqlitePrefs(std::filesystem::path file, SqliteConnection db)
    : file_(std::move(file)), db_(std::move(db)) {}

SqlitePrefs::~SqlitePrefs() {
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
    if (!cache_.HasPending()) return;
    if (!WritePending(false)) return;
    cache_.MarkCommitted();
}

void SqlitePrefs::Sync() {
    if (cache_.HasPending() && WritePending(true)) cache_.MarkCommitted();
    if (checkpointer_) {
        checkpointer_->SyncNow();
        return;
    }
    sqlite3_wal_checkpoint_v2(db_.get(), nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
}

long long SqlitePrefs::checkpointCount() const {
    return checkpointer_ ? checkpointer_->checkpointCount() : 0;
}

long long SqlitePrefs::syncCount() const {
    return checkpointer_ ? checkpointer_->syncCount() : 0;
}

bool SqlitePrefs::WritePending(bool mayWait) {
    std::unique_lock<std::mutex> turn;
    if (checkpointer_) {
        turn = mayWait ? checkpointer_->EnterCommit() : checkpointer_->TryEnterCommit();
        if (!turn.owns_lock()) {
            ++deferred_;  // a checkpoint is running: the changes go with the next frame
            return false;
        }
    }
    sqlite3_busy_timeout(db_.get(), mayWait ? kWaitForLockMs : 0);
    int rc = begin_.Run();
    if (rc != SQLITE_DONE) {
        // Busy: another process is writing; this frame's changes go with the next one.
        bool busy = (rc & 0xff) == SQLITE_BUSY;
        if (!busy || mayWait || ++busyFrames_ == kBusyFramesBeforeWarning)
            ReportFailure("starting the transaction");
        if (!busy) NoteWriteFailed("starting the transaction");
        ++deferred_;
        return false;
    }
    busyFrames_ = 0;
    if (!WriteChanges() || commit_.Run() != SQLITE_DONE) {
        ReportFailure("writing the frame's changes");
        NoteWriteFailed("writing the frame's changes");
        rollback_.Run();
        return false;
    }
    ++commits_;
    if (checkpointer_) checkpointer_->NoteCommit();
    failureLogged_ = false;
    NoteWriteSucceeded();
    return true;
}

bool SqlitePrefs::WriteChanges() {
    if (cache_.clearAllPending() && eraseAll_.Run() != SQLITE_DONE) return false;
    bool ok = true;
    cache_.ForEachPending([&](const PrefsCache::PendingChange& change) {
        if (!ok) return;
        if (!change.value) {
            erase_.BindText(1, change.key);
            ok = erase_.Run() == SQLITE_DONE;
            return;
        }
        if (std::holds_alternative<UnreadableValue>(*change.value)) return;  // never written
        upsert_.BindText(1, change.key);
        upsert_.BindText(2, PrefsTypeName(*change.value));
        if (const int* i = std::get_if<int>(change.value)) upsert_.BindInt64(3, *i);
        if (const float* f = std::get_if<float>(change.value)) upsert_.BindDouble(3, *f);
        if (const auto* s = std::get_if<std::string>(change.value)) upsert_.BindText(3, *s);
        ok = upsert_.Run() == SQLITE_DONE;
    });
    return ok;
}

void SqlitePrefs::NoteWriteFailed(const std::string& what) {
    ++failedWrites_;
    writeFailing_ = true;
    writeProblem_ = "cannot write " + file_.string() + " (" + what + "): " + db_.LastError();
}

void SqlitePrefs::NoteWriteSucceeded() {
    if (!writeFailing_) return;
    writeFailing_ = false;
    Log::Info("prefs: saving to {} works again; every kept value is on disk ({} failed attempts)",
              file_.string(), failedWrites_);
}

void SqlitePrefs::ReportFailure(const std::string& what) {
    if (failureLogged_) return;
    failureLogged_ = true;
    // The values stay in memory and pending, so the next commit tries again.
    Log::Error("prefs: {} in {} failed: {}; the values are kept and saving is retried", what,
               file_.string(), db_.LastError());
}

}  // namespace sy
