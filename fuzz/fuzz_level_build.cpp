// Any level the parser accepts must build and play a few frames: what the checks let through
// is what the builders and the game rely on.
#include <cstddef>
#include <cstdint>
#include <string>

#include "level/LevelBuilder.h"
#include "level/LevelParser.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    sy::Log::SetQuiet(true);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    sy::LevelParseResult r = sy::ParseLevelString(text, "fuzz.json");
    if (!r.level) return -1;  // not worth keeping in the corpus
    sy::World world;
    world.random().Seed(1);
    sy::BuildLevel(world, *r.level);
    world.StepFrames(30);
    return 0;
}
