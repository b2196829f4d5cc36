// Any bytes as a level file: the parser answers a level or a message, never anything else.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "level/LevelParser.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    sy::LevelParseResult r = sy::ParseLevelString(text, "fuzz.json");
    if (r.level.has_value() == !r.error.empty()) std::abort();  // exactly one of the two
    return 0;
}
