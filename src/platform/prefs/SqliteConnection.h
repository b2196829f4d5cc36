#pragma once

#include <filesystem>
#include <optional>
#include <string>

struct sqlite3;

namespace sy {

// One open SQLite database handle; closed when destroyed. Movable, not copyable.
class SqliteConnection {
  public:
    SqliteConnection() = default;
    ~SqliteConnection() { Close(); }
    SqliteConnection(SqliteConnection&& other) noexcept;
    SqliteConnection& operator=(SqliteConnection&& other) noexcept;
    SqliteConnection(const SqliteConnection&) = delete;
    SqliteConnection& operator=(const SqliteConnection&) = delete;

    // `create`: a missing file is created; otherwise it must exist.
    static std::optional<SqliteConnection> Open(const std::filesystem::path& file, bool create,
                                                std::string* error);

    sqlite3* get() const { return db_; }
    explicit operator bool() const { return db_ != nullptr; }
    // Runs statements that return no rows we need; answers the SQLite result code.
    int Exec(const char* sql, std::string* error = nullptr);
    // The first column of the first row of `sql`, or nothing when it fails or has no row;
    // `rc` receives the SQLite result code of the failure.
    std::optional<std::string> QueryText(const char* sql, std::string* error = nullptr,
                                         int* rc = nullptr);
    std::string LastError() const;
    void Close();

  private:
    explicit SqliteConnection(sqlite3* db) : db_(db) {}
    sqlite3* db_ = nullptr;
};

}  // namespace sy
