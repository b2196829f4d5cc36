#include "platform/physics/CharacterMotion.h"

#include <algorithm>
#include <cmath>

namespace sy {

namespace {
constexpr float kEpsilon = 1e-6f;
constexpr float kRestGap = 1e-3f;      // left between a resolved mover and what it touched
constexpr float kPenetration = 1e-4f;  // deeper than this after resolving: the step is undone
constexpr int kMaxSteps = 64;
constexpr int kPasses = 6;
}  // namespace

CharacterMotion::CharacterMotion(const UprightCapsule& start, const MotionSettings& settings,
                                 std::span<const WorldShape> blockers, float cosSlope)
    : start_(start), settings_(settings), blockers_(blockers), cosSlope_(cosSlope) {}

float CharacterMotion::CosSlope(float slopeLimit) {
    return std::cos(glm::radians(std::clamp(slopeLimit, 0.0f, 90.0f)));
}

MotionResult CharacterMotion::Move(glm::vec3 delta) {
    glm::vec3 offset(0.0f);
    float stepLength = std::max(0.5f * start_.radius, 0.02f);
    int steps = std::clamp(int(std::ceil(glm::length(delta) / stepLength)), 1, kMaxSteps);
    glm::vec3 step = delta / float(steps);
    for (int i = 0; i < steps; ++i) {
        glm::vec3 before = offset;
        offset += step;
        Resolve(offset, step);
        if (Penetrates(offset)) {
            offset = before;
            break;
        }
    }
    MotionResult r;
    r.offset = offset;
    r.grounded = grounded_ || OnGround(offset);
    r.flags = flags_ | (r.grounded ? CollisionBelow : CollisionNone);
    return r;
}

bool CharacterMotion::ContactAt(glm::vec3 offset, const WorldShape& s, MoverContact& c) const {
    // A slightly fatter capsule: the mover rests a hair away from surfaces, and a move into one
    // it already touches still counts as a contact.
    UprightCapsule cap = start_.Moved(offset);
    cap.radius += kRestGap;
    if (!FindContact(cap, s, c) || c.depth <= kEpsilon) return false;
    if (s.kind == ShapeKind::Box) {
        // A box whose top is no higher above the feet than the step offset is a step: rise
        // onto it instead of being pushed aside.
        float rise = RiseToClearBox(cap, s);
        if (rise > 0.0f && s.top() - cap.bottom() <= settings_.stepOffset) {
            c = {{0.0f, 1.0f, 0.0f}, rise};
            return true;
        }
    }
    float across = glm::length(glm::vec2(c.normal.x, c.normal.z));
    if (c.normal.y > 0.0f && c.normal.y < cosSlope_ && across > 1e-4f) {
        // Too steep to stand on: a wall. Pushing out along the tilted normal would ride the
        // capsule up over any edge below its waist.
        c.normal = glm::vec3(c.normal.x, 0.0f, c.normal.z) / across;
        c.depth /= across;
    }
    return true;
}

void CharacterMotion::Resolve(glm::vec3& offset, glm::vec3& step) {
    for (int pass = 0; pass < kPasses; ++pass) {
        bool pushed = false;
        for (const WorldShape& s : blockers_) {
            MoverContact c;
            if (!ContactAt(offset, s, c)) continue;
            offset += c.normal * c.depth;
            Classify(c.normal);
            // What is left of this move runs along the surface, not into it.
            float into = glm::dot(step, c.normal);
            if (into < 0.0f) step -= c.normal * into;
            pushed = true;
        }
        if (!pushed) return;
    }
}

void CharacterMotion::Classify(glm::vec3 n) {
    if (n.y >= cosSlope_) {
        grounded_ = true;
        flags_ |= CollisionBelow;
    } else if (n.y <= -cosSlope_) {
        flags_ |= CollisionAbove;
    } else {
        flags_ |= CollisionSides;
    }
}

bool CharacterMotion::Penetrates(glm::vec3 offset) const {
    UprightCapsule cap = start_.Moved(offset);
    for (const WorldShape& s : blockers_) {
        MoverContact c;
        if (FindContact(cap, s, c) && c.depth > kPenetration) return true;
    }
    return false;
}

bool CharacterMotion::OnGround(glm::vec3 offset) const {
    UprightCapsule probe = start_.Moved(offset - glm::vec3(0.0f, settings_.skinWidth, 0.0f));
    for (const WorldShape& s : blockers_) {
        MoverContact c;
        if (FindContact(probe, s, c) && c.normal.y >= cosSlope_) return true;
    }
    return false;
}

}  // namespace sy
