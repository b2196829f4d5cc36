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
class PhoneBooth;

// The builders of the scene's pieces, one per kind of thing a level file describes.
// Money generators and piles of money: stations whose kind is never ordered.
bool IsMoneyStation(const StationData& data);
ItemGenerator& BuildStation(World& world, GameObject& restaurant, const StationData& data);
QueManager& BuildLine(GameObject& restaurant, const LineData& data, int levelID);
MoneyCollector& BuildMoneySpot(GameObject& restaurant, const MoneySpotData& data);
LockerItems& BuildSpot(GameObject& restaurant, const SpotData& data);
UIController& BuildHud(World& world);
// The pause button and the pause panel with the settings, on a canvas of their own.
PauseMenu& BuildPauseMenu(World& world);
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
// "Customer", "OrderItem", "MoneyItemCollector", "moneyUI" and "Money".
void RegisterLevelTemplates(World& world);

}  // namespace sy
