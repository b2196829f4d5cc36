#pragma once

#include <glm/glm.hpp>

#include <string_view>

namespace sy {

// The outline an Image widget fills.
enum class SpriteShape { Rect, RoundedRect, Pill, Circle, Ring };

// A small picture drawn inside the widget's rectangle, over its shape.
enum class SpriteIcon {
    None,
    // Item kinds.
    Burger,
    Cola,
    Fries,
    Money,
    OrangeSoda,
    Taco,
    Burrito,
    Nachos,
    CottonCandy,
    Corn,
    HotDog,
    Lemonade,
    Milkshake,
    DogFood,
    Toilet,
    // Interface.
    Coin,
    Lock,
    Star,
    Smile,
    Play,
    Person,
    ArrowUp,
    Check,
    Cross,
    Bike,
    Hoverboard,
    Rollers,
    Suitcase,
    Clock,
    Pause,
    ArrowDown,
    Counter,
};

// How the renderer shows a sprite id: a shape in `fill`, and an icon in its own colours. The
// widget's colour tints both (white shows them as they are).
struct SpriteLook {
    SpriteShape shape = SpriteShape::RoundedRect;
    glm::vec4 fill{1.0f};
    SpriteIcon icon = SpriteIcon::None;
    glm::vec4 primary{1.0f};    // the icon's main colour
    glm::vec4 secondary{1.0f};  // its accent
};

// The look of a sprite id. Ids match case-insensitively: first the whole id against the table
// in SpriteLooks.cpp (item kinds by their enumeration names: "burgers", "coke", "fries",
// "money", "fanta", "taco", "borritto", "natchos", "cottonCandy", "corn", "hotDogs",
// "lemonade", "milkSahke", "dogFood", "toilets"; and "coin", "lock", "star", "smile", "ad",
// "person", "upgrade", "check", "close", "bike", "hoverboard", "rollers", "suitcase", "clock",
// "circle", "ring", "bar", "panel", "button"), then the id's words ("icon_burger",
// "BurgerIcon", "btn-close"). An empty or unknown id is a plain rounded rectangle: the widget's
// colour alone.
SpriteLook LookUpSprite(std::string_view id);

}  // namespace sy
