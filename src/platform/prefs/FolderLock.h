#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace sy {

// One game at a time per save folder: an advisory lock on "<folder>/snackyard.lock", held for as
// long as this object lives and dropped by the system when the process ends however it ends (no
// stale lock after a crash). The file names the holder (process id and start), so that a second
// game can say which one is running.
class FolderLock {
  public:
    FolderLock(FolderLock&& other) noexcept;
    FolderLock& operator=(FolderLock&& other) noexcept;
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;
    ~FolderLock();

    // Empty with a message when another process holds the lock or the file cannot be made.
    static std::optional<FolderLock> Acquire(const std::filesystem::path& folder,
                                             std::string* error);
    static constexpr const char* kFileName = "snackyard.lock";

  private:
    explicit FolderLock(int fd) : fd_(fd) {}
    int fd_ = -1;
};

}  // namespace sy
