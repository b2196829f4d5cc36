#pragma once

#include <cstdint>
#include <functional>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/tween/Ease.h"

namespace sy {

// How a looping tween begins each new loop: from its start again, or backwards (yoyo).
enum class LoopType { Restart, Yoyo };

// What a tween writes to.
enum class TweenKind : std::uint8_t {
    Position,
    LocalPosition,
    Jump,
    LocalJump,
    Scale,
    PunchScale,
    Rotation,
    LocalRotation,
    Fill,
    Alpha,
    CanvasAlpha,
    AnchoredPosition,
    Float,
    Int,
};

// Which components of a vector a tween writes; single-axis tweens leave the others alone so
// that two tweens can drive different axes of one object.
namespace Axes {
constexpr std::uint8_t X = 1, Y = 2, Z = 4, All = X | Y | Z;
}

// The rarely touched part of a tween, kept apart so that the per-frame walk stays compact.
struct TweenCallbacks {
    std::function<void()> onStart;
    std::function<void()> onUpdate;
    std::function<void()> onComplete;
    std::function<float()> getFloat;
    std::function<void(float)> setFloat;
    std::function<int()> getInt;
    std::function<void(int)> setInt;
};

// One pooled tween. `goal` is what the caller asked for; `from`/`to` (or the scalar and
// rotation pairs) are fixed when the tween starts, after its delay.
struct TweenRecord {
    TweenKind kind = TweenKind::Float;
    Ease ease = Ease::Linear;
    LoopType loopType = LoopType::Restart;
    std::uint8_t axes = Axes::All;
    bool alive = false;
    bool started = false;
    bool speedBased = false;
    bool relative = false;
    bool hasObject = false;     // `object` was set; its loss ends the tween
    bool hasComponent = false;  // `component` was set; likewise
    bool hasUpdate = false;
    std::uint32_t generation = 1;
    int loops = 1;  // number of plays; -1 for ever
    int jumps = 1;
    int vibrato = 10;
    float power = 0.0f;  // jump height
    float elasticity = 1.0f;
    float delay = 0.0f;
    // Seconds; for a speed-based tween, units (or degrees) per second until it starts.
    float duration = 0.0f;
    double time = 0.0;  // seconds into the delay, then seconds since the start

    glm::vec3 goal{0.0f};
    glm::vec3 from{0.0f};
    glm::vec3 to{0.0f};
    glm::quat qFrom{1.0f, 0.0f, 0.0f, 0.0f};
    glm::quat qTo{1.0f, 0.0f, 0.0f, 0.0f};
    double goalScalar = 0.0;
    double scalarFrom = 0.0;
    double scalarTo = 0.0;

    Ref<GameObject> object;    // the target Kill and IsTweening know it by
    Ref<Component> component;  // the widget of a UI tween, or what a value tween writes to

    bool SubjectAlive() const;
    // Reads the start value and fixes the end value.
    void Capture(const TweenCallbacks& callbacks);
    // Units, degrees or amount between start and end, for speed-based timing.
    double Distance() const;
    // Writes the value at eased progress p (0 at the start, 1 at the end, beyond for overshoot).
    void Apply(const TweenCallbacks& callbacks, float p);
};

}  // namespace sy
