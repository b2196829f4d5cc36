#pragma once

#include <glm/glm.hpp>

namespace sy {

// How the navigation mesh is built and its agents are run. Lengths in world units.
struct NavSettings {
    float cellSize = 0.2f;     // ground-plane resolution of the mesh
    float cellHeight = 0.05f;  // vertical resolution; walking heights are off by at most this
    float agentRadius = 0.5f;  // the mesh keeps this far from walls, edges and obstacles
    float agentHeight = 2.0f;  // headroom needed to walk under something
    float agentMaxClimb = 0.4f;
    float agentMaxSlope = 45.0f;  // degrees
    int tileSize = 64;            // cells along a tile's side [Limit: >= 8]
    int maxTiles = 1024;          // [Limit: tiles × polygons per tile fit in 22 bits]
    int maxPolysPerTile = 4096;
    int buildThreads = 4;  // tiles built at once, at most (1: one after another)
    // Tiles whose floors' open space is kept, so that new obstacles are cut out of it instead
    // of building the tile from its floors up; each weighs tens of kilobytes.
    int floorFieldsKept = 8;
    int maxAgents = 256;
    // The crowd starts with room for this many agents and doubles its room (up to maxAgents)
    // when more come: every step walks all of its slots.
    int firstAgentSlots = 8;
    float maxAgentRadius = 2.0f;
    // How far from the mesh an agent's object may stand to be placed on it, and a destination
    // may lie to be snapped onto it (half sizes of a search box).
    glm::vec3 placementReach{1.5f, 2.0f, 1.5f};
    glm::vec3 destinationReach{3.0f, 3.0f, 3.0f};
    // An agent closer than this (or than its stopping distance) to its goal has arrived.
    float arrivalTolerance = 0.05f;
    // The walls near a walker matter only to steering round others: they are gathered once
    // someone comes near it, as the crowd would have gathered them on its way (the walk is the
    // same; false gathers them as the crowd goes, to compare).
    bool lateWalls = true;
};

}  // namespace sy
