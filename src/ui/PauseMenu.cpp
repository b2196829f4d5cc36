/*
 * Runs the pause menu: reads its keys, freezes and resumes the world, and edits the stored
 * settings. Update acts on the keys using the shop state that LateUpdate recorded at the end of
 * the previous frame. The setting handlers write to the store first, then apply the change where
 * the world needs it, and finally have Refresh redraw the labels from the store. Starting over
 * goes through a second panel, and the wipe waits for its confirmation.
 */
#include "ui/PauseMenu.h"

#include "core/GamePreferences.h"
#include "platform/core/World.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Text.h"
#include "ui/GameSettings.h"
#include "ui/UIController.h"

namespace sy {
namespace {

const char* OnOff(bool on) {
    return on ? "On" : "Off";
}

void SetText(const Ref<Text>& label, const std::string& value) {
    if (Text* t = label.get()) t->text = value;
}

// False when there is no controller or menu. The shop still counts as open while it shrinks,
// because its object is switched off at the end of that animation.
bool ShopOpen() {
    UIController* ui = UIController::Instance;
    GameObject* menu = ui ? ui->upgradeUI.get() : nullptr;
    return menu && menu->activeSelf();
}

}  // namespace

void PauseMenu::Awake() {
    BindSingleton(Instance);
}

void PauseMenu::Start() {
    GameSettings::Apply(world());
    if (GameObject* p = panel.get()) p->SetActive(false);
    if (GameObject* c = confirmPanel.get()) c->SetActive(false);
}

void PauseMenu::Update() {
    InputState& in = world().input();
    if (in.keyPressed(Key::F11)) ToggleFullscreen();
    if (!OpenKeyPressed()) return;
    // One key both opens and closes. Closing needs no look at the shop; opening is refused if the
    // shop was still up when the last frame ended.
    if (isOpen()) {
        Close();
    } else if (!shopWasOpen_) {
        Open();
    }
}

// Seen after every Update of the frame: an Esc that closed the shop this frame is the shop's.
void PauseMenu::LateUpdate() {
    shopWasOpen_ = ShopOpen();
}

bool PauseMenu::OpenKeyPressed() const {
    const InputState& in = world().input();
    bool p = !in.devKeysEnabled() && in.keyPressedUngated(Key::P);
    return in.keyPressed(Key::Escape) || p;
}

bool PauseMenu::isOpen() const {
    GameObject* p = panel.get();
    return p && p->activeSelf();
}

// Can be called directly as well as by key, and then the shop does not hold it back. The
// confirmation is hidden so that a question left from earlier does not reappear.
void PauseMenu::Open() {
    shopWasOpen_ = ShopOpen();
    if (GameObject* p = panel.get()) p->SetActive(true);
    if (GameObject* c = confirmPanel.get()) c->SetActive(false);
    world().SetPaused(true);
    Refresh();
}

void PauseMenu::Close() {
    if (GameObject* p = panel.get()) p->SetActive(false);
    if (GameObject* c = confirmPanel.get()) c->SetActive(false);
    world().SetPaused(false);
}

void PauseMenu::ToggleSound() {
    GamePreferences::SetSounds(!GamePreferences::IsSoundOn());
    GameSettings::Apply(world());
    Refresh();
}

void PauseMenu::ToggleMusic() {
    GameSettings::SetMusic(!GameSettings::IsMusicOn());
    GameSettings::Apply(world());
    Refresh();
}

// Unlike the other toggles, this has nothing to apply to the world: the stored value and its label
// are all that change here.
void PauseMenu::ToggleVibration() {
    GamePreferences::SetVibration(!GamePreferences::IsVibrationOn());
    Refresh();
}

void PauseMenu::CycleTextSize() {
    // Wraps to the first size after the last: with three sizes, 2 becomes (2 + 1) % 3 = 0.
    GameSettings::SetTextSize((GameSettings::GetTextSize() + 1) % GameSettings::kTextSizeCount);
    GameSettings::Apply(world());
    Refresh();
}

void PauseMenu::ToggleFullscreen() {
    GameSettings::SetFullscreen(!GameSettings::IsFullscreen());
    GameSettings::Apply(world());
    Refresh();
}

void PauseMenu::AskStartOver() {
    if (GameObject* c = confirmPanel.get()) c->SetActive(true);
}

void PauseMenu::CancelStartOver() {
    if (GameObject* c = confirmPanel.get()) c->SetActive(false);
}

void PauseMenu::ConfirmStartOver() {
    // DeleteAll wipes the settings along with the progress, so all five are read beforehand and
    // written back before the scene loads again.
    bool sound = GamePreferences::IsSoundOn();
    bool vibration = GamePreferences::IsVibrationOn();
    bool music = GameSettings::IsMusicOn();
    int textSize = GameSettings::GetTextSize();
    bool fullscreen = GameSettings::IsFullscreen();
    PlayerPrefs::DeleteAll();
    GamePreferences::SetSounds(sound);
    GamePreferences::SetVibration(vibration);
    GameSettings::SetMusic(music);
    GameSettings::SetTextSize(textSize);
    GameSettings::SetFullscreen(fullscreen);
    world().LoadScene(world().sceneName());
}

void PauseMenu::QuitGame() {
    world().Quit();
}

void PauseMenu::Refresh() {
    SetText(soundValue, OnOff(GamePreferences::IsSoundOn()));
    SetText(musicValue, OnOff(GameSettings::IsMusicOn()));
    SetText(vibrationValue, OnOff(GamePreferences::IsVibrationOn()));
    SetText(textSizeValue, GameSettings::TextSizeName(GameSettings::GetTextSize()));
    SetText(fullscreenValue, OnOff(GameSettings::IsFullscreen()));
}

}  // namespace sy
