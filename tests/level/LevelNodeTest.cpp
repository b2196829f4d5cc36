/*
 * Parses small level texts and checks both the typed values read from them and the errors raised
 * for bad ones. An error carries the file, the path of the node at fault and the problem, and the
 * tests compare these separately. Ids are checked in the same way, through a registry that refuses
 * repeats and unknown names.
 */
#include <gtest/gtest.h>

#include "level/LevelNode.h"

namespace sy {
namespace {

// Keeps the parsed json together with its root node, so the data stays alive while the node is
// read.
struct Parsed {
    std::shared_ptr<nlohmann::json> storage;
    LevelNode root;
};

Parsed Parse(const std::string& text) {
    std::shared_ptr<nlohmann::json> storage;
    LevelNode root = ParseLevelText(text, "test.json", storage);
    return {storage, root};
}

TEST(LevelNode, ReadsTypedValuesWithDefaults) {
    auto p = Parse(R"({"name": "Burger", "price": 30, "pos": [1, 2.5, -3], "tint": "#ff8000",
                       "flags": {"open": true}, "list": [1, 2, 3]})");
    EXPECT_EQ(p.root["name"].String(), "Burger");
    EXPECT_EQ(p.root["price"].Int(), 30);
    EXPECT_EQ(p.root["pos"].Vec3(), glm::vec3(1, 2.5f, -3));
    // Hex 80 is 128, so the green channel is 128 / 255.
    EXPECT_NEAR(p.root["tint"].Color().g, 128.0f / 255.0f, 1e-6f);
    EXPECT_TRUE(p.root["flags"]["open"].Bool());
    EXPECT_EQ(p.root["list"].Items().size(), 3u);
    EXPECT_EQ(p.root.Int("missing", 7), 7);
    // Paths count list items from zero, so the third item is /list/2.
    EXPECT_EQ(p.root["list"].Items()[2].path(), "/list/2");
}

TEST(LevelNode, EveryProblemNamesTheFileThePathAndWhatIsWrong) {
    // The path says where the error is reported: a missing field is laid to the object that lacks
    // it, an unknown one to the field itself.
    struct Case {
        const char* text;
        std::function<void(const LevelNode&)> read;
        const char* path;
        const char* problem;
    };
    std::vector<Case> cases{
        {R"({"a": 1,})", [](const LevelNode&) {}, "", "not valid JSON"},
        {R"({"a": {}})", [](const LevelNode& r) { r["a"]["b"].Int(); }, "/a",
         "missing field \"b\""},
        {R"({"a": "x"})", [](const LevelNode& r) { r["a"].Int(); }, "/a",
         "expected an integer, found a string"},
        {R"({"a": [1, 2]})", [](const LevelNode& r) { r["a"].Vec3(); }, "/a", "expected [x, y, z]"},
        {R"({"a": [1, "y", 3]})", [](const LevelNode& r) { r["a"].Vec3(); }, "/a/1",
         "expected a number"},
        {R"({"a": 1.5})", [](const LevelNode& r) { r["a"].Int(); }, "/a", "expected an integer"},
        {R"({"a": "#12"})", [](const LevelNode& r) { r["a"].Color(); }, "/a", "expected a colour"},
        {R"({"a": 1, "typo": 2})", [](const LevelNode& r) { r.OnlyKeys({"a"}); }, "/typo",
         "unknown field"},
        {R"({"a": 5000000000})", [](const LevelNode& r) { r["a"].Int(); }, "/a", "out of range"},
    };
    for (const Case& c : cases) {
        // Parsing is inside the try as well, since the first case fails there, before its empty
        // reader is called.
        try {
            auto p = Parse(c.text);
            c.read(p.root);
            ADD_FAILURE() << "no error for " << c.text;
        } catch (const LevelError& e) {
            EXPECT_EQ(e.file(), "test.json");
            EXPECT_EQ(e.path(), c.path) << c.text;
            // Only a part of the problem text is compared, so the rest of the wording may change.
            EXPECT_NE(e.problem().find(c.problem), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find("test.json"), std::string::npos);
        }
    }
}

TEST(LevelIds, RefusesDuplicatesAndUnknownReferences) {
    auto p = Parse(R"({"spots": [{"id": "fries"}, {"id": "fries"}], "ref": "coke"})");
    LevelIds ids;
    auto spots = p.root["spots"].Items();
    ids.Declare("spot", "fries", spots[0]);
    try {
        ids.Declare("spot", "fries", spots[1]);
        ADD_FAILURE();
    } catch (const LevelError& e) {
        EXPECT_EQ(e.path(), "/spots/1");
        // The error sits at the second declaration but also names the first, so both places can be
        // found.
        EXPECT_NE(e.problem().find("/spots/0"), std::string::npos);
    }
    EXPECT_THROW(ids.Require("spot", "coke", p.root["ref"]), LevelError);
    // The id being checked is the argument, not the node's own text, which still says coke.
    EXPECT_NO_THROW(ids.Require("spot", "fries", p.root["ref"]));
}

}  // namespace
}  // namespace sy
