#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "platform/prefs/SqliteConnection.h"

namespace sy {

class PrefsCache;

// The store's file: one table `prefs(key TEXT PRIMARY KEY, type TEXT NOT NULL, value)` where
// `type` is 'int', 'float' or 'string', in WAL journal mode. Opening checks that an existing
// file really is such a store; one that is not is renamed aside (never deleted) so that the
// game can start fresh without losing what was there.
class PrefsFile {
  public:
    struct Opened {
        SqliteConnection db;
        std::filesystem::path movedAside;  // where an unusable file went; empty if none
    };
    // Fails only when no store can be had at `file` (the folder refuses a new file, or an
    // unusable file cannot be moved out of the way).
    static std::optional<Opened> Open(const std::filesystem::path& file, std::string* error);

    // What an open database is: a store (or empty, so it can become one), not a store, or
    // unknown because reading it failed for another reason (busy, I/O), which must not be
    // mistaken for damage.
    struct Verdict {
        enum Kind { Store, NotAStore, Unreadable } kind = Store;
        std::string reason;
        int code = 0;  // the SQLite result code behind Unreadable
    };
    static Verdict Examine(SqliteConnection& db);
    // Renames `file` (and its -wal and -shm companions) to "<file>.unusable-YYYYMMDD-HHMMSS".
    static std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& file,
                                                          std::string* error);
    // Reads every row into `cache`; rows that no typed read can answer are kept as unreadable
    // (present, read as defaults) and named in one log line.
    static bool LoadRows(SqliteConnection& db, PrefsCache& cache, std::string* error);

    // "cannot write <file>" for a failure to write (a full disk, a size limit, a read-only
    // file), "cannot read <file>" for anything else.
    static std::string Describe(int rc, const std::filesystem::path& file);

  private:
    static std::optional<SqliteConnection> TryOpen(const std::filesystem::path& file,
                                                   std::string* problem, std::string* error);
    static bool Prepare(SqliteConnection& db, std::string* error);
};

}  // namespace sy
