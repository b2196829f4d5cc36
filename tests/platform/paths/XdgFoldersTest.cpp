/*
 * Checks how the three per-user folders are worked out from environment variables, and how a
 * private folder is made ready on disk. The resolver reads variables through a lookup passed in,
 * so its tests feed it a map and leave the process environment alone. The folder tests use the
 * real file system: success is an empty optional, failure is a message, and permission bits are
 * read back with stat.
 */
#include "platform/paths/XdgFolders.h"

#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <map>

#include "platform/paths/PrivateFolder.h"
#include "platform/services/ServiceTestSupport.h"

namespace sy {
namespace {

// The lambda owns the map, so a returned pointer lasts only as long as that copy of the lambda. A
// missing name gives null while a name set to "" gives an empty string, which keeps unset and
// empty apart.
EnvLookup FakeEnv(std::map<std::string, std::string> vars) {
    return [vars = std::move(vars)](const char* name) -> const char* {
        auto it = vars.find(name);
        return it == vars.end() ? nullptr : it->second.c_str();
    };
}

TEST(XdgFolders, AbsoluteVariablesCountAndEverythingElseFallsBackToHome) {
    struct Case {
        const char* name;
        std::map<std::string, std::string> env;
        XdgFolders want;
    };
    // "data", "" and "./s" do not start with a slash, so each falls back to its place under HOME.
    // "/c/" must give "/c/snackyard", without a doubled slash. The last case leaves HOME out
    // altogether.
    std::vector<Case> cases{
        {"defaults",
         {{"HOME", "/home/ana"}},
         {"/home/ana/.local/share/snackyard", "/home/ana/.config/snackyard",
          "/home/ana/.local/state/snackyard"}},
        {"all set",
         {{"HOME", "/home/ana"},
          {"XDG_DATA_HOME", "/d"},
          {"XDG_CONFIG_HOME", "/c/"},
          {"XDG_STATE_HOME", "/s"}},
         {"/d/snackyard", "/c/snackyard", "/s/snackyard"}},
        {"relative and empty are ignored",
         {{"HOME", "/home/ana"},
          {"XDG_DATA_HOME", "data"},
          {"XDG_CONFIG_HOME", ""},
          {"XDG_STATE_HOME", "./s"}},
         {"/home/ana/.local/share/snackyard", "/home/ana/.config/snackyard",
          "/home/ana/.local/state/snackyard"}},
        {"no home needed when all are set",
         {{"XDG_DATA_HOME", "/d"}, {"XDG_CONFIG_HOME", "/c"}, {"XDG_STATE_HOME", "/s"}},
         {"/d/snackyard", "/c/snackyard", "/s/snackyard"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        std::optional<XdgFolders> got = XdgFolders::Resolve(FakeEnv(c.env), &error);
        ASSERT_TRUE(got) << error;
        EXPECT_EQ(got->data, c.want.data);
        EXPECT_EQ(got->config, c.want.config);
        EXPECT_EQ(got->state, c.want.state);
    }
}

TEST(XdgFolders, WithoutHomeTheAccountsFolderServes) {
    const passwd* me = getpwuid(getuid());
    // The fallback under test is the account's own entry, so an account without an absolute folder
    // there has nothing to compare with.
    if (!me || !me->pw_dir || me->pw_dir[0] != '/') GTEST_SKIP() << "no home folder for this user";
    std::string error;
    std::optional<XdgFolders> got = XdgFolders::Resolve(FakeEnv({{"HOME", "relative"}}), &error);
    ASSERT_TRUE(got) << error;
    EXPECT_EQ(got->data, std::filesystem::path(me->pw_dir) / ".local/share/snackyard");
}

mode_t Mode(const std::filesystem::path& p) {
    // Zeroed first, so a path stat cannot read gives mode 0, which matches none of the expected
    // values.
    struct stat st {};
    ::stat(p.c_str(), &st);
    return st.st_mode & 0777;
}

TEST(PrivateFolder, CreatesMissingFoldersForTheOwnerOnly) {
    test::TempFolder folder;
    ::chmod(folder.path().c_str(), 0755);
    // Three levels are missing, so the checks cover the parents as well as the last folder. The
    // 0755 set on the existing folder differs from 0700, so a change to it would show.
    std::filesystem::path target = folder / "a" / "b" / "snackyard";
    EXPECT_EQ(PreparePrivateFolder(target, "save folder"), std::nullopt);
    EXPECT_EQ(Mode(folder / "a"), 0700u);
    EXPECT_EQ(Mode(folder / "a" / "b"), 0700u);
    EXPECT_EQ(Mode(target), 0700u);
    EXPECT_EQ(Mode(folder.path()), 0755u) << "an existing folder keeps its permissions";
    EXPECT_EQ(PreparePrivateFolder(target, "save folder"), std::nullopt) << "twice is fine";
    EXPECT_TRUE(std::filesystem::is_empty(target)) << "the write probe leaves nothing behind";
}

TEST(PrivateFolder, AFolderThatCannotBeUsedIsAClearMessage) {
    test::TempFolder folder;
    test::WriteFile(folder / "file", "x");
    struct Case {
        std::filesystem::path path;
        const char* mentions;
    };
    // The path is itself a file, has a file as its parent, or lies under /proc, where creating a
    // folder fails even for root.
    for (const Case& c : std::vector<Case>{{folder / "file", "not a folder"},
                                           {folder / "file" / "below", "creating"},
                                           {"/proc/self/snackyard-save", "creating"}}) {
        SCOPED_TRACE(c.path.string());
        std::optional<std::string> error = PreparePrivateFolder(c.path, "save folder");
        ASSERT_TRUE(error);
        EXPECT_NE(error->find("save folder " + c.path.string()), std::string::npos) << *error;
        EXPECT_NE(error->find(c.mentions), std::string::npos) << *error;
    }
}

}  // namespace
}  // namespace sy
