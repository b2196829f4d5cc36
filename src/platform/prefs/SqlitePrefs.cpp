/*
 * Answers reads and writes from cache_ in memory and sends pending changes to the file through
 * writer_. Open locks the folder, opens the file, loads its rows and starts the journal. After
 * that the setters touch only the cache, and CommitFrame gathers what is pending into frame_ and
 * hands it over. In WAL mode with background checkpoints, checkpointer_ moves the journal into the
 * file beside the writer.
 */
#include "platform/prefs/SqlitePrefs.h"

#include <sqlite3.h>

#include "platform/log/Log.h"
#include "platform/prefs/PrefsFile.h"
#include "platform/prefs/WalCheckpointer.h"

namespace sy {
namespace {

// Waited for by the first write at open: another process's commit.
constexpr int kWaitForLockMs = 2000;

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
    // The writer keeps a reference to db_, so it is built once the store holds the connection in
    // its final place.
    store->writer_ = std::make_unique<SqliteFrameWriter>(store->db_, file);
    if (!store->writer_->Prepare(&message)) return fail(message);
    if (!PrefsFile::LoadRows(store->db_, store->cache_, &message)) return fail(message);
    // This empties the cache and leaves the clear pending; the rows on disk go in WriteFirstFrame.
    if (options.fresh) store->DeleteAll();
    if (!store->StartJournal(options, &message)) return fail(message);
    return store;
}

SqlitePrefs::SqlitePrefs(std::filesystem::path file, SqliteConnection db)
    : file_(std::move(file)), db_(std::move(db)) {}

SqlitePrefs::~SqlitePrefs() {
    if (writer_ && writer_->started()) {
        if (cache_.HasPending()) {
            TakePending();
            writer_->Hand(frame_);
        }
        // Flushed even without pending changes, as an earlier frame may still be waiting. The
        // writer goes before the checkpointer, to which it holds a plain pointer.
        writer_->Flush();
        writer_.reset();
    }
    checkpointer_.reset();
    // The last connection to close checkpoints the rest and removes the journal.
}

// A write at start-up: a new or emptied WAL syncs its header on its first write, and that
// first write must not be a frame's commit. It also commits the fresh start's deletion.
bool SqlitePrefs::WriteFirstFrame(std::string* error) {
    sqlite3_busy_timeout(db_.get(), kWaitForLockMs);
    std::optional<std::string> version = db_.QueryText("PRAGMA user_version", error);
    if (!version) return false;
    std::string sql = "BEGIN IMMEDIATE; PRAGMA user_version=" + *version + "; COMMIT";
    if (int rc = db_.Exec(sql.c_str(), error); rc != SQLITE_OK) {
        // Exec stops at the first failing statement, which may leave the transaction open. No
        // error pointer is passed, so the first message survives.
        db_.Exec("ROLLBACK");
        *error = PrefsFile::Describe(rc, file_) + ": " + *error;
        return false;
    }
    if (!cache_.HasPending()) return true;
    TakePending();
    if (!writer_->WriteNow(frame_)) {
        *error = "cannot write " + file_.string() + ": clearing the store failed: " +
                 db_.LastError();
        return false;
    }
    frame_.Clear();
    return true;
}

bool SqlitePrefs::StartJournal(const SqlitePrefsOptions& options, std::string* error) {
    if (!WriteFirstFrame(error)) return false;
    // Without a WAL (a file system that refused it) SQLite syncs its own commits.
    if (options.backgroundCheckpoints && db_.QueryText("PRAGMA journal_mode") == "wal") {
        // Commits must never checkpoint themselves; the background connection does it.
        if (db_.Exec("PRAGMA wal_autocheckpoint=0", error) != SQLITE_OK) return false;
        checkpointer_ = WalCheckpointer::Start(file_, options.journal, error);
        if (!checkpointer_) return false;
    }
    // Started last, because a threaded writer owns db_ from here on. Without a WAL the
    // checkpointer is null and commits take no turn.
    writer_->Start(checkpointer_.get(), options.backgroundCommits);
    return true;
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

void SqlitePrefs::TakePending() {
    frame_.Clear();
    // The clear comes before the changes, since it also empties frame_. Add copies keys and
    // values, so later sets do not reach this frame. From MarkCommitted on, the cache counts them
    // as done and the writer has to keep them until they are in the file.
    if (cache_.clearAllPending()) frame_.ClearAllFirst();
    cache_.ForEachPending([&](const PrefsCache::PendingChange& change) {
        frame_.Add(change.key, change.value);
    });
    cache_.MarkCommitted();
}

void SqlitePrefs::CommitFrame() {
    if (cache_.HasPending()) {
        TakePending();
        writer_->Hand(frame_);
        ++commits_;
        return;
    }
    // A frame without changes still gives a stalled writer another try; one with changes asks for
    // it through Hand.
    if (writer_->stalled()) writer_->Retry();
}

void SqlitePrefs::Sync() {
    if (cache_.HasPending()) {
        TakePending();
        writer_->Hand(frame_);
        ++commits_;
    }
    writer_->Flush();
    if (checkpointer_) {
        checkpointer_->SyncNow();
        return;
    }
    // A passive checkpoint does not wait for other readers or writers, so it may copy just part of
    // the WAL.
    sqlite3_wal_checkpoint_v2(db_.get(), nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
}

long long SqlitePrefs::checkpointCount() const {
    return checkpointer_ ? checkpointer_->checkpointCount() : 0;
}

long long SqlitePrefs::syncCount() const {
    return checkpointer_ ? checkpointer_->syncCount() : 0;
}

}  // namespace sy
