#pragma once

#include <concepts>
#include <functional>
#include <type_traits>

#include <glm/glm.hpp>

#include "platform/tween/Ease.h"
#include "platform/tween/TweenHandle.h"

namespace sy {

class Canvas;
class Component;
class GameObject;
class Graphic;
class Image;
class RectTransform;
class Transform;

// Starting and stopping tweens in the current world, e.g.
//   Tween::Move(transform, target, 0.5f).SetEase(Ease::OutBack).OnComplete([] { ... });
// Durations are seconds of scaled time (or a speed, see SetSpeedBased); angles are degrees.
// Tweens start with the manager's default ease (out-quad); jumps and punches start linear.
// A tween belongs to its object: Kill and IsTweening find it by the object, it keeps running
// while the object is inactive, and it ends silently once the object is destroyed.
class Tween {
  public:
    // World position; the single-axis forms leave the other axes free.
    static TweenHandle Move(Transform& t, glm::vec3 to, float duration);
    static TweenHandle MoveX(Transform& t, float to, float duration);
    static TweenHandle MoveY(Transform& t, float to, float duration);
    static TweenHandle MoveZ(Transform& t, float to, float duration);
    static TweenHandle LocalMove(Transform& t, glm::vec3 to, float duration);
    static TweenHandle LocalMoveX(Transform& t, float to, float duration);
    static TweenHandle LocalMoveY(Transform& t, float to, float duration);
    static TweenHandle LocalMoveZ(Transform& t, float to, float duration);

    // Hops to `to` in `jumps` arcs of `power` height along up (world up, or the parent's up
    // for the local form), landing exactly on `to`.
    static TweenHandle Jump(Transform& t, glm::vec3 to, float power, int jumps, float duration);
    static TweenHandle LocalJump(Transform& t, glm::vec3 to, float power, int jumps,
                                 float duration);

    // Local scale.
    static TweenHandle Scale(Transform& t, float to, float duration);
    static TweenHandle Scale(Transform& t, glm::vec3 to, float duration);
    static TweenHandle ScaleX(Transform& t, float to, float duration);
    static TweenHandle ScaleY(Transform& t, float to, float duration);
    static TweenHandle ScaleZ(Transform& t, float to, float duration);
    // Swings the scale out by `punch` and back, `vibrato` half-swings in all, the swings past
    // the start scaled by `elasticity` (0..1); ends on the scale it started from.
    static TweenHandle PunchScale(Transform& t, glm::vec3 punch, float duration, int vibrato = 10,
                                  float elasticity = 1.0f);

    // Turns to the rotation of the Euler angles, the shorter way round.
    static TweenHandle Rotate(Transform& t, glm::vec3 eulerDegrees, float duration);
    static TweenHandle LocalRotate(Transform& t, glm::vec3 eulerDegrees, float duration);

    // Widgets.
    static TweenHandle Fill(Image& image, float to, float duration);
    static TweenHandle Fade(Graphic& graphic, float alpha, float duration);
    static TweenHandle Fade(Canvas& canvas, float alpha, float duration);
    static TweenHandle AnchorPos(RectTransform& rect, glm::vec2 to, float duration);

    // Any float or int through a getter and a setter; the value type is the getter's.
    // Ints are rounded to the nearest. Give it a target with SetTarget when it writes to one.
    template <class Getter, class Setter>
    requires std::invocable<Getter&>
    static TweenHandle To(Getter getter, Setter setter,
                          std::type_identity_t<std::invoke_result_t<Getter&>> to, float duration) {
        using Value = std::invoke_result_t<Getter&>;
        static_assert(std::is_same_v<Value, float> || std::is_same_v<Value, int>,
                      "value tweens read and write a float or an int");
        if constexpr (std::is_same_v<Value, float>) {
            return FloatTo(std::move(getter), std::move(setter), to, duration);
        } else {
            return IntTo(std::move(getter), std::move(setter), to, duration);
        }
    }
    static TweenHandle FloatTo(std::function<float()> getter, std::function<void(float)> setter,
                               float to, float duration);
    static TweenHandle IntTo(std::function<int()> getter, std::function<void(int)> setter, int to,
                             float duration);

    // Ends the tweens of an object (a component or transform stands for its object).
    // Completing jumps each to its end value (where its last play ends; for an endless loop,
    // where the current play ends) and runs its complete callback. Returns how many.
    static int Kill(GameObject& target, bool complete = false);
    static int Kill(Transform& target, bool complete = false);
    static int Kill(Component& target, bool complete = false);
    static int KillAll(bool complete = false);
    // Ends every tween without callbacks and frees the pool.
    static void ClearAll();

    static bool IsTweening(GameObject& target);
    static bool IsTweening(Transform& target);
    static bool IsTweening(Component& target);
};

}  // namespace sy
