#pragma once

#include <string>

namespace sy {

class World;

constexpr int kExitNotSaved = 5;

// Whether the world's progress reaches its store: empty when it does, otherwise what keeps it
// from it (a full disk, a file size limit).
std::string SaveProblem(World& world);

}  // namespace sy
