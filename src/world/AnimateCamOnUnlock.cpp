/*
 * Plays a camera reveal once per fisrtOpenLockId. Start checks the stored flag and either launches
 * the Reveal coroutine or, for a fence already revealed, hides it at once. Reveal moves through
 * timed steps: camera, particles, fence, labels, camera back, then the analytics event.
 */
#include "world/AnimateCamOnUnlock.h"

#include "ads/Analytics.h"
#include "core/EventsDateTime.h"
#include "core/GamePreferences.h"
#include "platform/core/World.h"
#include "platform/render/ParticleSystem.h"
#include "platform/tween/Tween.h"
#include "player/CameraFollower.h"
#include "player/PlayerController.h"

namespace sy {

namespace {
constexpr double kFenceDelaySeconds = 0.1;
constexpr float kGrowSeconds = 0.5f;

void PointCamera(GameObject* at) {
    if (CameraFollower* camera = CameraFollower::instance) camera->target = at;
}
}  // namespace

std::string AnimateCamOnUnlock::RevealName(int id) {
    switch (id) {
        case 0:
            return "0_Trash";
        case 1:
            return "1_UpgradeCorner";
        case 2:
            return "2_Fountain Unlocked";
        case 3:
            return "3_Fence Removed";
        default:
            return "";
    }
}

void AnimateCamOnUnlock::Start() {
    if (GamePreferences::GetFirstOpenStatus(fisrtOpenLockId) == 0) {
        StartCoroutine("Reveal", Reveal());
    } else if (isFence && fenceObje) {
        fenceObje->SetActive(false);
    }
}

Routine AnimateCamOnUnlock::Reveal() {
    // Set before the first wait, so a reveal that is cut short does not start over the next time.
    GamePreferences::SetFirstOpenStatus(fisrtOpenLockId, 1);
    CameraFollower* camera = CameraFollower::instance;
    // Kept as the camera's way back for the case that no player exists.
    Ref<GameObject> before = camera ? camera->target : Ref<GameObject>();
    PointCamera(&gameObject());
    co_await WaitForSeconds{waitForAnimation};
    for (const auto& effect : particlesToShow)
        if (effect) effect->Play();
    if (isFence) {
        co_await WaitForSeconds{kFenceDelaySeconds};
        if (fenceObje) fenceObje->SetActive(false);
    }
    for (const auto& ui : uiToShow) {
        if (!ui) continue;
        // Flattened before it is activated, so that the label grows from nothing instead of
        // flashing at full height.
        ui->transform().setLocalScale({1.0f, 0.0f, 1.0f});
        ui->SetActive(true);
        Tween::ScaleY(ui->transform(), 1.0f, kGrowSeconds);
    }
    // This wait includes the growth: with the default 2.0 s a label stands at full height for
    // about 1.5 s before it is hidden.
    co_await WaitForSeconds{waitForReset};
    // Back to the avatar, even when another reveal took the camera meanwhile.
    PointCamera(PlayerController::Instance ? &PlayerController::Instance->gameObject()
                                           : before.get());
    for (const auto& ui : uiToShow)
        if (ui) ui->SetActive(false);
    float seconds = EventsDateTime::instance
                        ? float(EventsDateTime::instance->GetGameplayTime(DateTimeFormat::Seconds))
                        : 0.0f;
    if (Analytics::instance)
        Analytics::instance->TrackEvent("W0:Advancement:Tutorial:" + RevealName(fisrtOpenLockId),
                                        seconds);
}

}  // namespace sy
