/*
 * Owns a raw SQLite handle and turns its C results into codes, texts and optionals. Open makes the
 * connection, Exec and QueryText run SQL on it, and a move empties the source, so that a handle
 * has one object to close it.
 */
#include "platform/prefs/SqliteConnection.h"

#include <sqlite3.h>

#include <utility>

#include "platform/prefs/SqliteStatement.h"

namespace sy {

SqliteConnection::SqliteConnection(SqliteConnection&& other) noexcept
    : db_(std::exchange(other.db_, nullptr)) {}

SqliteConnection& SqliteConnection::operator=(SqliteConnection&& other) noexcept {
    if (this != &other) {
        Close();
        db_ = std::exchange(other.db_, nullptr);
    }
    return *this;
}

std::optional<SqliteConnection> SqliteConnection::Open(const std::filesystem::path& file,
                                                       bool create, std::string* error) {
    sqlite3* db = nullptr;
    int flags = SQLITE_OPEN_READWRITE | (create ? SQLITE_OPEN_CREATE : 0);
    int rc = sqlite3_open_v2(file.c_str(), &db, flags, nullptr);
    // A failed open may still hand back a handle, which carries the message and has to be closed;
    // the text is copied out first. When there was no memory for one, `db` is null and closing it
    // does nothing.
    if (rc != SQLITE_OK) {
        if (error) *error = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
        sqlite3_close_v2(db);
        return std::nullopt;
    }
    sqlite3_extended_result_codes(db, 1);
    return SqliteConnection(db);
}

int SqliteConnection::Exec(const char* sql, std::string* error) {
    char* message = nullptr;
    int rc = sqlite3_exec(db_, sql, nullptr, nullptr, &message);
    if (rc != SQLITE_OK && error) *error = message ? message : sqlite3_errstr(rc);
    sqlite3_free(message);
    return rc;
}

std::optional<std::string> SqliteConnection::QueryText(const char* sql, std::string* error,
                                                       int* rc) {
    SqliteStatement st;
    int code = SQLITE_OK;
    if (!st.Prepare(db_, sql, error)) {
        code = sqlite3_extended_errcode(db_);
    } else {
        code = st.Step();
        // A found row leaves `rc` unwritten. A query without rows leaves `error` alone and gives
        // SQLITE_DONE through `rc`.
        if (code == SQLITE_ROW) return st.ColumnText(0);
        if (code != SQLITE_DONE && error) *error = LastError();
    }
    if (rc) *rc = code;
    return std::nullopt;
}

std::string SqliteConnection::LastError() const {
    return db_ ? sqlite3_errmsg(db_) : "no database";
}

void SqliteConnection::Close() {
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
}

}  // namespace sy
