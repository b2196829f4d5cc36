#pragma once

#include <cstdint>
#include <string>

namespace sy {

class World;

// A fingerprint of the game's state: the clock, the report's figures and every object's name,
// active flag and local placement, bit for bit. Two runs of one build that got the same input
// agree on it; a run that went another way, however slightly, does not.
std::uint64_t StateChecksum(World& world);
std::string ChecksumText(std::uint64_t sum);

}  // namespace sy
