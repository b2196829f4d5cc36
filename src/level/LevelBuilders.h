#pragma once

#include <vector>

#include "level/LevelData.h"

namespace sy {

class GameObject;
class World;
class ItemGenerator;
class QueManager;
class MoneyCollector;
class LockerItems;
class UIController;
class PauseMenu;
class Guidance;
class PlayerController;
class PhoneBooth;

// The builders of the scene's pieces, one per kind of thing a level file describes.
// Money generators and piles of money: stations whose kind is never ordered.
bool IsMoneyStation(const StationData& data);
ItemGenerator& BuildStation(World& world, GameObject& restaurant, const StationData& data);
QueManager& BuildLine(GameObject& restaurant, const LineData& data, int levelID);
MoneyCollector& BuildMoneySpot(GameObject& restaurant, const MoneySpotData& data);
LockerItems& BuildSpot(GameObject& restaurant, const SpotData& data);
// What a spot builds, as the player reads it: a name and an icon's sprite id.
struct SpotCaptionText {
    std::string title;
    std::string sprite;
};
SpotCaptionText CaptionOf(const SpotData& data);
// The spot's SpotCaption, and its icon and name over the pad on its canvas.
void AddSpotCaption(GameObject& spot, GameObject& canvas, const SpotData& data);
// Floor markings of the station and counter zones under `restaurants`: a border in the zone's
// colour and its icon.
void MarkZones(GameObject& restaurants);
// The spots' light plates and the dark ink on them.
constexpr unsigned kSpotPlate = 0xfff8e1;
constexpr unsigned kSpotInk = 0x3e2723;
UIController& BuildHud(World& world);
// The player level bar and panel, the happiness numbers, the happiness panel and the
// leaderboard, with their managers, on the HUD.
void BuildProgressHud(GameObject& hud, const ProgressData& data);
// Gives the player level every level lock of the scene to re-check at level-ups.
void LinkLevelLocks(World& world);
// The pause button and the pause panel with the settings, on a canvas of their own.
PauseMenu& BuildPauseMenu(World& world);
// The new player's guidance (floor arrow, goal marker, hint line), the floating money texts of
// the avatar and the unlock banner.
Guidance& BuildGuidance(World& world, PlayerController& player);
// The assistant upgrades' covers, one per restaurant, hidden once it has an assistant.
struct ShopLocks {
    std::vector<GameObject*> speed;
    std::vector<GameObject*> capacity;
};
// The upgrade menu's pages, one per restaurant: avatar and station rows on the kitchen tab,
// assistant rows on the assistants tab. Every row is one of the HUD's shop buttons.
ShopLocks BuildShop(UIController& ui, const LevelData& level);
// The offer and request popups of the HUD, and the vehicle offers' buttons.
void BuildOfferPopups(GameObject& hud, UIController& ui);
// The booth's object is its popup zone.
PhoneBooth& BuildPhoneBooth(GameObject& restaurant, const PhoneBoothData& data);
// The short message line over the HUD (ToastMessage), on the HUD's root.
void BuildToast(GameObject& hud);
// The level-complete bonus wheel (UIController's levelComplete_Panel and its parts).
void BuildLevelCompletePanel(GameObject& hud, UIController& ui);
// "Customer", "OrderItem", "MoneyItemCollector", "moneyUI" and "Money".
void RegisterLevelTemplates(World& world);

}  // namespace sy
