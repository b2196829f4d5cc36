#include "world/LevelLocker.h"

#include <string>

#include "core/GamePreferences.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"

namespace sy {

void LevelLocker::Start() {
    CheckLock(false);
}

void LevelLocker::CheckLock(bool activateHelp) {
    if (Text* label = levellockUIText.get()) label->text = std::to_string(levelToUnlock + 1);
    // The player level manager writes the level to the store before it asks the locks.
    if (lockInActive || GamePreferences::GetPlayerLevel() < levelToUnlock) return;
    lockInActive = true;
    if (GameObject* help = activateHelpTarget.get()) help->SetActive(activateHelp);
    for (const auto& lock : locksToHide)
        if (lock) lock->SetActive(false);
}

}  // namespace sy
