#include "world/LevelLocker.h"

#include <algorithm>
#include <string>

#include "core/GamePreferences.h"
#include "core/PlayerLevelManager.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"

namespace sy {

void LevelLocker::Start() {
    CheckLock(false);
}

void LevelLocker::CheckLock(bool activateHelp) {
    if (Text* label = levellockUIText.get()) label->text = std::to_string(levelToUnlock + 1);
    // The stored level counts too: on the first frame the manager may not have read it yet.
    PlayerLevelManager* levels = PlayerLevelManager::instance;
    int level =
        std::max(levels ? levels->currentPlayerLevel : 0, GamePreferences::GetPlayerLevel());
    if (lockInActive || level < levelToUnlock) return;
    lockInActive = true;
    if (GameObject* help = activateHelpTarget.get()) help->SetActive(activateHelp);
    for (const auto& lock : locksToHide)
        if (lock) lock->SetActive(false);
}

}  // namespace sy
