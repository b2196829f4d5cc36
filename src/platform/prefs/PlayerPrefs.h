#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/core/World.h"
#include "platform/prefs/PrefsStore.h"

namespace sy {

// Holds the world's preference store and commits each frame's writes at the frame's end, and on
// focus loss, quit and scene reload.
class PrefsSystem : public WorldSystem {
  public:
    explicit PrefsSystem(std::unique_ptr<PrefsStore> store) : store_(std::move(store)) {}
    PrefsStore& store() { return *store_; }

    void Step(FrameStage stage, World&) override {
        if (stage == FrameStage::FrameEnd) store_->CommitFrame();
    }
    void OnApplicationFocus(bool focused) override {
        if (focused) return;
        store_->CommitFrame();
        store_->Sync();
    }
    void OnApplicationQuit() override {
        store_->CommitFrame();
        store_->Sync();
    }
    void OnSceneUnload() override { store_->CommitFrame(); }

  private:
    std::unique_ptr<PrefsStore> store_;
};

// The preference store as game code reads it. A world without a store gets a memory store on
// first use, so that tests need no set-up.
struct PlayerPrefs {
    static PrefsStore& Store();
    static bool HasKey(std::string_view key) { return Store().HasKey(key); }
    static int GetInt(std::string_view key, int defaultValue = 0) {
        return Store().GetInt(key, defaultValue);
    }
    static float GetFloat(std::string_view key, float defaultValue = 0.0f) {
        return Store().GetFloat(key, defaultValue);
    }
    static std::string GetString(std::string_view key, std::string_view defaultValue = "") {
        return Store().GetString(key, defaultValue);
    }
    // The stored text without a copy, for reads made every frame: valid until the key is
    // written or deleted.
    static std::string_view GetStringView(std::string_view key, std::string_view defaultValue = "") {
        return Store().GetStringView(key, defaultValue);
    }
    static void SetInt(std::string_view key, int value) { Store().SetInt(key, value); }
    static void SetFloat(std::string_view key, float value) { Store().SetFloat(key, value); }
    static void SetString(std::string_view key, std::string_view value) {
        Store().SetString(key, value);
    }
    static void DeleteKey(std::string_view key) { Store().DeleteKey(key); }
    static void DeleteAll() { Store().DeleteAll(); }
    // Commits at once (the frame's end does so anyway).
    static void Save() { Store().CommitFrame(); }
};

}  // namespace sy
