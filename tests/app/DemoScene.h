#pragma once

#include <memory>

#include "platform/core/Ref.h"
#include "platform/ui/Button.h"

namespace sy {

class World;

// A small restaurant made of plain engine objects, to look at the renderer with before the
// level data exists: floor, walls, three stations with stacked items, a counter with a queue
// of customers and an order board, the avatar with a tray and its pickup counter, money
// bundles, a purchase spot with its price and fill, a HUD with money and level labels, a start
// prompt, a button and the floating joystick; the main camera looks from high behind.
struct DemoScene {
    Ref<Button> freeButton;                                      // the HUD's "免费" button
    std::shared_ptr<int> freeClicks = std::make_shared<int>(0);  // times it was clicked
};

DemoScene BuildDemoScene(World& world);

}  // namespace sy
