/*
 * Wraps one SQLite statement handle that is compiled once and run many times. Prepare compiles the
 * SQL, the Bind calls fill its parameters, Step or Run executes it, and the Column calls read the
 * row Step stopped at. A caller that uses Step itself must call Reset before binding for the next
 * run; Run does so on its own.
 */
#include "platform/prefs/SqliteStatement.h"

#include <sqlite3.h>

namespace sy {

SqliteStatement::~SqliteStatement() {
    sqlite3_finalize(stmt_);
}

bool SqliteStatement::Prepare(sqlite3* db, const char* sql, std::string* error) {
    // Finalizing null does nothing, so a first Prepare and a repeated one take the same path.
    sqlite3_finalize(stmt_);
    stmt_ = nullptr;
    int rc = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt_, nullptr);
    if (rc != SQLITE_OK) {
        if (error) *error = sqlite3_errmsg(db);
        sqlite3_finalize(stmt_);
        stmt_ = nullptr;
        return false;
    }
    return true;
}

int SqliteStatement::Step() {
    return sqlite3_step(stmt_);
}

void SqliteStatement::Reset() {
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
}

int SqliteStatement::Run() {
    int rc = Step();
    Reset();
    return rc;
}

void SqliteStatement::BindText(int index, std::string_view text) {
    // A null pointer would bind NULL; an empty text must stay a text.
    const char* data = text.data() ? text.data() : "";
    // SQLITE_STATIC makes SQLite keep the pointer without copying, so the caller's text must live
    // unchanged until Reset clears the binding.
    sqlite3_bind_text(stmt_, index, data, int(text.size()), SQLITE_STATIC);
}

void SqliteStatement::BindInt64(int index, std::int64_t value) {
    sqlite3_bind_int64(stmt_, index, value);
}

void SqliteStatement::BindDouble(int index, double value) {
    sqlite3_bind_double(stmt_, index, value);
}

int SqliteStatement::ColumnType(int index) const {
    return sqlite3_column_type(stmt_, index);
}

std::int64_t SqliteStatement::ColumnInt64(int index) const {
    return sqlite3_column_int64(stmt_, index);
}

double SqliteStatement::ColumnDouble(int index) const {
    return sqlite3_column_double(stmt_, index);
}

std::string SqliteStatement::ColumnText(int index) const {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, index));
    // Asked after the text call, which may convert the value and so change its length in bytes.
    int bytes = sqlite3_column_bytes(stmt_, index);
    return text ? std::string(text, size_t(bytes)) : std::string();
}

}  // namespace sy
