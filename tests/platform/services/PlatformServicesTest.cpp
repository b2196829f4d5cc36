/*
 * Installs the platform services on a World with one call and checks what reaches the disk and the
 * global facades. The fixture supplies options whose environment lookup points every folder into a
 * temp root, so tests do not touch the user's own files. Each test adjusts those options,
 * installs, and then inspects the returned paths, the log or the stored data. Together they cover
 * the XDG defaults, explicit paths, an unusable save folder, a fresh start and a damaged store.
 */
#include "platform/services/PlatformServices.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <map>

#include "platform/clock/Clock.h"
#include "platform/core/World.h"
#include "platform/haptics/HapticsSystem.h"
#include "platform/names/NameGenerator.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/prefs/RawDb.h"
#include "platform/prefs/SqlitePrefs.h"
#include "platform/sdk/EventsFile.h"
#include "platform/sdk/Mernix.h"
#include "platform/services/ServiceTestSupport.h"

namespace sy {
namespace {

// Shared setup: a temp root, a fake environment and a log capture, made anew for each test.
class PlatformServicesTest : public ::testing::Test {
  protected:
    ServiceOptions Options() {
        ServiceOptions o;
        o.writeLogFile = false;
        o.simulatedStart = std::chrono::system_clock::from_time_t(1'780'000'000);
        // Answers from env_ alone, never the real environment; an unknown name gives null, as
        // getenv does. The lambda captures the fixture and returns pointers into env_, so options
        // must not outlive the fixture and env_ must not change while a result is in use.
        o.env = [this](const char* name) -> const char* {
            auto it = env_.find(name);
            return it == env_.end() ? nullptr : it->second.c_str();
        };
        return o;
    }
    // Must stay declared before env_, whose initializer builds its paths from this folder.
    test::TempFolder root_;
    std::map<std::string, std::string> env_{{"HOME", (root_ / "home").string()},
                                            {"XDG_DATA_HOME", (root_ / "data").string()},
                                            {"XDG_CONFIG_HOME", (root_ / "config").string()},
                                            {"XDG_STATE_HOME", (root_ / "state").string()}};
    test::LogCapture log_;
};

TEST_F(PlatformServicesTest, OneCallInstallsEveryServiceInTheXdgFolders) {
    std::filesystem::create_directories(root_ / "config" / "snackyard");
    test::WriteFile(root_ / "config" / "snackyard" / "remote-config.json",
                    R"({"I_RV_REWARD_DEFAULT": 40})");
    test::WriteFile(root_ / "names.txt", "Ada\n");
    ServiceOptions options = Options();
    options.namesFile = root_ / "names.txt";
    World world;
    InstalledServices installed;
    ASSERT_EQ(InstallPlatformServices(world, options, &installed), std::nullopt) << log_.All();

    std::filesystem::path save = root_ / "data" / "snackyard";
    EXPECT_EQ(installed.prefsFile, save / "prefs.sqlite3");
    struct stat st {};
    ASSERT_EQ(::stat(save.c_str(), &st), 0);
    // The mask keeps the permission bits only: the save folder must be open to its owner and no
    // one else.
    EXPECT_EQ(st.st_mode & 0777, 0700u);

    PlayerPrefs::SetInt("coins", 30);
    Mernix::TrackDesignEvent("W0:IS:Watched");
    Haptics::Play(HapticPattern::Medium);
    world.StepSeconds(1.0);
    // The check below opens the database file directly, so the background writer has to finish
    // first. The reference cast throws if the store is of another type.
    dynamic_cast<SqlitePrefs&>(PlayerPrefs::Store()).WaitForWriter();  // frames write off-thread
    EXPECT_EQ(test::RawDb(installed.prefsFile).One("SELECT value FROM prefs WHERE key='coins'"),
              "30");
    // The simulated clock moves with the world's stepping, so one stepped second is exactly one
    // second later than the start.
    EXPECT_EQ(GameClock::Now(), *options.simulatedStart + std::chrono::seconds(1));
    EXPECT_EQ(Mernix::Get("I_RV_REWARD_DEFAULT", 25), 40);
    EXPECT_EQ(NameGenerator::Instance().GetRandomFirstName(), "Ada");
    EXPECT_EQ(Haptics::Instance().playCount(HapticPattern::Medium), 1);
    EXPECT_EQ(installed.eventsFile, root_ / "state" / "snackyard" / "events.jsonl");
    EXPECT_NE(test::ReadFile(installed.eventsFile).find("W0:IS:Watched"), std::string::npos);
    // A second install on the same world is refused with a message.
    EXPECT_EQ(InstallPlatformServices(world, options).value_or(""),
              "platform services are already installed on this world");
}

TEST_F(PlatformServicesTest, CommandLinePathsWinOverTheXdgFolders) {
    ServiceOptions options = Options();
    options.saveDir = root_ / "saves";
    options.remoteConfig = root_ / "named.json";  // named but missing: a warning, not a failure
    options.eventsFile = root_ / "ev.jsonl";
    // Options() has set a simulated start, but turning this off still gives the real clock, as the
    // last check shows.
    options.simulatedClock = false;
    World world;
    InstalledServices installed;
    ASSERT_EQ(InstallPlatformServices(world, options, &installed), std::nullopt) << log_.All();
    EXPECT_EQ(installed.prefsFile, root_ / "saves" / "prefs.sqlite3");
    // With an explicit save folder, the XDG data folder is not even created.
    EXPECT_FALSE(std::filesystem::exists(root_ / "data"));
    EXPECT_EQ(log_.Count("named.json: no such file"), 1) << log_.All();
    Mernix::TrackDesignEvent("W0:IS:Watched");
    EXPECT_TRUE(std::filesystem::exists(root_ / "ev.jsonl"));
    auto now = std::chrono::system_clock::now();
    EXPECT_LT(std::chrono::abs(GameClock::Now() - now), std::chrono::seconds(5)) << "real clock";
}

TEST_F(PlatformServicesTest, AnUnusableSaveFolderIsAnErrorBeforeAnythingIsInstalled) {
    // A plain file sits where the save folder should be, so it cannot be used as a directory.
    test::WriteFile(root_ / "occupied", "x");
    ServiceOptions options = Options();
    options.saveDir = root_ / "occupied";
    World world;
    std::optional<std::string> error = InstallPlatformServices(world, options);
    ASSERT_TRUE(error);
    EXPECT_NE(error->find((root_ / "occupied").string()), std::string::npos) << *error;
    EXPECT_NE(error->find("--save-dir"), std::string::npos) << *error;
    // Neither system exists after the error, so a failed install leaves no half-equipped world
    // behind.
    EXPECT_EQ(world.GetSystem<PrefsSystem>(), nullptr);
    EXPECT_EQ(world.GetSystem<ClockSystem>(), nullptr);
}

TEST_F(PlatformServicesTest, AFreshStartAndABrokenStoreBothStartEmpty) {
    {
        // Scoped so that this world is gone before the next one opens the same save folder.
        World world;
        ASSERT_EQ(InstallPlatformServices(world, Options()), std::nullopt);
        PlayerPrefs::SetInt("coins", 30);
    }
    {
        ServiceOptions fresh = Options();
        fresh.fresh = true;
        World world;
        ASSERT_EQ(InstallPlatformServices(world, fresh), std::nullopt);
        EXPECT_FALSE(PlayerPrefs::HasKey("coins"));
    }
    // Replaces the store with bytes that are not a SQLite file. Installing must still succeed and
    // keep the old bytes under another name.
    test::WriteFile(root_ / "data" / "snackyard" / "prefs.sqlite3", "not a database at all");
    World world;
    InstalledServices installed;
    ASSERT_EQ(InstallPlatformServices(world, Options(), &installed), std::nullopt);
    EXPECT_FALSE(installed.movedAsideStore.empty());
    EXPECT_EQ(test::ReadFile(installed.movedAsideStore), "not a database at all");
}

}  // namespace
}  // namespace sy
