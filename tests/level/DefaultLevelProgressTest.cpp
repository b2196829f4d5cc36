/*
 * Starts a session on the default level and raises the player level step by step, checking all
 * locks after each step.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/GameSession.h"
#include "core/PlayerLevelManager.h"
#include "platform/core/World.h"
#include "world/LevelLocker.h"

namespace sy {
namespace {

namespace fs = std::filesystem;

// The default level's locks answer to the player level: each opens at its level-up.
TEST(DefaultLevelProgress, EveryLockOpensAtTheLevelUpThatReachesIt) {
    // The process id keeps test runs at the same time out of each other's directory.
    fs::path home = fs::temp_directory_path() / ("snackyard-locks-" + std::to_string(getpid()));
    fs::remove_all(home);
    CommandLine options;
    options.saveDir = (home / "save").string();
    options.fresh = true;
    options.seed = 1;
    auto session = std::make_unique<GameSession>(options);
    ASSERT_EQ(session->Start(true), 0) << session->error();
    World& world = session->world();
    world.StepFrames(3);
    PlayerLevelManager& level = *PlayerLevelManager::instance;
    ASSERT_FALSE(level.LevelLockers.empty());
    int highest = 0;
    for (auto& lock : level.LevelLockers) {
        EXPECT_FALSE(lock->IsOpen()) << lock->gameObject().name();
        highest = std::max(highest, lock->levelToUnlock);
    }
    // Comparing every lock at each level catches one that opens too early as well as one that
    // opens late. A lock set to 3 must stay shut at 1 and 2, then remain open.
    for (int reached = 1; reached <= highest; ++reached) {
        level.LevelUp();
        world.StepFrames(2);
        for (auto& lock : level.LevelLockers)
            EXPECT_EQ(lock->IsOpen(), lock->levelToUnlock <= reached)
                << lock->gameObject().name() << " at level " << reached;
    }
    // The session ends before its save directory is deleted, so it cannot write there afterwards.
    session.reset();
    fs::remove_all(home);
}

}  // namespace
}  // namespace sy
