/*
 * Loads one scene twice in the same world and checks which objects are built anew and which live
 * on, using the static instance pointers and the names of the root objects.
 */
#include <gtest/gtest.h>

#include "ads/Analytics.h"
#include "core/EventsDateTime.h"
#include "core/GameManager.h"
#include "core/GameTestSupport.h"
#include "core/GlobalVariables.h"
#include "core/MinimalScene.h"
#include "core/SaveManager.h"

namespace sy {
namespace {

// Looks at root objects only, so a child of the same name is not counted.
int RootsNamed(const World& world, const std::string& name) {
    int count = 0;
    for (int i = 0; i < world.rootCount(); ++i)
        count += world.root(i).name() == name;
    return count;
}

TEST(MinimalSceneTest, SurvivorsOutliveAReloadAndTheirCopiesGo) {
    test::LogCapture log;
    World world;
    test::InstallClock(world);
    world.RegisterScene("Main", BuildMinimalScene);
    world.LoadScene("Main");
    world.Step();
    ASSERT_NE(GameManager::instance, nullptr);
    ASSERT_NE(SaveManager::Instance, nullptr);
    ASSERT_NE(EventsDateTime::instance, nullptr);
    // Plain addresses kept from before the reload; finding them unchanged afterwards shows that
    // the first object stayed and the second load's copy gave way.
    Analytics* analytics = Analytics::instance;
    GlobalVariables* globals = GlobalVariables::instance;
    ASSERT_NE(analytics, nullptr);
    ASSERT_NE(globals, nullptr);
    // A Ref turns false when its object is destroyed, so it can be tested safely after the reload.
    Ref<GameManager> oldManager(GameManager::instance);
    globals->isContinue = true;

    world.LoadScene("Main");
    world.StepFrames(2);
    EXPECT_FALSE(oldManager);
    ASSERT_NE(GameManager::instance, nullptr);
    EXPECT_EQ(Analytics::instance, analytics);
    EXPECT_EQ(GlobalVariables::instance, globals);
    EXPECT_TRUE(globals->isContinue);
    EXPECT_EQ(RootsNamed(world, "Analytics"), 1);
    EXPECT_EQ(RootsNamed(world, "GlobalVariables"), 1);
    EXPECT_EQ(RootsNamed(world, "Game"), 1);
    EXPECT_TRUE(log.problems().empty());
}

}  // namespace
}  // namespace sy
