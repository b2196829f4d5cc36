/*
 * Turns a path into a folder that exists and accepts writes, or into a message saying why not.
 * PreparePrivateFolder makes the path absolute and normal, CreateMissing adds the absent levels,
 * and ProbeWrite finally tries a real file inside. The order matters, as the probe needs the
 * folder to exist, and the first failure ends the work.
 */
#include "platform/paths/PrivateFolder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

namespace sy {
namespace {

std::string Failure(const std::filesystem::path& folder, const std::string& what,
                    const std::string& reason) {
    return what + " " + folder.string() + " cannot be used: " + reason;
}

// mkdir -p with mode 0700 for every folder it creates.
std::optional<std::string> CreateMissing(const std::filesystem::path& folder,
                                         const std::string& what) {
    std::vector<std::filesystem::path> missing;
    std::filesystem::path p = folder;
    std::error_code ec;
    // Walks up to the nearest existing ancestor, collecting deepest first; the loop below runs
    // backwards so that parents are made before children. The root is its own parent, hence the
    // break.
    while (!p.empty() && !std::filesystem::exists(p, ec)) {
        missing.push_back(p);
        if (p == p.parent_path()) break;
        p = p.parent_path();
    }
    for (auto it = missing.rbegin(); it != missing.rend(); ++it) {
        // EEXIST is accepted because a trailing slash lists one folder twice ("/a/b/" and "/a/b"),
        // and another process may create it meanwhile.
        if (::mkdir(it->c_str(), 0700) != 0 && errno != EEXIST)
            return Failure(folder, what,
                           "creating " + it->string() + " failed: " + std::strerror(errno));
    }
    return std::nullopt;
}

// Creating a file is the only honest test of writability (read-only mounts, ACLs, quotas).
std::optional<std::string> ProbeWrite(const std::filesystem::path& folder,
                                      const std::string& what) {
    std::string probe = (folder / ".write-test-XXXXXX").string();
    // mkstemp writes the chosen name into probe, which unlink needs later.
    int fd = ::mkstemp(probe.data());
    if (fd < 0)
        return Failure(folder, what, std::string("it is not writable: ") + std::strerror(errno));
    bool wrote = ::write(fd, "ok", 2) == 2;
    // Kept now because close and unlink may overwrite errno.
    int saved = errno;
    ::close(fd);
    ::unlink(probe.c_str());
    if (!wrote)
        return Failure(folder, what, std::string("writing failed: ") + std::strerror(saved));
    return std::nullopt;
}

}  // namespace

std::optional<std::string> PreparePrivateFolder(const std::filesystem::path& folderIn,
                                                const std::string& what) {
    if (folderIn.empty()) return Failure(folderIn, what, "no folder was given");
    std::error_code ec;
    std::filesystem::path folder = std::filesystem::absolute(folderIn, ec).lexically_normal();
    if (ec) return Failure(folderIn, what, ec.message());
    if (auto error = CreateMissing(folder, what)) return error;
    if (!std::filesystem::is_directory(folder, ec))
        return Failure(folder, what, "it is not a folder");
    return ProbeWrite(folder, what);
}

}  // namespace sy
