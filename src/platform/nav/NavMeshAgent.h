#pragma once

#include <cstdint>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/Component.h"

namespace sy {

// Walks its object over the navigation mesh as one of the world's crowd agents. The crowd moves
// agents at the start of each physics step (before triggers are found) and writes their
// objects' positions, turning them towards where they walk. Moving the object yourself places
// the agent anew where it was put. An agent whose object stands off the mesh waits, unplaced,
// until there is mesh within reach.
class NavMeshAgent : public Component {
  public:
    float speed = 3.5f;           // top speed, units per second
    float acceleration = 8.0f;    // units per second squared
    float angularSpeed = 120.0f;  // degrees per second
    float stoppingDistance = 0.0f;
    float radius = 0.5f;
    float height = 2.0f;
    float baseOffset = 0.0f;  // the object's origin above the walking surface
    bool updateRotation = true;

    // Walks to the walkable point nearest `target`; false when no walkable point is near it.
    bool SetDestination(glm::vec3 target);
    glm::vec3 destination() const { return destination_; }
    // Current velocity; zero once the agent has come to rest.
    glm::vec3 velocity() const { return velocity_; }
    // Along the path; infinity while a path is being looked for, 0 without a destination.
    float remainingDistance() const;
    bool isStopped() const { return stopped_; }
    void setIsStopped(bool stopped);
    bool hasPath() const;
    bool pathPending() const;
    bool isOnNavMesh() const { return crowdIndex_ >= 0; }
    // Puts the agent (and its object) on the mesh at once, dropping its destination.
    bool Warp(glm::vec3 position);
    void ResetPath();

    void OnEnable() override;
    void OnDisable() override;

  private:
    friend class AgentCrowd;

    int crowdIndex_ = -1;  // -1: not on the mesh (yet)
    // The crowd's velocity for it as of its last step (read every frame by those who animate
    // it); zero off the mesh.
    glm::vec3 velocity_{0.0f};
    glm::vec3 written_{0.0f};                         // where the crowd last put the object
    std::uint64_t writtenCount_ = ~std::uint64_t(0);  // its transform's change count then
    glm::quat facing_{1.0f, 0.0f, 0.0f, 0.0f};        // its rotation then, if known
    bool facingKnown_ = false;
    // facing_ looks along this velocity (ground plane): the same velocity again needs no turn.
    bool facesVelocity_ = false;
    glm::vec2 facedVelocity_{0.0f};
    // The way to face for a (ground plane) velocity: the last one worked out.
    bool towardsKnown_ = false;
    glm::vec2 towardsVelocity_{0.0f};
    glm::quat towards_{1.0f, 0.0f, 0.0f, 0.0f};
    // Half of the last turn step (radians), its cosine and sine.
    float turnHalf_ = -1.0f, turnCos_ = 1.0f, turnSin_ = 0.0f;
    bool hasDestination_ = false;
    glm::vec3 destination_{0.0f};
    glm::vec3 goal_{0.0f};  // where the walk ended (the destination, or the end of a partial path)
    bool stopped_ = false;
    bool arrived_ = false;
    bool outOfStep_ = false;  // left out of the crowd's current step (see AgentCrowd)
    // The crowd holds a stand-in for the walls it would have gathered round wallsAt_ (from
    // polygon wallsRef_, within wallsRange_); see AgentCrowd::PutOffWalls.
    bool wallsLate_ = false;
    unsigned wallsRef_ = 0;  // a dtPolyRef
    glm::vec3 wallsAt_{0.0f};
    float wallsRange_ = 0.0f;
    bool warnedFull_ = false;
    glm::vec4 applied_{-1.0f};  // speed, acceleration, radius, height last given to the crowd
};

}  // namespace sy
