/*
 * Asks for the money drop when the avatar enters; if no pile could be created, the trigger stays
 * armed and the next entry tries again.
 */
#include "world/SkyDropTrigger.h"

#include "core/GamePreferences.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/prefs/PlayerPrefs.h"
#include "player/PlayerController.h"
#include "world/FromTheSky.h"

namespace sy {

void SkyDropTrigger::OnTriggerEnter(Collider& other) {
    if (dropped || !other.gameObject().GetComponent<PlayerController>()) return;
    if (PlayerPrefs::HasKey(std::string(GamePreferences::pileOfMoneyUsedMarker))) return;
    if (FromTheSky* sky = FromTheSky::instance; sky && sky->CreateCrate()) dropped = true;
}

}  // namespace sy
