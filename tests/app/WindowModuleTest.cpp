#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/GameProcess.h"
#include "app/WindowModule.h"

namespace sy {
namespace {

namespace fs = std::filesystem;

class WindowModuleTest : public ::testing::Test {
  protected:
    void SetUp() override {
        home = fs::temp_directory_path() /
               ("snackyard-module-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(home);
        fs::create_directories(home);
    }
    void TearDown() override { fs::remove_all(home); }

    // Runs `binary` from the folder `cwd`; answers the exit code, stderr in `err`.
    int Run(const fs::path& binary, const fs::path& cwd, const std::string& env,
            const std::string& args, std::string* err) const {
        fs::path errFile = home / "err";
        std::string cmd = "cd " + cwd.string() +
                          " && env XDG_DATA_HOME=" + (home / "data").string() +
                          " XDG_STATE_HOME=" + (home / "state").string() + " " + env + " " +
                          binary.string() + " " + args + " >/dev/null 2>" + errFile.string();
        int status = std::system(cmd.c_str());
        *err = test::ReadText(errFile);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    fs::path home;
};

TEST_F(WindowModuleTest, AHeadlessRunLoadsNoWindowGlOrSoundLibrary) {
    std::string err;
    ASSERT_EQ(Run(SNACKYARD_BINARY, home, "LD_DEBUG=libs", "--headless --fresh --seconds 1", &err),
              0)
        << err;
    // The loader's trace names every library the process opens, at start or later.
    ASSERT_NE(err.find("libsqlite3"), std::string::npos) << "no loader trace:\n" << err;
    for (const char* library : {kWindowModuleFile, "libSDL2", "libepoxy", "libGL", "libX11",
                                "libasound", "libpulse", "libfluidsynth", "libglib"})
        EXPECT_EQ(err.find(library), std::string::npos) << library;
}

// A copy of the game in a folder of its own, with `module` beside it unless empty.
fs::path GameIn(const fs::path& folder, const fs::path& module) {
    fs::create_directories(folder);
    fs::copy_file(SNACKYARD_BINARY, folder / "snackyard");
    if (!module.empty()) fs::copy_file(module, folder / kWindowModuleFile);
    return folder / "snackyard";
}

// Without a window module of its own beside it, wherever else one lies (the working folder, the
// library path), the game plays headless and says why; a damaged module or one of another build
// is refused the same way, before anything of it runs.
TEST_F(WindowModuleTest, WithoutItsOwnModuleTheGameSaysWhyAndPlaysHeadless) {
    const fs::path built = fs::path(SNACKYARD_BINARY).parent_path();
    ASSERT_TRUE(fs::exists(built / kWindowModuleFile));
    fs::path alone = GameIn(home / "alone", {});
    std::ofstream(home / "garbage") << "not a library";
    fs::path damaged = GameIn(home / "damaged", home / "garbage");
    fs::path stale = GameIn(home / "stale", SNACKYARD_STALE_WINDOW_MODULE);

    struct Case {
        const char* what;
        fs::path binary;
        fs::path cwd;
        std::string env;
    };
    const Case cases[] = {
        {"none beside it", alone, home, ""},
        {"one in the working folder", alone, built, ""},
        {"one on the library path", alone, home, "LD_LIBRARY_PATH=" + built.string()},
        {"a damaged one", damaged, home, ""},
        {"one of another build", stale, home, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string env = "DISPLAY=:64999 " + c.env;
        std::string err;
        EXPECT_EQ(Run(c.binary, c.cwd, env, "--fresh --seconds 2", &err), 0) << err;
        EXPECT_NE(err.find("the window cannot start"), std::string::npos) << err;
        EXPECT_NE(err.find((c.binary.parent_path() / kWindowModuleFile).string()),
                  std::string::npos)
            << err;
        EXPECT_NE(err.find("playing headless with the autopilot"), std::string::npos) << err;

        EXPECT_EQ(Run(c.binary, c.cwd, env, "--fresh --screenshot shot.png", &err), 1);
        EXPECT_NE(err.find("--screenshot needs a window (the window cannot start"),
                  std::string::npos)
            << err;
    }
}

}  // namespace
}  // namespace sy
