#pragma once

#include <cstdint>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace sy {

// A prepared statement, kept and reused; finalized when destroyed.
class SqliteStatement {
  public:
    SqliteStatement() = default;
    ~SqliteStatement();
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    bool Prepare(sqlite3* db, const char* sql, std::string* error = nullptr);
    // Answers the SQLite result code (SQLITE_ROW, SQLITE_DONE, an error).
    int Step();
    // Ready for the next run, bindings cleared.
    void Reset();
    // Runs a statement that returns no rows, then resets it.
    int Run();

    void BindText(int index, std::string_view text);
    void BindInt64(int index, std::int64_t value);
    void BindDouble(int index, double value);

    int ColumnType(int index) const;
    std::int64_t ColumnInt64(int index) const;
    double ColumnDouble(int index) const;
    std::string ColumnText(int index) const;

  private:
    sqlite3_stmt* stmt_ = nullptr;
};

}  // namespace sy
