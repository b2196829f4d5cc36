#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/GameManager.h"
#include "core/GameTestSupport.h"
#include "core/MinimalScene.h"
#include "core/SaveManager.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/prefs/MemoryPrefs.h"
#include "platform/sdk/MernixSdk.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/UIController.h"
#include "world/LockerItems.h"

namespace sy::test {

// A store shared across launches that also counts the integer writes per key, so that a test
// can tell a key written again with the same value from one left alone.
class CountingPrefs : public SharedPrefs {
  public:
    CountingPrefs(std::shared_ptr<MemoryPrefs> data, std::map<std::string, int>& writes)
        : SharedPrefs(std::move(data)), writes_(writes) {}
    void SetInt(std::string_view key, int v) override {
        ++writes_[std::string(key)];
        SharedPrefs::SetInt(key, v);
    }

  private:
    std::map<std::string, int>& writes_;
};

// What a purchase spot is built with; the rest of the spot keeps its defaults.
struct SpotSpec {
    LockerType type = LockerType::Que;
    int scenePrice = 100;  // coins
    bool active = true;
    bool isWorker = false;
    bool isManager = false;
    bool isAdLocked = false;
    PickupGameTyps kind = PickupGameTyps::burgers;
    // Index of a spot (in the launch's list) that this spot's acquisition switches on.
    int unlocks = -1;
};

// A spot's scene objects: "Spot i" holds the spot; its canvas holds the label's parent (the
// pulsing part) with the label, the fill and the two icons.
struct SpotParts {
    LockerItems* spot = nullptr;
    BoxCollider* zone = nullptr;
    GameObject* canvas = nullptr;
    GameObject* pulse = nullptr;
    Text* label = nullptr;
    Image* fill = nullptr;
    GameObject* unlocked = nullptr;
    GameObject* helper = nullptr;
    GameObject* moneyIcon = nullptr;
    GameObject* adIcon = nullptr;
};

// Launches of the minimal scene on one store, each with the same list of purchase spots (all
// listed in the save manager, in order) and a HUD with its money label. Frames are 1/60 s.
class SpotScene : public ::testing::Test {
  protected:
    static constexpr int kFramesPerSecond = 60;

    void Launch(const std::vector<SpotSpec>& setups, AdAvailability ads = AdAvailability::Ready) {
        spots.clear();
        world.reset();
        world = std::make_unique<World>();
        world->AddSystem<PrefsSystem>(std::make_unique<CountingPrefs>(store, writes));
        AdSettings settings = adSettings;
        settings.availability = ads;
        world->AddSystem<MernixSdk>(settings);
        InstallClock(*world);
        // The HUD comes first, so that its first frame runs before the game manager's.
        GameObject& hud = world->CreateObject("HUD");
        ui = &hud.AddComponent<UIController>();
        ui->commonGameMoney = hud.CreateChild("Money").AddComponent<Text>();
        BuildMinimalScene(*world);
        for (std::size_t i = 0; i < setups.size(); ++i)
            spots.push_back(BuildSpot(setups[i], int(i)));
        for (std::size_t i = 0; i < setups.size(); ++i)
            if (setups[i].unlocks >= 0)
                spots[i].spot->relatedRequirements.emplace_back(
                    spots[std::size_t(setups[i].unlocks)].spot->gameObject());
        for (std::size_t i = 0; i < setups.size(); ++i)
            spots[i].spot->gameObject().SetActive(setups[i].active);
    }

    void Step(int frames = 1) { world->StepFrames(frames); }
    void StepSeconds(float seconds) { Step(int(seconds * kFramesPerSecond + 0.5f)); }

    GameManager& manager() { return *GameManager::instance; }
    LockerItems& spot(int i) { return *spots[std::size_t(i)].spot; }
    int Stored(const std::string& key) const { return store->GetInt(key, -1); }
    bool HasKey(const std::string& key) const { return store->HasKey(key); }
    int Writes(const std::string& key) const {
        auto it = writes.find(key);
        return it == writes.end() ? 0 : it->second;
    }
    // Design events sent so far whose names start with `prefix`.
    std::vector<SentEvent> EventsStartingWith(const std::string& prefix) const {
        std::vector<SentEvent> out;
        for (const SentEvent& e : log.DesignEvents())
            if (e.name.rfind(prefix, 0) == 0) out.push_back(e);
        return out;
    }

    std::shared_ptr<MemoryPrefs> store = std::make_shared<MemoryPrefs>();
    // The simulated SDK's settings for the next launch (its availability is Launch's argument).
    AdSettings adSettings;
    std::map<std::string, int> writes;
    LogCapture log;
    std::unique_ptr<World> world;
    UIController* ui = nullptr;
    std::vector<SpotParts> spots;

  private:
    SpotParts BuildSpot(const SpotSpec& setup, int index) {
        SpotParts parts;
        GameObject& o = world->CreateObject("Spot " + std::to_string(index));
        o.SetActive(false);
        o.setTag("LockedItem");
        auto& zone = o.AddComponent<BoxCollider>();
        zone.setTrigger(true);
        zone.setSize({2.0f, 1.0f, 2.0f});
        parts.zone = &zone;
        LockerItems& spot = o.AddComponent<LockerItems>();
        spot.lockerType = setup.type;
        spot.requiredMoney = setup.scenePrice;
        spot.isWorker = setup.isWorker;
        spot.isManager = setup.isManager;
        spot.isAdLocked = setup.isAdLocked;
        spot.btnGeneratorType = setup.kind;
        spot.happinessComponent = {5, 50};
        parts.spot = &spot;
        parts.canvas = &o.CreateChild("Canvas");
        spot.lockerCanvas = *parts.canvas;
        parts.pulse = &parts.canvas->CreateChild("Price");
        parts.label = &parts.pulse->CreateChild("Label").AddComponent<Text>();
        spot.requiredMoneyText = *parts.label;
        parts.fill = &parts.canvas->CreateChild("Fill").AddComponent<Image>();
        parts.fill->fillMethod = Image::FillMethod::Radial360;
        spot.imageLockerFill = *parts.fill;
        parts.moneyIcon = &parts.canvas->CreateChild("MoneyIcon");
        spot.moneyIcon = *parts.moneyIcon;
        parts.adIcon = &parts.canvas->CreateChild("AdIcon");
        parts.adIcon->SetActive(false);
        spot.adIcon = *parts.adIcon;
        parts.helper = &world->CreateObject("Helper " + std::to_string(index));
        spot.targetHelper = *parts.helper;
        parts.unlocked = &world->CreateObject("Unlocked " + std::to_string(index));
        parts.unlocked->SetActive(false);
        spot.mainObjectToUnlock = *parts.unlocked;
        spot.posToJump = o.CreateChild("CoinTarget");
        SaveManager::Instance->savedItems.emplace_back(spot);
        return parts;
    }
};

}  // namespace sy::test
