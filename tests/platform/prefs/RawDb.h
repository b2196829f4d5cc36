/*
 * Gives the tests a second way into a database file, through one raw SQLite connection held for
 * the object's lifetime. Query runs a statement and turns its rows into strings, One narrows that
 * to the first cell, and Exec runs statements whose rows are not wanted. Failures do not throw:
 * they put a message in a shared string that a later success does not clear.
 */
#pragma once

#include <sqlite3.h>

#include <filesystem>
#include <string>
#include <vector>

namespace sy::test {

// A plain SQLite connection, as the sqlite3 tool would see the file.
class RawDb {
  public:
    explicit RawDb(const std::filesystem::path& file) {
        if (sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                            nullptr) != SQLITE_OK)
            error_ = sqlite3_errmsg(db_);
    }
    ~RawDb() { sqlite3_close_v2(db_); }
    RawDb(const RawDb&) = delete;
    RawDb& operator=(const RawDb&) = delete;

    // Rows of text (NULL reads as "NULL"); an error leaves its message in error().
    std::vector<std::vector<std::string>> Query(const std::string& sql) {
        std::vector<std::vector<std::string>> rows;
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &st, nullptr) != SQLITE_OK) {
            error_ = sqlite3_errmsg(db_);
            return rows;
        }
        int rc;
        while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
            std::vector<std::string> row;
            for (int i = 0; i < sqlite3_column_count(st); ++i) {
                const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(st, i));
                // The text call comes first, so the byte count is that of the text form. Passing
                // the count keeps embedded NUL bytes.
                row.push_back(t ? std::string(t, size_t(sqlite3_column_bytes(st, i))) : "NULL");
            }
            rows.push_back(std::move(row));
        }
        // A failure midway still returns the rows read before it.
        if (rc != SQLITE_DONE) error_ = sqlite3_errmsg(db_);
        sqlite3_finalize(st);
        return rows;
    }
    std::string One(const std::string& sql) {
        auto rows = Query(sql);
        return rows.empty() || rows[0].empty() ? "" : rows[0][0];
    }
    bool Exec(const std::string& sql) {
        char* message = nullptr;
        bool ok = sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &message) == SQLITE_OK;
        if (!ok) error_ = message ? message : "?";
        // The message belongs to SQLite's allocator; freeing null does nothing.
        sqlite3_free(message);
        return ok;
    }
    const std::string& error() const { return error_; }

  private:
    sqlite3* db_ = nullptr;
    std::string error_;
};

}  // namespace sy::test
