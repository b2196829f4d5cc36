#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace sy {

class Text;

// The pause panel with the player's settings. Esc, P (outside a development run, where P is a
// shortcut) or the HUD's pause button open it; while it is open the game's time stands still.
// Esc that closes the shop does not open it. F11 switches fullscreen at any time. Fields are set
// in the scene.
class PauseMenu : public Component {
  public:
    static inline PauseMenu* Instance = nullptr;

    Ref<GameObject> panel;         // shown while paused
    Ref<GameObject> confirmPanel;  // "start over?", over the panel
    Ref<Text> soundValue;
    Ref<Text> musicValue;
    Ref<Text> vibrationValue;
    Ref<Text> textSizeValue;
    Ref<Text> fullscreenValue;

    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    bool UpdatesWhilePaused() const override { return true; }

    bool isOpen() const;
    void Open();
    void Close();
    void ToggleSound();
    void ToggleMusic();
    void ToggleVibration();
    void CycleTextSize();
    void ToggleFullscreen();
    void AskStartOver();
    void CancelStartOver();
    // Wipes the progress (the settings stay) and starts the scene again.
    void ConfirmStartOver();
    void QuitGame();

  private:
    bool OpenKeyPressed() const;
    void Refresh();

    bool shopWasOpen_ = false;
};

}  // namespace sy
