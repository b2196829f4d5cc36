/*
 * Opens the SQLite file behind the preferences and fills a PrefsCache from it. Open lets TryOpen
 * connect and examine the file; one that is not a store is moved aside and a second TryOpen
 * creates a new one, while a file that merely cannot be read is left in place and reported.
 * Prepare then sets the journal and makes the table, after which LoadRows can read the values. The
 * split between bad content and a failure to reach it runs through the code, as it decides whether
 * the file is moved.
 */
#include "platform/prefs/PrefsFile.h"

#include <sqlite3.h>

#include <chrono>
#include <climits>
#include <cmath>
#include <ctime>
#include <vector>

#include <fmt/format.h>

#include "platform/log/Log.h"
#include "platform/prefs/PrefsCache.h"
#include "platform/prefs/SqliteStatement.h"

namespace sy {
namespace {

constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, type TEXT NOT NULL, value)";

using Verdict = PrefsFile::Verdict;

// Waited for at open: a backup tool or the sqlite3 shell holding the file for a moment must not
// keep the game from starting.
constexpr int kWaitAtOpenMs = 5000;

// Chooses the wording of messages. The low byte of an extended code is its primary code:
// SQLITE_IOERR_WRITE is 778, and 778 & 0xff is 10, SQLITE_IOERR. That primary code covers reads
// and writes alike, so the full code is needed to tell them apart.
bool MeansWriteFailure(int rc) {
    switch (rc & 0xff) {
        case SQLITE_FULL:
        case SQLITE_READONLY:
            return true;
        case SQLITE_IOERR:
            break;
        default:
            return false;
    }
    switch (rc) {
        case SQLITE_IOERR_WRITE:
        case SQLITE_IOERR_FSYNC:
        case SQLITE_IOERR_DIR_FSYNC:
        case SQLITE_IOERR_TRUNCATE:
        case SQLITE_IOERR_SHMOPEN:
        case SQLITE_IOERR_SHMSIZE:
        case SQLITE_IOERR_SHMMAP:
        case SQLITE_IOERR_DELETE:
            return true;
        default:
            return false;
    }
}

bool MeansDamage(int rc) {
    int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

Verdict IntegrityVerdict(SqliteConnection& db) {
    std::string error;
    int rc = SQLITE_OK;
    std::optional<std::string> answer = db.QueryText("PRAGMA integrity_check", &error, &rc);
    if (!answer) {
        if (error.empty()) error = "the integrity check gave no answer";
        // Without an answer, only a damage code condemns the file; a lock or a failed read may
        // pass, so the file must not be moved for it.
        return {MeansDamage(rc) ? Verdict::NotAStore : Verdict::Unreadable, error, rc};
    }
    if (*answer != "ok") return {Verdict::NotAStore, "it failed the integrity check: " + *answer};
    return {};
}

std::optional<std::string> TableProblem(SqliteConnection& db) {
    SqliteStatement tables;
    std::string error;
    if (!tables.Prepare(db.get(), "SELECT name FROM sqlite_schema WHERE type = 'table'", &error))
        return error;
    bool any = false, hasPrefs = false;
    while (tables.Step() == SQLITE_ROW) {
        any = true;
        hasPrefs = hasPrefs || tables.ColumnText(0) == "prefs";
    }
    if (!any) return std::nullopt;  // a new, empty database becomes a store
    if (!hasPrefs) return "it has tables but no prefs table";
    SqliteStatement columns;
    if (!columns.Prepare(db.get(), "SELECT name, pk FROM pragma_table_info('prefs')", &error))
        return error;
    std::vector<std::string> names;
    bool keyIsPrimary = false;
    while (columns.Step() == SQLITE_ROW) {
        names.push_back(columns.ColumnText(0));
        if (names.back() == "key") keyIsPrimary = columns.ColumnInt64(1) == 1;
    }
    // Names and order must match exactly, so an added column fails too; pk is 1 for the first
    // column of the primary key and 0 outside it.
    if (names != std::vector<std::string>{"key", "type", "value"} || !keyIsPrimary)
        return "its prefs table is not prefs(key TEXT PRIMARY KEY, type TEXT NOT NULL, value)";
    return std::nullopt;
}

std::string Stamp() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &local);
    return buf;
}

// The row must be selected as key, type, value, since the value is read from column 2. A mismatch
// becomes an UnreadableValue with its reason rather than a converted number or text.
PrefsValue ReadValue(const std::string& type, const SqliteStatement& row) {
    int storage = row.ColumnType(2);
    if (type == "int") {
        if (storage == SQLITE_INTEGER) {
            std::int64_t v = row.ColumnInt64(2);
            // Checked in 64 bits before the cast: 2147483648 is one above INT_MAX and would not
            // survive it.
            if (v >= INT_MIN && v <= INT_MAX) return int(v);
            return UnreadableValue{"an int out of range: " + std::to_string(v)};
        }
        return UnreadableValue{"type int with a value that is not an integer"};
    }
    if (type == "float") {
        // The value column has no declared type, so a 3 entered by hand stays an integer; it reads
        // as 3.0.
        if (storage == SQLITE_FLOAT || storage == SQLITE_INTEGER) return float(row.ColumnDouble(2));
        // SQLite stores a NaN as NULL; that is the only way our float rows hold NULL.
        if (storage == SQLITE_NULL) return std::nanf("");
        return UnreadableValue{"type float with a value that is not a number"};
    }
    if (type == "string") {
        if (storage == SQLITE_TEXT) return row.ColumnText(2);
        return UnreadableValue{"type string with a value that is not a text"};
    }
    return UnreadableValue{"unknown type \"" + type + "\""};
}

}  // namespace

std::string PrefsFile::Describe(int rc, const std::filesystem::path& file) {
    return (MeansWriteFailure(rc) ? "cannot write " : "cannot read ") + file.string();
}

PrefsFile::Verdict PrefsFile::Examine(SqliteConnection& db) {
    Verdict v = IntegrityVerdict(db);
    if (v.kind != Verdict::Store) return v;
    if (auto p = TableProblem(db)) return {Verdict::NotAStore, *p};
    return {};
}

std::optional<std::filesystem::path> PrefsFile::MoveAside(const std::filesystem::path& file,
                                                          std::string* error) {
    std::filesystem::path target = file.string() + ".unusable-" + Stamp();
    std::error_code ec;
    // A rename would replace an existing target, so a name in use is passed over: a second move
    // within the same second ends in -1.
    for (int n = 1; std::filesystem::exists(target, ec); ++n)
        target = file.string() + ".unusable-" + Stamp() + "-" + std::to_string(n);
    std::filesystem::rename(file, target, ec);
    if (ec) {
        if (error) *error = "moving " + file.string() + " aside failed: " + ec.message();
        return std::nullopt;
    }
    // The journal belongs to the old file; left behind it would be replayed into the new one.
    for (const char* companion : {"-wal", "-shm"}) {
        std::filesystem::path from = file.string() + companion;
        if (std::filesystem::exists(from, ec))
            std::filesystem::rename(from, target.string() + companion, ec);
    }
    return target;
}

// On failure the message that is set tells the caller what to do: problem means the file itself is
// at fault and may be moved aside, error means it must stay.
std::optional<SqliteConnection> PrefsFile::TryOpen(const std::filesystem::path& file,
                                                   std::string* problem, std::string* error) {
    std::string openError;
    std::optional<SqliteConnection> db = SqliteConnection::Open(file, true, &openError);
    if (!db) {
        std::error_code ec;
        if (std::filesystem::exists(file, ec)) {
            *problem = "it cannot be opened: " + openError;
        } else {
            *error = "cannot create " + file.string() + ": " + openError;
        }
        return std::nullopt;
    }
    sqlite3_busy_timeout(db->get(), kWaitAtOpenMs);
    Verdict v = Examine(*db);
    if (v.kind == Verdict::NotAStore) *problem = v.reason;
    if (v.kind == Verdict::Unreadable) *error = Describe(v.code, file) + ": " + v.reason;
    if (v.kind != Verdict::Store) return std::nullopt;
    return db;
}

bool PrefsFile::Prepare(SqliteConnection& db, std::string* error) {
    std::string message;
    int rc = SQLITE_OK;
    // A new file holds nothing to lose: its switch to the WAL needs no journal file of its own
    // (three syncs and a file less at a fresh start).
    const bool empty = db.QueryText("PRAGMA page_count") == "0";
    if (empty) db.QueryText("PRAGMA journal_mode=MEMORY");
    std::optional<std::string> mode = db.QueryText("PRAGMA journal_mode=WAL", &message, &rc);
    if (!mode) {
        *error = (MeansWriteFailure(rc) ? "cannot write: " : "") +
                 std::string("setting the WAL journal failed: ") + message;
        return false;
    }
    // A refused switch answers with the mode still in force, which is memory for an empty file. A
    // crash during a write could then corrupt the database, so a journal on disk is chosen
    // instead.
    if (*mode != "wal" && empty) mode = db.QueryText("PRAGMA journal_mode=DELETE").value_or(*mode);
    if (*mode != "wal")
        Log::Warn("prefs: the file system refused the WAL journal; using {}", *mode);
    // With the WAL, NORMAL syncs at checkpoints instead of at each commit: a power cut can lose
    // the last commits but leaves the file consistent.
    if (db.Exec("PRAGMA synchronous=NORMAL", &message) != SQLITE_OK) {
        *error = message;
        return false;
    }
    if (int created = db.Exec(kCreateTable, &message); created != SQLITE_OK) {
        *error = (MeansWriteFailure(created) ? "cannot write: " : "") + message;
        return false;
    }
    return true;
}

std::optional<PrefsFile::Opened> PrefsFile::Open(const std::filesystem::path& file,
                                                 std::string* error) {
    std::string problem, failure;
    std::optional<SqliteConnection> db = TryOpen(file, &problem, &failure);
    Opened out;
    if (!db && !failure.empty()) {
        *error = failure;
        return std::nullopt;
    }
    if (!db) {
        std::optional<std::filesystem::path> aside = MoveAside(file, error);
        if (!aside) return std::nullopt;
        Log::Warn("prefs: {} is not a usable store ({}); moved it to {} and starting empty",
                  file.string(), problem, aside->string());
        out.movedAside = *aside;
        // The path is free now, so this creates the file. There is one retry, so a failure here
        // cannot start a round of moves.
        db = TryOpen(file, &problem, &failure);
        if (!db) {
            *error = failure.empty() ? file.string() + ": " + problem : failure;
            return std::nullopt;
        }
    }
    if (!Prepare(*db, &failure)) {
        *error = file.string() + ": " + failure;
        return std::nullopt;
    }
    out.db = std::move(*db);
    return out;
}

// Rows enter the cache through Load and so are not written back. A failure midway leaves the rows
// read until then in the cache.
bool PrefsFile::LoadRows(SqliteConnection& db, PrefsCache& cache, std::string* error) {
    SqliteStatement rows;
    if (!rows.Prepare(db.get(), "SELECT key, type, value FROM prefs", error)) return false;
    std::vector<std::string> unreadable;
    int rc;
    while ((rc = rows.Step()) == SQLITE_ROW) {
        if (rows.ColumnType(0) == SQLITE_NULL) continue;  // no game code can ask for it
        PrefsValue value = ReadValue(rows.ColumnText(1), rows);
        // An unreadable value is still loaded, so that Has finds its key and a read can log the
        // reason before answering the default.
        if (std::holds_alternative<UnreadableValue>(value))
            unreadable.push_back(rows.ColumnText(0));
        cache.Load(rows.ColumnText(0), std::move(value));
    }
    // Step also ends the loop on an error; SQLITE_DONE alone means that the last row was reached.
    if (rc != SQLITE_DONE) {
        if (error) *error = "reading the stored values failed: " + db.LastError();
        return false;
    }
    if (!unreadable.empty())
        Log::Warn("prefs: {} stored value(s) do not match their type and read as defaults: {}",
                  unreadable.size(), fmt::format("{}", fmt::join(unreadable, ", ")));
    return true;
}

}  // namespace sy
