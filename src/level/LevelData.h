#pragma once

#include <glm/glm.hpp>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/HappinessComponent.h"
#include "core/LockerType.h"
#include "core/PickupGameTyps.h"
#include "core/TransportationMethod.h"
#include "core/popupOpener.h"

namespace sy {

// A level file, read and checked in full before anything is built. Positions are in the
// restaurant's own frame (its origin), metres, y up; colours are RGBA 0..1.

struct BoxData {
    glm::vec3 center{0.0f};
    glm::vec3 size{1.0f};
    glm::vec4 color{1.0f};
};

struct FloorData : BoxData {
    bool walkable = true;
};

struct PropData : BoxData {
    std::string name;
    std::string shape = "box";  // box, cylinder, sphere, cone, capsule
    bool solid = true;          // blocks the avatar and the customers
};

struct ZoneData {
    std::string tag;
    glm::vec3 center{0.0f};
    glm::vec3 size{1.0f};
    std::optional<popupOpener> popup;  // the popup a "PopupOpener" zone opens
};

struct PhoneBoothData {
    glm::vec3 position{0.0f};
    float facing = 0.0f;                // degrees about y
    std::vector<PickupGameTyps> kinds;  // what a call may order
};

struct DoorData {
    glm::vec3 position{0.0f};  // the middle of the doorway, on the floor
    float width = 3.0f;
    float openAngle = 100.0f;  // degrees the leaf swings when the avatar comes near
};

struct StationData {
    std::string id;
    PickupGameTyps kind = PickupGameTyps::burgers;
    glm::vec3 position{0.0f};
    float facing = 0.0f;  // degrees about y
    int slots = 8;        // stack slots, two columns
    bool moneyGenerator = false;
    bool passive = false;
    bool pileOfMoney = false;
    int pileStock = 0;  // items stocked in a pile of money
};

struct LineData {
    std::string id;
    glm::vec3 counter{0.0f};              // the front place, where the order is taken
    glm::vec3 towards{0.0f, 0.0f, 1.0f};  // direction the line grows from the counter
    float spacing = 1.1f;
    int places = 4;
    glm::vec3 spawn{0.0f};
    glm::vec3 exit{0.0f};
    glm::vec3 deliverZoneCenter{0.0f};
    glm::vec3 deliverZoneSize{2.0f, 2.0f, 2.0f};
    // Where an assistant stands to serve the line, inside the deliver zone.
    glm::vec3 botPosition{0.0f};
    float queTimer = 4.0f;
    int minimumOrder = 1;
    int maximumOrder = 3;
    bool premiumLane = false;
};

// The bundle grid: `columns` bundles a column (local z), `rows` bundles a layer (so rows /
// columns columns along local x), layers `layerHeight` apart.
struct MoneySpotData {
    glm::vec3 position{0.0f};
    int columns = 3;
    int rows = 18;
    float layerHeight = 0.5f;
    int maxMoneyHolding = 300;
};

struct SpotData {
    std::string id;
    LockerType type = LockerType::food_generator;
    PickupGameTyps kind = PickupGameTyps::burgers;
    glm::vec3 position{0.0f};
    std::optional<int> price;       // absent: the price the game gives for the type
    std::string unlocks;            // id of the station, line or prop it reveals
    std::vector<std::string> next;  // spots switched on once this one is bought
    bool startsActive = false;
    bool adLocked = false;
    std::string yardItemName;  // with yardID, names a yard decoration in its event
    int yardID = 0;
    HappinessComponent happiness;
};

struct RestaurantData {
    std::string id;
    glm::vec3 origin{0.0f};
    std::vector<FloorData> floors;
    std::vector<BoxData> walls;
    std::vector<PropData> props;
    std::vector<ZoneData> zones;
    std::vector<DoorData> doors;
    std::vector<StationData> stations;
    std::vector<LineData> lines;
    std::optional<MoneySpotData> moneySpot;
    std::optional<glm::vec3> trash;
    std::optional<glm::vec3> upgradeCorner;
    std::optional<glm::vec3> suitcase;  // the suitcase offer's place; hidden until its time
    std::vector<SpotData> spots;
    glm::vec3 botSpawn{0.0f};
    bool outdoor = false;  // the yard: outdoor lines, its spots and piles kept by OutDoorLocker
    std::optional<PhoneBoothData> phoneBooth;
    int partyChance = 0;  // percent of eligible arrivals that are birthday customers
};

struct EconomyRow {
    PickupGameTyps kind = PickupGameTyps::burgers;
    int earning = 1;
    float generationTime = 2.0f;
    int itemPrice = 0;
    int generatorPrice = 0;
    int workerPrice = 0;
    int speedPrice = 20;
    float speedGrowth = 1.2f;
    int passivePrice = 50;
    float passiveGrowth = 1.5f;
};

struct TransportData {
    float timer = 0.0f;
    float speedModifier = 1.0f;
};

struct PlayerData {
    glm::vec3 position{0.0f};
    float movementSpeed = 4.0f;
    float pickUpShowTimerDefault = 1.5f;
    int defaultPickups = 10;
    std::map<TransportationMethod, TransportData> transport;
};

struct CameraData {
    glm::vec3 insideOffset{0.0f, 13.0f, -9.0f};
    glm::vec3 outsideOffset{0.0f, 16.0f, -11.0f};
    float fieldOfView = 50.0f;
};

// The player level's and the happiness manager's scene values.
struct ProgressData {
    int orders_Start = 10;  // orders needed at player level 0
    int order_MultiplyFactor = 2;
    int capacity_Increase = 1;
    int starting_Satisfaction = 20;  // satisfaction needed at happiness level 0
    float levelIncrease_SatisfactionMultiplier = 0.5f;
    int bonusScore = 500;  // shown money
    float levelIncrease_BonusScoreMultiplier = 0.5f;
};

// The game manager's scene values that the file may set; absent ones keep the code's defaults.
struct GameValues {
    std::map<std::string, double> numbers;
};

// Stairs up to a second floor: solid steps named "Stair_floor" (the avatar climbs them) under
// step looks that fold out while the avatar is on them, a landing at the top, and the zone at
// the bottom whose leaving opens or closes them. World frame.
struct StairsData {
    std::string id;
    glm::vec3 bottom{0.0f};  // the middle of the first step's front edge, on the floor
    glm::vec3 direction{0.0f, 0.0f, 1.0f};  // up the stairs, horizontal
    int steps = 16;
    float rise = 0.25f;  // metres a step
    float run = 0.6f;
    float width = 1.6f;
    float landing = 3.0f;  // depth of the landing at the top
};

// A restaurant on a second floor: parked at `parkedHeight` until the avatar walks up through
// the entrance zone, parked again when it leaves the exit zone. Zones in the world frame.
struct FloorLinkData {
    std::string restaurant;
    float parkedHeight = -30.0f;
    ZoneData entrance;
    ZoneData exit;
};

// A lock that opens with the player level: a barrier and a sign, gone once it opens.
struct LockData {
    std::string id;
    int levelToUnlock = 1;  // 0-based
    BoxData barrier;
    std::optional<glm::vec3> help;  // where the help marker shows once a level-up opened it
};

// A one-time camera reveal on the first showing of an object the file names.
struct RevealData {
    int id = 0;
    std::string target;  // station, line, prop, or "<restaurant>_trash" / "_upgradeCorner"
    float waitForAnimation = 1.0f;
    float waitForReset = 2.0f;
    std::string fence;  // a prop removed by the reveal
};

struct WandererData {
    bool dog = false;
    bool eating = false;
    glm::vec3 position{0.0f};
    float speed = 1.4f;
};

// A pile of money that falls from the sky the first time the avatar walks into a zone, while
// no pile has ever been used.
struct SkyDropData {
    glm::vec3 start{0.0f};
    glm::vec3 end{0.0f};
    int stock = 10;
    ZoneData trigger;
};

// Everything between the restaurants, in the world frame.
struct WorldData {
    std::vector<FloorData> grounds;
    std::vector<PropData> props;
    std::vector<StairsData> stairs;
    std::vector<FloorLinkData> floors;
    std::vector<LockData> locks;
    std::vector<RevealData> reveals;
    std::vector<WandererData> wanderers;
    std::optional<SkyDropData> skyDrop;
};

struct LevelData {
    std::string file;
    std::string name;
    GameValues game;
    ProgressData progress;
    std::vector<EconomyRow> economy;
    PlayerData player;
    CameraData camera;
    std::vector<RestaurantData> restaurants;
    WorldData world;
};

}  // namespace sy
