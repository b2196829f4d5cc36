#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "ads/ZelvoAdsManager.h"
#include "app/Autopilot.h"
#include "core/GamePreferences.h"
#include "core/GameTestSupport.h"
#include "core/SaveManager.h"
#include "level/LevelBuilder.h"
#include "level/LevelParser.h"
#include "platform/core/World.h"
#include "platform/sdk/Mernix.h"
#include "platform/sdk/MernixSdk.h"
#include "world/LockerItems.h"

namespace sy {
namespace {

// Half an hour of the autopilot on the default level with the given advertisement fill.
class AdsScenario : public ::testing::Test {
  protected:
    void Play(AdAvailability ads) {
        LevelParseResult parsed =
            ParseLevelFile(std::string(SNACKYARD_SOURCE_DIR) + "/assets/levels/default.json");
        ASSERT_TRUE(parsed.level) << parsed.error;
        level = *parsed.level;
        test::UseStore(world, std::make_shared<MemoryPrefs>());
        test::InstallClock(world);
        AdSettings settings;
        settings.availability = ads;
        world.AddSystem<MernixSdk>(settings);
        world.random().Seed(1);
        world.RegisterScene("Main", [this](World& w) { BuildLevel(w, level); });
        world.LoadScene("Main");
        world.Step();
        Autopilot pilot(world);
        constexpr int kFrames = 30 * 60 * 60;
        for (int frame = 0; frame < kFrames; ++frame) {
            pilot.BeforeFrame();
            if (pilot.goal() == Autopilot::Goal::Watch) ++watchingFrames;
            world.Step();
        }
    }

    int Acquired(bool adLocked) {
        int n = 0;
        for (LockerItems* spot : AllSpots())
            if (spot->isAdLocked == adLocked && spot->buildingAquired) ++n;
        return n;
    }
    std::vector<LockerItems*> AllSpots() {
        std::vector<LockerItems*> out;
        for (const Ref<LockerItems>& s : SaveManager::Instance->savedItems)
            if (s) out.push_back(s.get());
        return out;
    }

    test::LogCapture log;
    LevelData level;
    World world;
    int watchingFrames = 0;  // frames the autopilot spent on advertisements
};

TEST_F(AdsScenario, WithVideosEveryReachableAdLockedSpotIsBought) {
    Play(AdAvailability::Ready);
    int adSpots = 0;
    for (LockerItems* spot : AllSpots()) {
        if (!spot->isAdLocked) continue;
        ++adSpots;
        // Reachable: switched on by the level or by what was bought before it.
        const bool reachable = spot->gameObject().activeInHierarchy() || spot->buildingAquired;
        EXPECT_TRUE(!reachable || spot->buildingAquired) << spot->gameObject().name();
    }
    EXPECT_GE(adSpots, 2);
    EXPECT_GT(watchingFrames, 2 * 15 * 60);  // the videos took their time
    EXPECT_EQ(Acquired(true), adSpots);
    // Not waiting for an outcome that will never come.
    EXPECT_FALSE(ZelvoAdsManager::Instance->isShowingRV &&
                 Mernix::Bridge().card().kind == AdKind::None);
}

TEST_F(AdsScenario, WithoutVideosThePlayGoesOnAndNothingWaitsForever) {
    Play(AdAvailability::None);
    EXPECT_EQ(Acquired(true), 0);
    EXPECT_GE(Acquired(false), 5);
    // Only the frames in which an interstitial asked for waits for the SDK's "cannot show":
    // never a walk to, or a wait at, a video.
    EXPECT_LT(watchingFrames, 5 * 60);
    EXPECT_GT(GamePreferences::GetAnalyticsGameCoins(), 400);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
    EXPECT_FALSE(ZelvoAdsManager::Instance->isShowingRV);
}

}  // namespace
}  // namespace sy
