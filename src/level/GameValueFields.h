#pragma once

#include <functional>
#include <string>
#include <vector>

#include "level/LevelData.h"

namespace sy {

class GameManager;

// The game manager's scene values a level file may set, each with the field it writes: one
// table that both the reader (which names it accepts) and the builder (where they go) use.
struct GameValueField {
    std::string name;
    std::function<void(GameManager&, double)> set;
    double min = 0.0;  // the range the reader accepts
    double max = 0.0;
    bool whole = false;  // the field is an integer
};

const std::vector<GameValueField>& GameValueFields();
void ApplyGameValues(GameManager& manager, const GameValues& values);

}  // namespace sy
