#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "core/GameManager.h"
#include "level/LevelBuilder.h"
#include "level/LevelParser.h"
#include "platform/core/World.h"
#include "player/PlayerController.h"
#include "production/ItemGenerator.h"

namespace sy {
namespace {

const std::string kDefaultLevel = std::string(SNACKYARD_SOURCE_DIR) + "/assets/levels/default.json";

nlohmann::json DefaultJson() {
    std::ifstream in(kDefaultLevel);
    return nlohmann::json::parse(in);
}

TEST(LevelParser, TheDefaultLevelIsValidAndComplete) {
    LevelParseResult r = ParseLevelFile(kDefaultLevel);
    ASSERT_TRUE(r.level) << r.error;
    ASSERT_GE(r.level->restaurants.size(), 2u);
    const RestaurantData& first = r.level->restaurants[0];
    EXPECT_EQ(first.stations.size(), 3u);
    EXPECT_GE(first.lines.size(), 2u);
    EXPECT_TRUE(first.moneySpot.has_value());
    EXPECT_TRUE(first.trash.has_value());
    EXPECT_TRUE(first.upgradeCorner.has_value());
    EXPECT_FALSE(first.doors.empty());
    // The first three stations cost 30, 40 and 70 coins, their workers 10, 50 and 60.
    std::map<std::string, int> prices;
    for (const SpotData& s : first.spots)
        prices[s.id] = s.price.value_or(-1);
    EXPECT_EQ(prices["burgerSpot"], 30);
    EXPECT_EQ(prices["friesSpot"], 40);
    EXPECT_EQ(prices["cokeSpot"], 70);
    EXPECT_EQ(prices["burgerWorkerSpot"], 10);
    EXPECT_EQ(prices["friesWorkerSpot"], 50);
    EXPECT_EQ(prices["cokeWorkerSpot"], 60);
    EXPECT_EQ(prices["secondLineSpot"], 150);
}

TEST(LevelParser, BadFilesAreRefusedWithTheirPathAndProblem) {
    struct Case {
        const char* what;
        std::function<void(nlohmann::json&)> spoil;
        const char* path;
        const char* problem;
    };
    std::vector<Case> cases{
        {"missing player", [](nlohmann::json& j) { j.erase("player"); },
         "at /:", "missing field \"player\""},
        {"wrong type", [](nlohmann::json& j) { j["player"]["movementSpeed"] = "fast"; },
         "/player/movementSpeed", "expected a number"},
        {"unknown kind",
         [](nlohmann::json& j) { j["restaurants"][0]["stations"][0]["kind"] = "pizza"; },
         "/restaurants/0/stations/0/kind", "unknown name \"pizza\""},
        {"unknown reference",
         [](nlohmann::json& j) { j["restaurants"][0]["spots"][0]["unlocks"] = "nowhere"; },
         "/restaurants/0/spots/0/unlocks", "unknown station, line or prop"},
        {"unknown next spot",
         [](nlohmann::json& j) { j["restaurants"][0]["spots"][0]["next"][0] = "ghost"; },
         "/restaurants/0/spots/0/next/0", "unknown spot \"ghost\""},
        {"duplicate id",
         [](nlohmann::json& j) { j["restaurants"][0]["spots"][1]["id"] = "burgerSpot"; },
         "/restaurants/0/spots/1", "duplicate spot id"},
        {"misspelt field",
         [](nlohmann::json& j) { j["restaurants"][0]["stations"][0]["slotz"] = 3; },
         "/restaurants/0/stations/0/slotz", "unknown field"},
        {"unknown game value", [](nlohmann::json& j) { j["game"]["playerSped"] = 3; },
         "/game/playerSped", "unknown game value"},
        {"bad zone tag",
         [](nlohmann::json& j) { j["restaurants"][0]["zones"][0]["tag"] = "Kitchen"; },
         "/restaurants/0/zones/0/tag", "unknown zone tag"},
        {"order bounds",
         [](nlohmann::json& j) { j["restaurants"][0]["lines"][0]["maximumOrder"] = 0; },
         "/restaurants/0/lines/0/maximumOrder", "at least 1"},
    };
    for (const Case& c : cases) {
        nlohmann::json j = DefaultJson();
        c.spoil(j);
        LevelParseResult r = ParseLevelString(j.dump(), "broken.json");
        EXPECT_FALSE(r.level) << c.what;
        EXPECT_NE(r.error.find("broken.json"), std::string::npos) << r.error;
        EXPECT_NE(r.error.find(c.path), std::string::npos) << c.what << ": " << r.error;
        EXPECT_NE(r.error.find(c.problem), std::string::npos) << c.what << ": " << r.error;
    }
    LevelParseResult syntax = ParseLevelString("{\"name\": ", "broken.json");
    EXPECT_FALSE(syntax.level);
    EXPECT_NE(syntax.error.find("not valid JSON"), std::string::npos) << syntax.error;
}

TEST(LevelBuilder, TheDefaultLevelBuildsItsRestaurantsStationsAndAvatar) {
    LevelParseResult r = ParseLevelFile(kDefaultLevel);
    ASSERT_TRUE(r.level) << r.error;
    World world;
    BuildLevel(world, *r.level);
    world.Step();
    ASSERT_NE(GameManager::instance, nullptr);
    EXPECT_EQ(GameManager::instance->shopsInGame.size(), r.level->restaurants.size());
    ASSERT_NE(PlayerController::Instance, nullptr);
    EXPECT_EQ(GameManager::instance->playerSpeedBasePrice, 20);  // a game value from the file
    EXPECT_FLOAT_EQ(GameManager::instance->playerSpeedGrowthRate, 1.35f);
    for (PickupGameTyps kind :
         {PickupGameTyps::burgers, PickupGameTyps::fries, PickupGameTyps::coke}) {
        auto row = FindItemRow(GameManager::instance->itemUpgrades, kind);
        ASSERT_TRUE(row);
        ASSERT_TRUE(row->itemGenerator) << NameOf(kind);
        EXPECT_EQ(row->itemGenerator->genertorType, kind);
    }
}

}  // namespace
}  // namespace sy
