#pragma once

#include <string>

#include "platform/core/Component.h"

namespace sy {

// What a purchase spot unlocks, as the player reads it: a name ("Burger station") and the
// sprite id of its icon. Set in the scene on the spot's object.
class SpotCaption : public Component {
  public:
    std::string title;
    std::string sprite;
};

}  // namespace sy
