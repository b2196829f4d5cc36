#pragma once

#include "level/LevelData.h"

namespace sy {

class GameObject;
class World;
class ItemGenerator;
class QueManager;
class MoneyCollector;
class LockerItems;
class UIController;

// The builders of the scene's pieces, one per kind of thing a level file describes.
ItemGenerator& BuildStation(World& world, GameObject& restaurant, const StationData& data);
QueManager& BuildLine(GameObject& restaurant, const LineData& data, int levelID);
MoneyCollector& BuildMoneySpot(GameObject& restaurant, const MoneySpotData& data);
LockerItems& BuildSpot(GameObject& restaurant, const SpotData& data);
UIController& BuildHud(World& world);
// The player level bar and panel, the happiness numbers, the happiness panel and the
// leaderboard, with their managers, on the HUD.
void BuildProgressHud(GameObject& hud, const ProgressData& data);
// "Customer", "OrderItem", "MoneyItemCollector", "moneyUI" and "Money".
void RegisterLevelTemplates(World& world);

}  // namespace sy
