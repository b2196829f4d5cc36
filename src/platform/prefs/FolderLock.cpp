/*
 * Takes an exclusive flock on a file in the save folder without waiting for it, and keeps the
 * descriptor open while the lock is wanted. Acquire locks first and writes the holder's note
 * afterwards, so the loser of a race reads the note and leaves it alone. The descriptor is the
 * lock: a move hands it on and leaves -1 behind, so that one object closes it.
 */
#include "platform/prefs/FolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <utility>

namespace sy {
namespace {

std::string Holder(int fd) {
    char buf[256] = {};
    ssize_t n = pread(fd, buf, sizeof buf - 1, 0);
    std::string text(buf, n > 0 ? size_t(n) : 0);
    while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
    return text.empty() ? "a game that has not said who it is yet" : text;
}

void WriteHolder(int fd) {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char when[32];
    std::strftime(when, sizeof when, "%Y-%m-%d %H:%M:%S", &local);
    std::string text = "process " + std::to_string(getpid()) + ", started " + when + "\n";
    // Truncated first, so that no tail of a longer, older note remains.
    if (ftruncate(fd, 0) == 0 && pwrite(fd, text.data(), text.size(), 0) < 0) {
        // The lock holds without the note; a second game then cannot name this one.
    }
}

}  // namespace

FolderLock::FolderLock(FolderLock&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

FolderLock& FolderLock::operator=(FolderLock&& other) noexcept {
    if (this != &other) {
        // The lock held so far goes first.
        if (fd_ >= 0) close(fd_);
        fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
}

FolderLock::~FolderLock() {
    if (fd_ >= 0) close(fd_);  // closing drops the lock; the file stays for the next game
}

std::optional<FolderLock> FolderLock::Acquire(const std::filesystem::path& folder,
                                              std::string* error) {
    std::filesystem::path file = folder / kFileName;
    // No O_TRUNC: the lock is not held yet, and truncating would wipe the running game's note.
    int fd = open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) {
        if (error) *error = "cannot create the lock file " + file.string() + ": " + std::strerror(errno);
        return std::nullopt;
    }
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Kept at once, since building the message and reading the note can change errno.
        int why = errno;
        if (error) {
            *error = why == EWOULDBLOCK
                         ? "the save folder " + folder.string() + " is in use by another game (" +
                               Holder(fd) + "); close that one, or choose another folder with --save-dir"
                         : "cannot lock " + file.string() + ": " + std::strerror(why);
        }
        close(fd);
        return std::nullopt;
    }
    WriteHolder(fd);
    return FolderLock(fd);
}

}  // namespace sy
