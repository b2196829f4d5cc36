#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "app/Autopilot.h"
#include "core/GameManager.h"
#include "core/GameTestSupport.h"
#include "level/LevelBuilder.h"
#include "level/LevelParser.h"
#include "platform/core/World.h"
#include "platform/prefs/MemoryPrefs.h"
#include "platform/sdk/MernixSdk.h"
#include "player/PlayerController.h"

namespace sy::test {

inline std::string DefaultLevelPath() {
    return std::string(SNACKYARD_SOURCE_DIR) + "/assets/levels/default.json";
}

// A level played headless at 1/60 s a frame, on a store that may outlive the world (so that a
// test can quit and launch again on the same progress).
class LevelPlay {
  public:
    explicit LevelPlay(const LevelData& level,
                       std::shared_ptr<MemoryPrefs> store = std::make_shared<MemoryPrefs>(),
                       unsigned seed = 1, const AdSettings& ads = {})
        : store_(std::move(store)), level_(std::make_shared<const LevelData>(level)) {
        world = std::make_unique<World>();
        world->AddSystem<MernixSdk>(ads);
        UseStore(*world, store_);
        InstallClock(*world);
        world->random().Seed(seed);
        // The scene keeps its own copy: a reload must not read a caller's temporary.
        world->RegisterScene("Main", [data = level_](World& w) { BuildLevel(w, *data); });
        world->LoadScene("Main");
        world->Step();
    }

    void Tap() {
        world->input().SetPointer(true, {100, 100});
        world->Step();
        world->input().SetPointer(false, {100, 100});
        world->Step();
    }
    // Steps until `done` holds or the time is up; `each` runs before every frame.
    bool RunUntil(const std::function<bool()>& done, double seconds,
                  const std::function<void()>& each = {}) {
        for (int i = 0; i < int(seconds * 60); ++i) {
            if (done()) return true;
            if (each) each();
            world->Step();
        }
        return done();
    }
    // Lets the autopilot play; `each` runs after every frame.
    void Autoplay(double seconds, const std::function<void()>& each = {}) {
        Autopilot bot(*world);
        for (int i = 0; i < int(seconds * 60); ++i) {
            bot.BeforeFrame();
            world->Step();
            if (each) each();
        }
    }
    GameObject& Find(const std::string& name) const {
        GameObject* o = world->Find(name);
        EXPECT_TRUE(o) << name;
        if (!o) throw std::runtime_error("no object " + name);
        return *o;
    }
    PlayerController& player() const { return *PlayerController::Instance; }
    GameManager& manager() const { return *GameManager::instance; }

    std::unique_ptr<World> world;

  private:
    std::shared_ptr<MemoryPrefs> store_;
    std::shared_ptr<const LevelData> level_;
};

inline LevelData LoadLevelFile(const std::string& path) {
    LevelParseResult parsed = ParseLevelFile(path);
    EXPECT_TRUE(parsed.level) << parsed.error;
    return parsed.level ? *parsed.level : LevelData{};
}

inline LevelData LoadLevelText(const std::string& text) {
    LevelParseResult parsed = ParseLevelString(text, "test.json");
    EXPECT_TRUE(parsed.level) << parsed.error;
    return parsed.level ? *parsed.level : LevelData{};
}

}  // namespace sy::test
