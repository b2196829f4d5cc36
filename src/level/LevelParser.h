#pragma once

#include <string>
#include <variant>

#include "level/LevelData.h"

namespace sy {

// Reads a level file into LevelData, checking everything first: syntax, missing fields, wrong
// types, unknown kinds, duplicate ids and references to ids that do not exist.
struct LevelParseResult {
    std::optional<LevelData> level;
    std::string error;  // "<file>: at <json path>: <problem>" when level is empty
};

LevelParseResult ParseLevelFile(const std::string& path);
LevelParseResult ParseLevelString(const std::string& text, const std::string& fileName);

}  // namespace sy
