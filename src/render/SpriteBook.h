#pragma once

#include <string>
#include <unordered_map>

#include "render/SpriteLooks.h"

namespace sy {

// The looks of the sprite ids seen so far, so that each id is matched against the table once.
class SpriteBook {
  public:
    const SpriteLook& Look(const std::string& id);

  private:
    std::unordered_map<std::string, SpriteLook> looks_;
};

}  // namespace sy
