#include "platform/physics/CharacterController.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/log/Log.h"
#include "platform/physics/PhysicsWorld.h"

namespace sy {

UprightCapsule CharacterController::DeriveCapsule() const {
    glm::vec3 scale = glm::abs(transform().lossyScale());
    float r = radius_ * std::max(scale.x, scale.z);
    float halfRise = std::max(0.0f, height_ * scale.y * 0.5f - r);
    glm::vec3 mid = transform().TransformPoint(center());
    return {mid - glm::vec3(0.0f, halfRise, 0.0f), 2.0f * halfRise, r};
}

WorldShape CharacterController::ComputeShape() const {
    capsule_ = DeriveCapsule();
    return WorldShape::Capsule(capsule_.base, capsule_.upper(), capsule_.radius);
}

namespace {
// How far beyond one move's box the kept solids reach: a few frames of walking.
constexpr float kKeptMargin = 1.0f;

bool Inside(const Aabb& inner, const Aabb& outer) {
    return glm::all(glm::greaterThanEqual(inner.min, outer.min)) &&
           glm::all(glm::lessThanEqual(inner.max, outer.max));
}
}  // namespace

// The same shapes, in the same order, as a search of `box` itself would give: the kept ones
// are those of a search around a larger region, in the physics' order, filtered alike.
void CharacterController::GatherBlockers(const Aabb& box) {
    // A mover that moves is enabled, hence registered.
    PhysicsWorld& physics = registeredPhysics() ? *registeredPhysics() : PhysicsWorld::Of(world());
    if (!keptValid_ || !Inside(box, keptRegion_) ||
        physics.SolidsChangedWithin(keptRegion_, keptAt_)) {
        keptRegion_ = box.Expanded(kKeptMargin);
        gathered_.clear();
        physics.GatherBlockers(keptRegion_, gameObject(), gathered_);
        keptAt_ = physics.solidChangeCount();
        keptValid_ = true;
        ++gathers_;
        kept_.clear();
        for (const WorldShape& s : gathered_)
            kept_.push_back({s, s.Bounds()});
    }
    blockers_.clear();
    for (const Kept& k : kept_)
        if (k.bounds.Overlaps(box)) blockers_.push_back(k.shape);
}

unsigned CharacterController::Move(glm::vec3 delta) {
    if (!isActiveAndEnabled()) return CollisionNone;
    if (!std::isfinite(delta.x) || !std::isfinite(delta.y) || !std::isfinite(delta.z)) {
        Log::Warn("CharacterController on \"{}\": ignoring a move that is not finite",
                  gameObject().name());
        return CollisionNone;
    }
    const UprightCapsule cap = Capsule();
    const Aabb from = shape().Bounds();
    Aabb to = {from.min + delta, from.max + delta};
    float reach = stepOffset + skinWidth + 0.01f;
    GatherBlockers(from.Merged(to).Expanded(reach));
    // The blockers are those of the kept solids within the box, and the box follows from the
    // capsule and the settings: with all three unchanged a zero move repeats its answer.
    const MotionSettings settings = Settings();
    const bool zero = delta == glm::vec3(0.0f);
    MotionResult r;
    if (zero && still_.valid && still_.capsule == cap && still_.settings == settings &&
        still_.gathers == gathers_) {
        r = still_.result;
    } else {
        if (!(slopeLimit == cosSlopeOf_)) {
            cosSlopeOf_ = slopeLimit;
            cosSlope_ = CharacterMotion::CosSlope(slopeLimit);
        }
        r = CharacterMotion(cap, settings, blockers_, cosSlope_).Move(delta);
        if (zero) still_ = {cap, settings, gathers_, r, true};
    }
    transform().setPosition(transform().position() + r.offset);
    grounded_ = r.grounded;
    flags_ = r.flags;
    return flags_;
}

}  // namespace sy
