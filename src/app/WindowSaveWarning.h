#pragma once

namespace sy {

class World;

// The window's warning while saving fails: drawn over the game until saving works again.
void DrawSaveWarning(World& world);

}  // namespace sy
