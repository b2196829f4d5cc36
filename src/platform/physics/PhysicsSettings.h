#pragma once

namespace sy {

// Tuning of the world's physics.
struct PhysicsSettings {
    float cellSize = 4.0f;         // side of a grid cell on the ground plane, world units
    int maxCellsPerCollider = 64;  // larger colliders are checked against everything
    // Shapes closer than this count as touching a trigger, so that a mover resting on a pad
    // flush with the floor is inside it.
    float contactOffset = 0.01f;
};

}  // namespace sy
