/*
 * Checks the text and sprite lookups behind the interface as plain functions, with no window or
 * font file. Text goes through DecodeUtf8 to code points, and GlyphSet collects those and reports
 * whether a string brought new ones. LookUpSprite separately maps a sprite id to an icon, a shape
 * and colours.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "render/GlyphSet.h"
#include "render/SpriteLooks.h"

namespace sy {
namespace {

TEST(WindowText, DecodesTheGamesUtf8) {
    struct Case {
        std::string text;
        std::vector<char32_t> points;
    };
    // 等 is E7 AD 89, which gives 0x7000 + 0xB40 + 0x9 = 0x7B49. Bad input never stops the
    // decoding: a sequence cut short gives one 0xFFFD for each byte, an overlong form or a
    // surrogate gives one for the whole. The literal "a\xFF" "b" is split because the hex escape
    // would otherwise take in the b.
    const std::vector<Case> cases = {
        {"3/10", {'3', '/', '1', '0'}},
        {"等级 ", {0x7B49, 0x7EA7, ' '}},
        {"免费", {0x514D, 0x8D39}},
        {"1.5K €", {'1', '.', '5', 'K', ' ', 0x20AC}},
        {"\xF0\x9F\x8D\x94", {0x1F354}},  // four bytes
        {"a\xFF"
         "b",
         {'a', 0xFFFD, 'b'}},            // not a lead byte
        {"\xE7\xAD", {0xFFFD, 0xFFFD}},  // cut short
        {"\xC0\xAF", {0xFFFD}},          // overlong '/'
        {"\xED\xA0\x80", {0xFFFD}},      // a surrogate
    };
    for (const Case& c : cases)
        EXPECT_EQ(DecodeUtf8(c.text), c.points) << c.text;
}

TEST(WindowText, GlyphSetGrowsOnlyWithNewCodePoints) {
    GlyphSet glyphs;
    glyphs.AddRange(0x20, 0xFF);
    EXPECT_FALSE(glyphs.Add("Tap to start 1.5K 3/10"));
    EXPECT_TRUE(glyphs.Add("等级 3"));
    // Both characters came in with the line before and the digits with the range, so nothing is
    // new.
    EXPECT_FALSE(glyphs.Add("等级 12"));
    EXPECT_TRUE(glyphs.Add("免费"));
    EXPECT_TRUE(glyphs.Contains(0x514D));
    EXPECT_TRUE(glyphs.Contains(0x7EA7));
    EXPECT_FALSE(glyphs.Contains(0x4E00));
    EXPECT_FALSE(glyphs.Add("\n\t\xF0\x9F\x8D\x94")) << "controls and beyond the BMP are not kept";
    std::vector<char32_t> points = glyphs.points();
    EXPECT_EQ(points.size(), glyphs.size());
    EXPECT_TRUE(std::is_sorted(points.begin(), points.end()));
    EXPECT_EQ(points.back(), char32_t(0x8D39));
}

TEST(WindowSprites, EveryItemKindHasItsOwnIcon) {
    // The spellings are lookup keys, the odd ones included; correcting one here alone would test
    // another id.
    const char* kinds[] = {"burgers", "coke",     "fries",     "money",       "fanta",
                           "taco",    "borritto", "natchos",   "cottonCandy", "corn",
                           "hotDogs", "lemonade", "milkSahke", "dogFood",     "toilets"};
    std::set<SpriteIcon> icons;
    std::set<std::vector<float>> colors;
    for (const char* kind : kinds) {
        SpriteLook look = LookUpSprite(kind);
        EXPECT_NE(look.icon, SpriteIcon::None) << kind;
        icons.insert(look.icon);
        colors.insert({look.primary.r, look.primary.g, look.primary.b});
    }
    // A set drops duplicates, so two kinds sharing an icon would leave 14 entries instead of 15.
    EXPECT_EQ(icons.size(), std::size(kinds));
    EXPECT_EQ(colors.size(), std::size(kinds)) << "each kind in its own colour too";
}

TEST(WindowSprites, IdsMatchByNameThenByWord) {
    struct Case {
        const char* id;
        SpriteIcon icon;
        SpriteShape shape;
    };
    // Case does not matter, and an icon word wins over a shape word: "coin_circle" is a Coin in a
    // Rect, while "fill_circle" names no icon and becomes a Circle. An id that matches nothing
    // falls back to a RoundedRect without an icon.
    const Case cases[] = {
        {"BURGERS", SpriteIcon::Burger, SpriteShape::Rect},
        {"icon_burger", SpriteIcon::Burger, SpriteShape::Rect},
        {"BurgerIcon", SpriteIcon::Burger, SpriteShape::Rect},
        {"icon_hotDog", SpriteIcon::HotDog, SpriteShape::Rect},
        {"coin_circle", SpriteIcon::Coin, SpriteShape::Rect},
        {"fill_circle", SpriteIcon::None, SpriteShape::Circle},
        {"progress-bar", SpriteIcon::None, SpriteShape::Pill},
        {"shadow", SpriteIcon::None, SpriteShape::RoundedRect},  // "ad" inside a word is no ad
        {"", SpriteIcon::None, SpriteShape::RoundedRect},
        {"nothing we know", SpriteIcon::None, SpriteShape::RoundedRect},
    };
    for (const Case& c : cases) {
        SpriteLook look = LookUpSprite(c.id);
        EXPECT_EQ(look.icon, c.icon) << c.id;
        EXPECT_EQ(look.shape, c.shape) << c.id;
    }
}

}  // namespace
}  // namespace sy
