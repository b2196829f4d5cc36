/*
 * Turns a sprite id into a look by matching names against a fixed table. LookUpSprite tries the
 * whole id in lower case first, then splits the original spelling into words and tries
 * neighbouring pairs before single words. The table's rows are built by small helpers that either
 * show an icon over a transparent shape or a shape without an icon, and the search relies on that
 * difference to rank matches. The table is built once and not changed afterwards, so pointers into
 * it stay valid between the steps.
 */
#include "render/SpriteLooks.h"

#include <cctype>
#include <string>
#include <vector>

namespace sy {

namespace {

// The name is only a view, so it must refer to text that outlives the table, as string literals
// do.
struct Entry {
    std::string_view name;
    SpriteLook look;
};

// White is the neutral tint: the widget's own colour comes through unchanged.
constexpr glm::vec4 kWhite{1.0f};
// Zero alpha makes a fill invisible.
constexpr glm::vec4 kNone{0.0f};

// The shape's fill is transparent, so only the picture shows and not a rectangle behind it.
SpriteLook Icon(SpriteIcon icon, glm::vec4 primary, glm::vec4 secondary) {
    return {SpriteShape::Rect, kNone, icon, primary, secondary};
}

// Leaving the icon at None is what marks the row as a shape word for LookUpSprite.
SpriteLook Shape(SpriteShape shape) {
    return {shape, kWhite, SpriteIcon::None, kWhite, kWhite};
}

glm::vec4 Rgb(int hex);

// An order board: a speech bubble in its own colour.
SpriteLook Board(glm::vec4 fill) {
    // Unlike Shape, this brings its own fill; it still has no icon, so it ranks as a shape.
    return {SpriteShape::RoundedRect, fill, SpriteIcon::None, kWhite, kWhite};
}

glm::vec4 Rgb(int hex) {
    // Takes 0xRRGGBB and returns an opaque colour: 0xe0a040 gives 224, 160 and 64 over 255, about
    // 0.88, 0.63 and 0.25.
    return {float((hex >> 16) & 0xff) / 255.0f, float((hex >> 8) & 0xff) / 255.0f,
            float(hex & 0xff) / 255.0f, 1.0f};
}

// Names are lower case. Several names may share a look.
const std::vector<Entry>& Table() {
    // Built on the first call and shared by later ones. Names need to be lower case, because the
    // search compares them exactly with lower-case text.
    static const std::vector<Entry> table = {
        {"burgers", Icon(SpriteIcon::Burger, Rgb(0xe0a040), Rgb(0x7a3b1a))},
        {"burger", Icon(SpriteIcon::Burger, Rgb(0xe0a040), Rgb(0x7a3b1a))},
        {"coke", Icon(SpriteIcon::Cola, Rgb(0xd8232a), Rgb(0x3a1a10))},
        {"cola", Icon(SpriteIcon::Cola, Rgb(0xd8232a), Rgb(0x3a1a10))},
        {"fries", Icon(SpriteIcon::Fries, Rgb(0xe53935), Rgb(0xffd54f))},
        {"money", Icon(SpriteIcon::Money, Rgb(0x43a047), Rgb(0xc8f7c5))},
        {"cash", Icon(SpriteIcon::Money, Rgb(0x43a047), Rgb(0xc8f7c5))},
        {"fanta", Icon(SpriteIcon::OrangeSoda, Rgb(0xff8f00), Rgb(0x1565c0))},
        {"taco", Icon(SpriteIcon::Taco, Rgb(0xf2c14e), Rgb(0x6ab04c))},
        {"borritto", Icon(SpriteIcon::Burrito, Rgb(0xf5deb3), Rgb(0x8d5524))},
        {"burrito", Icon(SpriteIcon::Burrito, Rgb(0xf5deb3), Rgb(0x8d5524))},
        {"natchos", Icon(SpriteIcon::Nachos, Rgb(0xf9a825), Rgb(0xfff176))},
        {"nachos", Icon(SpriteIcon::Nachos, Rgb(0xf9a825), Rgb(0xfff176))},
        {"cottoncandy", Icon(SpriteIcon::CottonCandy, Rgb(0xf48fb1), Rgb(0xfafafa))},
        {"corn", Icon(SpriteIcon::Corn, Rgb(0xfdd835), Rgb(0x7cb342))},
        {"hotdogs", Icon(SpriteIcon::HotDog, Rgb(0xc0392b), Rgb(0xf3c37a))},
        {"hotdog", Icon(SpriteIcon::HotDog, Rgb(0xc0392b), Rgb(0xf3c37a))},
        {"lemonade", Icon(SpriteIcon::Lemonade, Rgb(0xfff59d), Rgb(0xfbc02d))},
        {"milksahke", Icon(SpriteIcon::Milkshake, Rgb(0xf8bbd0), Rgb(0x8e24aa))},
        {"milkshake", Icon(SpriteIcon::Milkshake, Rgb(0xf8bbd0), Rgb(0x8e24aa))},
        {"dogfood", Icon(SpriteIcon::DogFood, Rgb(0x8d6e63), Rgb(0xd7ccc8))},
        {"toilets", Icon(SpriteIcon::Toilet, Rgb(0xeceff1), Rgb(0x29b6f6))},
        {"toilet", Icon(SpriteIcon::Toilet, Rgb(0xeceff1), Rgb(0x29b6f6))},
        {"wc", Icon(SpriteIcon::Toilet, Rgb(0xeceff1), Rgb(0x29b6f6))},
        {"coin", Icon(SpriteIcon::Coin, Rgb(0xffc107), Rgb(0xff8f00))},
        {"coins", Icon(SpriteIcon::Coin, Rgb(0xffc107), Rgb(0xff8f00))},
        {"lock", Icon(SpriteIcon::Lock, Rgb(0x90a4ae), Rgb(0x455a64))},
        {"locked", Icon(SpriteIcon::Lock, Rgb(0x90a4ae), Rgb(0x455a64))},
        {"star", Icon(SpriteIcon::Star, Rgb(0xffd600), Rgb(0xff9100))},
        {"vip", Icon(SpriteIcon::Star, Rgb(0xffd600), Rgb(0x6a1b9a))},
        {"smile", Icon(SpriteIcon::Smile, Rgb(0xffca28), Rgb(0x5d4037))},
        {"happy", Icon(SpriteIcon::Smile, Rgb(0xffca28), Rgb(0x5d4037))},
        {"happiness", Icon(SpriteIcon::Smile, Rgb(0xffca28), Rgb(0x5d4037))},
        {"ad", Icon(SpriteIcon::Play, Rgb(0x7e57c2), Rgb(0xffffff))},
        {"ads", Icon(SpriteIcon::Play, Rgb(0x7e57c2), Rgb(0xffffff))},
        {"rv", Icon(SpriteIcon::Play, Rgb(0x7e57c2), Rgb(0xffffff))},
        {"video", Icon(SpriteIcon::Play, Rgb(0x7e57c2), Rgb(0xffffff))},
        {"person", Icon(SpriteIcon::Person, Rgb(0x42a5f5), Rgb(0xffe0bd))},
        {"assistant", Icon(SpriteIcon::Person, Rgb(0x42a5f5), Rgb(0xffe0bd))},
        {"worker", Icon(SpriteIcon::Person, Rgb(0x42a5f5), Rgb(0xffe0bd))},
        {"waiter", Icon(SpriteIcon::Person, Rgb(0x42a5f5), Rgb(0xffe0bd))},
        {"population", Icon(SpriteIcon::Person, Rgb(0x42a5f5), Rgb(0xffe0bd))},
        {"upgrade", Icon(SpriteIcon::ArrowUp, Rgb(0x66bb6a), Rgb(0x2e7d32))},
        {"arrow", Icon(SpriteIcon::ArrowUp, Rgb(0x66bb6a), Rgb(0x2e7d32))},
        {"check", Icon(SpriteIcon::Check, Rgb(0x43a047), Rgb(0xffffff))},
        {"tick", Icon(SpriteIcon::Check, Rgb(0x43a047), Rgb(0xffffff))},
        {"close", Icon(SpriteIcon::Cross, Rgb(0xe53935), Rgb(0xffffff))},
        {"cross", Icon(SpriteIcon::Cross, Rgb(0xe53935), Rgb(0xffffff))},
        {"bike", Icon(SpriteIcon::Bike, Rgb(0x37474f), Rgb(0xef5350))},
        {"hoverboard", Icon(SpriteIcon::Hoverboard, Rgb(0x26c6da), Rgb(0x37474f))},
        {"hovercarft", Icon(SpriteIcon::Hoverboard, Rgb(0x26c6da), Rgb(0x37474f))},
        {"hovercraft", Icon(SpriteIcon::Hoverboard, Rgb(0x26c6da), Rgb(0x37474f))},
        {"rollers", Icon(SpriteIcon::Rollers, Rgb(0xab47bc), Rgb(0x37474f))},
        {"suitcase", Icon(SpriteIcon::Suitcase, Rgb(0x8d6e63), Rgb(0xffc107))},
        {"clock", Icon(SpriteIcon::Clock, Rgb(0xfafafa), Rgb(0x37474f))},
        {"timer", Icon(SpriteIcon::Clock, Rgb(0xfafafa), Rgb(0x37474f))},
        {"pause", Icon(SpriteIcon::Pause, Rgb(0xffffff), Rgb(0xffffff))},
        {"pointer", Icon(SpriteIcon::ArrowDown, Rgb(0xffca28), Rgb(0x3e2723))},
        {"arrowdown", Icon(SpriteIcon::ArrowDown, Rgb(0xffca28), Rgb(0x3e2723))},
        {"counter", Icon(SpriteIcon::Counter, Rgb(0x8d6e63), Rgb(0xffffff))},
        {"serve", Icon(SpriteIcon::Counter, Rgb(0x8d6e63), Rgb(0xffffff))},
        {"circle", Shape(SpriteShape::Circle)},
        {"round", Shape(SpriteShape::Circle)},
        {"dot", Shape(SpriteShape::Circle)},
        {"radial", Shape(SpriteShape::Circle)},
        {"ring", Shape(SpriteShape::Ring)},
        {"outline", Shape(SpriteShape::Ring)},
        {"bar", Shape(SpriteShape::Pill)},
        {"progress", Shape(SpriteShape::Pill)},
        {"pill", Shape(SpriteShape::Pill)},
        {"square", Shape(SpriteShape::Rect)},
        {"rect", Shape(SpriteShape::Rect)},
        {"white", Shape(SpriteShape::Rect)},
        {"panel", Shape(SpriteShape::RoundedRect)},
        {"orderboard1", Board(Rgb(0xfafafa))},
        {"orderboard2", Board(Rgb(0xfafafa))},
        {"orderboard3", Board(Rgb(0xfafafa))},
        {"vipboard1", Board(Rgb(0xffe082))},
        {"vipboard2", Board(Rgb(0xffe082))},
        {"vipboard3", Board(Rgb(0xffe082))},
        {"button", Shape(SpriteShape::RoundedRect)},
        {"btn", Shape(SpriteShape::RoundedRect)},
    };
    return table;
}

// Exact match in table order, so the first of two equal names would win. Returns null when nothing
// matches, which includes an empty name, and otherwise a pointer into the table that the caller
// does not own.
const SpriteLook* Find(std::string_view lowerName) {
    for (const Entry& e : Table())
        if (e.name == lowerName) return &e.look;
    return nullptr;
}

// Splits "icon_Burger", "BurgerIcon" or "btn-close" into lower-case words.
std::vector<std::string> Words(std::string_view id) {
    std::vector<std::string> words;
    std::string word;
    auto flush = [&] {
        // Skips empty words, so separators in a row or at either end add nothing.
        if (!word.empty()) words.push_back(word);
        word.clear();
    };
    for (size_t i = 0; i < id.size(); ++i) {
        // The character functions are undefined for negative values, which a plain char can hold
        // for non-ASCII bytes.
        unsigned char c = static_cast<unsigned char>(id[i]);
        // Digits separate words too: "burger2" yields "burger". A table name containing a digit
        // can therefore match only as a whole id.
        if (!std::isalpha(c)) {
            flush();
            continue;
        }
        bool upper = std::isupper(c);
        // The index check keeps the first character from reading before the start of the id.
        bool prevLower = i > 0 && std::islower(static_cast<unsigned char>(id[i - 1]));
        // Only a step from lower to upper case starts a word, so a run of capitals stays together:
        // "BurgerIcon" gives "burger" and "icon", but "WCIcon" gives just "wcicon".
        if (upper && prevLower) flush();
        word.push_back(char(std::tolower(c)));
    }
    // The last word has no separator after it to push it.
    flush();
    return words;
}

}  // namespace

SpriteLook LookUpSprite(std::string_view id) {
    std::string lower;
    for (char c : id)
        lower.push_back(char(std::tolower(static_cast<unsigned char>(c))));
    // Tried before splitting, so that "cottonCandy" matches its one-word entry and names such as
    // "orderboard1" keep their digit.
    if (const SpriteLook* look = Find(lower)) return *look;
    // An icon word wins over a shape word: "coin_circle" is a coin.
    const SpriteLook* shapeOnly = nullptr;
    // Splits the original id, because the lower-case copy has lost the capitals that mark word
    // boundaries.
    std::vector<std::string> words = Words(id);
    for (size_t i = 0; i < words.size(); ++i) {
        // The pair goes first because it is more specific: "arrow_down" finds "arrowdown", while
        // "arrow" alone would give the upward arrow. The last word has no partner. The joined
        // string is temporary, but the result points into the table and not into it.
        const SpriteLook* look = i + 1 < words.size() ? Find(words[i] + words[i + 1]) : nullptr;
        if (!look) look = Find(words[i]);
        if (!look) continue;
        // Ends the search even if a shape came earlier: in "circle_coin" the circle is remembered,
        // then the coin is returned.
        if (look->icon != SpriteIcon::None) return *look;
        // Keeps the first shape found, so "ring_button" is a ring.
        if (!shapeOnly) shapeOnly = look;
    }
    // With no match, the default look applies: a white rounded rectangle without an icon.
    return shapeOnly ? *shapeOnly : SpriteLook{};
}

}  // namespace sy
