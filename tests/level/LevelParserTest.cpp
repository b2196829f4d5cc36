/*
 * Follows a level from JSON text to a running world: the default level must parse with its
 * expected content, spoiled copies must be refused with a helpful message, and the parsed result
 * must build into live objects. The refusal cases start from the default file and make one
 * deliberate change, so they lean on that file's contents and on the order of its arrays. A parse
 * result carries either a level or an error text, which is why the tests check the level before
 * they dereference it and print the error when it is absent.
 */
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

// Reads the file afresh on every call, so a caller may edit its copy without touching another
// case. If the file cannot be opened, the parse meets empty input and throws, so the calling test
// fails instead of working on an empty tree.
nlohmann::json DefaultJson() {
    std::ifstream in(kDefaultLevel);
    return nlohmann::json::parse(in);
}

TEST(LevelParser, TheDefaultLevelIsValidAndComplete) {
    LevelParseResult r = ParseLevelFile(kDefaultLevel);
    // A fatal assertion, because the lines below dereference the level; the parser's own message
    // is printed on failure.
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
    // Neither kind of gap can pass for a real price: a spot without a price is stored as -1, and
    // an id missing from the file reads as 0 through the map's operator[].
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

// Runs a table of single edits, then a few texts that are not JSON at all. A new rule in the
// parser can be covered by adding one row.
TEST(LevelParser, BadFilesAreRefusedWithTheirPathAndProblem) {
    struct Case {
        const char* what;
        // Edits the tree in place, hence the reference parameter.
        std::function<void(nlohmann::json&)> spoil;
        // A fragment to look for in the error, not necessarily the whole path: "/next/0" matches
        // whichever spot the parser names.
        const char* path;
        const char* problem;
    };
    // Indexing a non-const nlohmann tree creates a missing key instead of failing. The
    // misspelt-field rows rely on this to add a field, but a row that misspells a path by accident
    // would also add one and so test something else.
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
         "/restaurants/0/lines/0/maximumOrder", "between 1 and"},
        // Numbers that would exhaust memory or overflow what is computed from them.
        {"huge line", [](nlohmann::json& j) { j["restaurants"][0]["lines"][0]["places"] = 100000000; },
         "/restaurants/0/lines/0/places", "between 1 and"},
        {"huge station",
         [](nlohmann::json& j) { j["restaurants"][0]["stations"][0]["slots"] = 2000000000; },
         "/restaurants/0/stations/0/slots", "between 1 and"},
        {"unsigned beyond int",
         [](nlohmann::json& j) {
             // The largest unsigned 64-bit number, which the JSON reader keeps exactly. Narrowed
             // to int unchecked it would usually become -1, so the range must be tested on the
             // wide value; the expected message is accordingly the one about range, not the one
             // about bounds.
             j["restaurants"][0]["stations"][0]["slots"] = 18446744073709551615ull;
         },
         "/restaurants/0/stations/0/slots", "out of range"},
        {"money devisor", [](nlohmann::json& j) { j["game"]["baseGameMoneyDevisor"] = 1e20; },
         "/game/baseGameMoneyDevisor", "between 1 and 1000"},
        {"fractional integer game value",
         [](nlohmann::json& j) { j["game"]["VIP_Continuous_Skips"] = 2.5; },
         "/game/VIP_Continuous_Skips", "whole number"},
        {"huge floor",
         [](nlohmann::json& j) { j["restaurants"][0]["floors"][0]["size"] = {500, 0.2, 500}; },
         "/restaurants/0/floors/0/size", "at most"},
        {"far position",
         [](nlohmann::json& j) { j["restaurants"][0]["stations"][0]["position"][0] = 1e30; },
         "/restaurants/0/stations/0/position/0", "between"},
        {"overflowing earning",
         [](nlohmann::json& j) { j["economy"][0]["earning"] = 2147483647; },
         "/economy/0/earning", "between 0 and"},
        {"runaway speed", [](nlohmann::json& j) { j["player"]["movementSpeed"] = 1e300; },
         "/player/movementSpeed", "between 0 and"},
        {"negative price", [](nlohmann::json& j) { j["restaurants"][0]["spots"][0]["price"] = -1; },
         "/restaurants/0/spots/0/price", "between 0 and"},
        {"repeated economy row",
         [](nlohmann::json& j) { j["economy"].push_back(j["economy"][0]); },
         "kind", "a second row for"},
        {"kind without economy row",
         [](nlohmann::json& j) {
             // Must be a reference: a copy would lose the row while the tree under test kept it.
             auto& e = j["economy"];
             // The size is read again on each round, so the loop does not run past the end of the
             // array once a row has been erased.
             for (size_t i = 0; i < e.size(); ++i)
                 if (e[i]["kind"] == "fries") e.erase(i);
         },
         "/kind", "no economy row for \"fries\""},
        {"progress without orders", [](nlohmann::json& j) { j["progress"]["orders_Start"] = 0; },
         "/progress/orders_Start", "between 1 and"},
        {"misspelt progress value",
         [](nlohmann::json& j) { j["progress"]["bonusScores"] = 100; }, "/progress",
         "bonusScores"},
        {"negative growth",
         [](nlohmann::json& j) { j["progress"]["levelIncrease_SatisfactionMultiplier"] = -1; },
         "/progress/levelIncrease_SatisfactionMultiplier", "between 0 and"},
        {"looping next chain",
         [](nlohmann::json& j) {
             // The first spot's first follower leads back to the first spot.
             auto& spots = j["restaurants"][0]["spots"];
             // Both ids are copied out before anything is rewritten. If A is the first spot and B
             // its first follower, B's whole list becomes just A, and the walk A, B, A never ends.
             std::string first = spots[0]["id"], follower = spots[0]["next"][0];
             for (auto& s : spots)
                 if (s["id"] == follower) s["next"] = {first};
         },
         "/next/0", "the next chain loops"},
    };
    for (const Case& c : cases) {
        nlohmann::json j = DefaultJson();
        c.spoil(j);
        // The edited tree is written back to text so that the whole parser runs, JSON reading
        // included. The second argument is the name the error must quote.
        LevelParseResult r = ParseLevelString(j.dump(), "broken.json");
        EXPECT_FALSE(r.level) << c.what;
        EXPECT_NE(r.error.find("broken.json"), std::string::npos) << r.error;
        EXPECT_NE(r.error.find(c.path), std::string::npos) << c.what << ": " << r.error;
        // Path and problem are searched for separately, so the wording between them may change
        // freely.
        EXPECT_NE(r.error.find(c.problem), std::string::npos) << c.what << ": " << r.error;
    }
    // Any failure of the JSON reader is a refusal, never an exception out of the parser.
    for (const char* text : {"{\"name\": ", "{\"name\": 1e400}", "[1e400]", "\xEF\xBB\xBF"}) {
        // These texts fail in different ways: an object cut short, numbers beyond the range of a
        // double (about 1.8e308), and a byte order mark with nothing after it. nlohmann reports
        // the oversized numbers with another exception type than bad syntax, so handling only its
        // parse error would let them escape.
        LevelParseResult bad = ParseLevelString(text, "broken.json");
        EXPECT_FALSE(bad.level) << text;
        EXPECT_NE(bad.error.find("not valid JSON"), std::string::npos) << bad.error;
    }
}

TEST(LevelParser, AByteOrderMarkIsAccepted) {
    // The mark is accepted only because a complete level follows it; alone it is refused in the
    // test above.
    LevelParseResult r = ParseLevelString("\xEF\xBB\xBF" + DefaultJson().dump(), "bom.json");
    EXPECT_TRUE(r.level) << r.error;
}

TEST(LevelBuilder, TheDefaultLevelBuildsItsRestaurantsStationsAndAvatar) {
    LevelParseResult r = ParseLevelFile(kDefaultLevel);
    ASSERT_TRUE(r.level) << r.error;
    World world;
    BuildLevel(world, *r.level);
    // One frame runs before anything is checked, so the expectations describe the level in play
    // and not merely as constructed.
    world.Step();
    ASSERT_NE(GameManager::instance, nullptr);
    EXPECT_EQ(GameManager::instance->shopsInGame.size(), r.level->restaurants.size());
    ASSERT_NE(PlayerController::Instance, nullptr);
    EXPECT_EQ(GameManager::instance->playerSpeedBasePrice, 20);  // a game value from the file
    // 1.35 has no exact binary form, so the comparison allows for float rounding.
    EXPECT_FLOAT_EQ(GameManager::instance->playerSpeedGrowthRate, 1.35f);
    for (PickupGameTyps kind :
         {PickupGameTyps::burgers, PickupGameTyps::fries, PickupGameTyps::coke}) {
        auto row = FindItemRow(GameManager::instance->itemUpgrades, kind);
        ASSERT_TRUE(row);
        // A row can exist without a generator linked to it, so the link is checked before it is
        // followed.
        ASSERT_TRUE(row->itemGenerator) << NameOf(kind);
        // Catches crossed links, such as the fries row pointing at the burger generator.
        EXPECT_EQ(row->itemGenerator->genertorType, kind);
    }
}

}  // namespace
}  // namespace sy
