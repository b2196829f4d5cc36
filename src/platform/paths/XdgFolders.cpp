/*
 * Works out the data, config and state folders from an environment lookup. Resolve finds the home
 * folder once, then gives each target its own variable's value or else a default under home. A
 * missing home is no failure in itself: it matters only once a variable gives no absolute path.
 */
#include "platform/paths/XdgFolders.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

namespace sy {
namespace {

std::optional<std::filesystem::path> AbsoluteVariable(const EnvLookup& env, const char* name) {
    const char* value = env(name);
    // An unset variable and an empty one count alike.
    if (!value || !*value) return std::nullopt;
    std::filesystem::path p(value);
    if (!p.is_absolute()) return std::nullopt;  // relative values are ignored by the rules
    return p;
}

std::optional<std::filesystem::path> HomeFolder(const EnvLookup& env) {
    if (auto home = AbsoluteVariable(env, "HOME")) return home;
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    // A return of 0 with found still null means the user has no entry. The strings live in buffer,
    // so the path is copied out before it goes.
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found &&
        found->pw_dir && found->pw_dir[0] == '/')
        return std::filesystem::path(found->pw_dir);
    return std::nullopt;
}

}  // namespace

std::optional<XdgFolders> XdgFolders::Resolve(const EnvLookup& envIn, std::string* error) {
    // Calling an empty std::function would throw, so getenv stands in.
    EnvLookup env = envIn ? envIn : EnvLookup([](const char* n) { return std::getenv(n); });
    std::optional<std::filesystem::path> home = HomeFolder(env);
    XdgFolders out;
    struct Entry {
        const char* variable;
        const char* fallback;
        std::filesystem::path* target;
    };
    for (const Entry& e : {Entry{"XDG_DATA_HOME", ".local/share", &out.data},
                           Entry{"XDG_CONFIG_HOME", ".config", &out.config},
                           Entry{"XDG_STATE_HOME", ".local/state", &out.state}}) {
        std::optional<std::filesystem::path> base = AbsoluteVariable(env, e.variable);
        // With home /home/u and XDG_STATE_HOME unset, state becomes
        // /home/u/.local/state/snackyard.
        if (!base && home) base = *home / e.fallback;
        if (!base) {
            if (error)
                *error = std::string("no home folder is known and ") + e.variable +
                         " is not set to an absolute path; set HOME or " + e.variable;
            return std::nullopt;
        }
        *e.target = (*base / kAppFolder).lexically_normal();
    }
    return out;
}

}  // namespace sy
