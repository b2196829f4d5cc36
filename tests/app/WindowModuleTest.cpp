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

// A copy of the game in a folder of its own has no window module beside it: wherever else one
// lies (the working folder, the library path) it is not taken, and a damaged one is refused.
TEST_F(WindowModuleTest, WithoutItsOwnModuleTheGameSaysWhyAndPlaysHeadless) {
    fs::path alone = home / "alone";
    fs::create_directories(alone);
    fs::copy_file(SNACKYARD_BINARY, alone / "snackyard");
    const fs::path built = fs::path(SNACKYARD_BINARY).parent_path();
    ASSERT_TRUE(fs::exists(built / kWindowModuleFile));
    fs::path damaged = home / "damaged";
    fs::create_directories(damaged);
    fs::copy_file(SNACKYARD_BINARY, damaged / "snackyard");
    std::ofstream(damaged / kWindowModuleFile) << "not a library";

    struct Case {
        const char* what;
        fs::path binary;
        fs::path cwd;
        std::string env;
    };
    const Case cases[] = {
        {"none beside it", alone / "snackyard", home, ""},
        {"one in the working folder", alone / "snackyard", built, ""},
        {"one on the library path", alone / "snackyard", home, "LD_LIBRARY_PATH=" + built.string()},
        {"a damaged one", damaged / "snackyard", home, ""},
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
