#pragma once

#include <cstdint>
#include <vector>

#include "platform/physics/CharacterMotion.h"
#include "platform/physics/Collider.h"

namespace sy {

// An upright capsule that moves its object with collisions. Move acts at once: it slides along
// solid colliders, climbs steps up to stepOffset and never ends inside one. Other movers and
// the object's own hierarchy do not block it; gravity is the caller's to add. The capsule is
// itself a solid collider for triggers and ray casts (isTrigger has no effect on it). The
// object's origin sits at the feet by default (centre one unit up). The capsule stays upright
// whatever the object's rotation; it scales with the object.
class CharacterController : public Collider {
  public:
    float radius() const { return radius_; }
    void setRadius(float radius) { SetShapeField(radius_, radius); }
    float height() const { return height_; }  // including both caps
    void setHeight(float height) { SetShapeField(height_, height); }
    float stepOffset = 0.3f;
    float slopeLimit = 45.0f;  // degrees
    float skinWidth = 0.08f;

    CharacterController() : Collider(Kind::Character) {
        setCenter({0.0f, 1.0f, 0.0f});
        // Room for the solids a mover usually meets, taken when it is made rather than while
        // it walks.
        constexpr size_t kUsualBlockers = 16;
        blockers_.reserve(kUsualBlockers);
        kept_.reserve(kUsualBlockers);
        gathered_.reserve(kUsualBlockers);
    }

    // Moves by `delta` world units now; returns where it touched.
    unsigned Move(glm::vec3 delta);
    // Standing on something after the last move.
    bool isGrounded() const { return grounded_; }
    unsigned collisionFlags() const { return flags_; }
    bool isCharacter() const override { return true; }

  protected:
    WorldShape ComputeShape() const override;

  private:
    // Where the capsule stands now: taken with the shape, and kept as long as it is.
    const UprightCapsule& Capsule() const {
        shape();
        return capsule_;
    }
    UprightCapsule DeriveCapsule() const;
    MotionSettings Settings() const { return {stepOffset, slopeLimit, skinWidth}; }

    void GatherBlockers(const Aabb& box);

    float radius_ = 0.5f;
    float height_ = 2.0f;
    mutable UprightCapsule capsule_;  // of the shape kept
    // The slope limit last moved with and its cosine, which a move would otherwise work out.
    float cosSlopeOf_ = 0.0f;
    float cosSlope_ = 1.0f;
    bool grounded_ = false;
    unsigned flags_ = CollisionNone;
    std::vector<WorldShape> blockers_;  // kept between moves to spare allocations
    // The solids around a region bigger than one move, kept while the mover stays inside it
    // and no solid near it changes, so that a mover pushing into a wall does not search again.
    struct Kept {
        WorldShape shape;
        Aabb bounds;
    };
    std::vector<Kept> kept_;
    std::vector<WorldShape> gathered_;
    Aabb keptRegion_;
    std::uint64_t keptAt_ = 0;  // the physics' solid change count when gathered
    bool keptValid_ = false;
    std::uint64_t gathers_ = 0;  // grows whenever kept_ is gathered again
    // The last zero move's inputs and answer: a mover standing still is asked every frame, and
    // the same capsule among the same blockers gets the same answer.
    struct StillMove {
        UprightCapsule capsule;
        MotionSettings settings;
        std::uint64_t gathers = 0;
        MotionResult result;
        bool valid = false;
    };
    StillMove still_;
};

}  // namespace sy
