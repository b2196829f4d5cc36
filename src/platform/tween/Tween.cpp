/*
 * Creates tweens and stops them by target. Each creating call takes a pooled record from a
 * TweenManager, fills in its goal and duration and returns a handle naming it; nothing moves until
 * the manager advances. Calls with a transform or widget use the manager of that object's world,
 * while value tweens, KillAll and ClearAll have no object to ask and use the current one. Start
 * values are not read here but when the tween begins, after the caller has chained its settings.
 */
#include "platform/tween/Tween.h"

#include <algorithm>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/Image.h"
#include "platform/ui/Widget.h"

namespace sy {
namespace {

// Filled by position in braces, so the field order matters. Vector kinds use goal and single-value
// kinds goalScalar; the other one stays zero.
struct Request {
    TweenKind kind;
    glm::vec3 goal{0.0f};
    double goalScalar = 0.0;
    std::uint8_t axes = Axes::All;
};

// The id must be live, because Find's result is used unchecked. The kind is not copied, as Create
// has already set it. A negative duration becomes 0, and such a tween with finite loops finishes
// on its first step after any delay.
TweenRecord& Setup(TweenManager& m, TweenId id, const Request& request, float duration) {
    TweenRecord& r = *m.Find(id);
    r.goal = request.goal;
    r.goalScalar = request.goalScalar;
    r.axes = request.axes;
    r.duration = std::max(0.0f, duration);
    return r;
}

TweenHandle OnObject(GameObject& object, const Request& request, float duration) {
    TweenManager& m = TweenManager::Of(object.world());
    TweenId id = m.Create(request.kind);
    TweenRecord& r = Setup(m, id, request, duration);
    r.object = object;
    r.hasObject = true;
    return {m, id};
}

// Going through OnObject records the owner as well, so killing by game object also ends widget
// tweens. Nothing can retire the new tween before the second lookup.
TweenHandle OnWidget(Component& widget, const Request& request, float duration) {
    TweenHandle h = OnObject(widget.gameObject(), request, duration);
    TweenRecord& r = *TweenManager::Of(widget.world()).Find(h.id());
    r.component = widget;
    r.hasComponent = true;
    return h;
}

// The zeros on the other axes are filler, not goals; the mask from AxisBit says which component
// counts.
glm::vec3 OnAxis(int axis, float value) {
    glm::vec3 v(0.0f);
    v[axis] = value;
    return v;
}

// Axis 0, 1, 2 gives 1, 2, 4, so the Axes flags must keep that order. MoveY to 5 thus stores goal
// (0, 5, 0) with mask 2.
std::uint8_t AxisBit(int axis) {
    return std::uint8_t(1u << axis);
}

TweenHandle MoveOnAxis(TweenKind kind, Transform& t, int axis, float to, float duration) {
    return OnObject(t.gameObject(), {kind, OnAxis(axis, to), 0.0, AxisBit(axis)}, duration);
}

TweenHandle JumpTo(TweenKind kind, Transform& t, glm::vec3 to, float power, int jumps,
                   float duration) {
    TweenHandle h = OnObject(t.gameObject(), {kind, to}, duration);
    TweenRecord& r = *TweenManager::Of(t.gameObject().world()).Find(h.id());
    r.power = power;
    // Zero or negative counts still make one arc.
    r.jumps = std::max(1, jumps);
    r.ease = Ease::Linear;  // an even flight; the arc is its own curve
    return h;
}

}  // namespace

TweenHandle Tween::Move(Transform& t, glm::vec3 to, float duration) {
    return OnObject(t.gameObject(), {TweenKind::Position, to}, duration);
}
TweenHandle Tween::MoveX(Transform& t, float to, float d) {
    return MoveOnAxis(TweenKind::Position, t, 0, to, d);
}
TweenHandle Tween::MoveY(Transform& t, float to, float d) {
    return MoveOnAxis(TweenKind::Position, t, 1, to, d);
}
TweenHandle Tween::MoveZ(Transform& t, float to, float d) {
    return MoveOnAxis(TweenKind::Position, t, 2, to, d);
}

TweenHandle Tween::LocalMove(Transform& t, glm::vec3 to, float duration) {
    return OnObject(t.gameObject(), {TweenKind::LocalPosition, to}, duration);
}
TweenHandle Tween::LocalMoveX(Transform& t, float to, float d) {
    return MoveOnAxis(TweenKind::LocalPosition, t, 0, to, d);
}
TweenHandle Tween::LocalMoveY(Transform& t, float to, float d) {
    return MoveOnAxis(TweenKind::LocalPosition, t, 1, to, d);
}
TweenHandle Tween::LocalMoveZ(Transform& t, float to, float d) {
    return MoveOnAxis(TweenKind::LocalPosition, t, 2, to, d);
}

TweenHandle Tween::Jump(Transform& t, glm::vec3 to, float power, int jumps, float duration) {
    return JumpTo(TweenKind::Jump, t, to, power, jumps, duration);
}
TweenHandle Tween::LocalJump(Transform& t, glm::vec3 to, float power, int jumps, float duration) {
    return JumpTo(TweenKind::LocalJump, t, to, power, jumps, duration);
}

TweenHandle Tween::Scale(Transform& t, float to, float duration) {
    return Scale(t, glm::vec3(to), duration);
}
TweenHandle Tween::Scale(Transform& t, glm::vec3 to, float duration) {
    return OnObject(t.gameObject(), {TweenKind::Scale, to}, duration);
}
TweenHandle Tween::ScaleX(Transform& t, float to, float d) {
    return MoveOnAxis(TweenKind::Scale, t, 0, to, d);
}
TweenHandle Tween::ScaleY(Transform& t, float to, float d) {
    return MoveOnAxis(TweenKind::Scale, t, 1, to, d);
}
TweenHandle Tween::ScaleZ(Transform& t, float to, float d) {
    return MoveOnAxis(TweenKind::Scale, t, 2, to, d);
}

TweenHandle Tween::PunchScale(Transform& t, glm::vec3 punch, float duration, int vibrato,
                              float elasticity) {
    // The goal here holds the punch offset, not a final scale. Begin leaves this kind out of the
    // speed conversion, so its duration is seconds even when speed-based.
    TweenHandle h = OnObject(t.gameObject(), {TweenKind::PunchScale, punch}, duration);
    TweenRecord& r = *TweenManager::Of(t.gameObject().world()).Find(h.id());
    r.vibrato = std::max(1, vibrato);
    r.elasticity = std::clamp(elasticity, 0.0f, 1.0f);
    r.ease = Ease::Linear;  // the ringing has its own envelope
    return h;
}

TweenHandle Tween::Rotate(Transform& t, glm::vec3 eulerDegrees, float duration) {
    return OnObject(t.gameObject(), {TweenKind::Rotation, eulerDegrees}, duration);
}
TweenHandle Tween::LocalRotate(Transform& t, glm::vec3 eulerDegrees, float duration) {
    return OnObject(t.gameObject(), {TweenKind::LocalRotation, eulerDegrees}, duration);
}

TweenHandle Tween::Fill(Image& image, float to, float duration) {
    return OnWidget(image, {TweenKind::Fill, glm::vec3(0.0f), double(to)}, duration);
}
TweenHandle Tween::Fade(Graphic& graphic, float alpha, float duration) {
    return OnWidget(graphic, {TweenKind::Alpha, glm::vec3(0.0f), double(alpha)}, duration);
}
TweenHandle Tween::Fade(Canvas& canvas, float alpha, float duration) {
    return OnWidget(canvas, {TweenKind::CanvasAlpha, glm::vec3(0.0f), double(alpha)}, duration);
}
// The z of 0 is only padding, and the mask leaves it out.
TweenHandle Tween::AnchorPos(RectTransform& rect, glm::vec2 to, float duration) {
    return OnWidget(
        rect, {TweenKind::AnchoredPosition, glm::vec3(to, 0.0f), 0.0, Axes::X | Axes::Y}, duration);
}

// With no object recorded, Kill and IsTweening by object cannot find this tween until SetTarget
// names one; KillAll still ends it. The getter is stored, not called, here.
TweenHandle Tween::FloatTo(std::function<float()> getter, std::function<void(float)> setter,
                           float to, float duration) {
    TweenManager& m = TweenManager::Current();
    TweenId id = m.Create(TweenKind::Float);
    Setup(m, id, {TweenKind::Float, glm::vec3(0.0f), double(to)}, duration);
    TweenCallbacks& cb = *m.Callbacks(id);
    cb.getFloat = std::move(getter);
    cb.setFloat = std::move(setter);
    return {m, id};
}

// The goal travels as a double, which holds every 32-bit int exactly; a float would already turn
// 16777217 into 16777216.
TweenHandle Tween::IntTo(std::function<int()> getter, std::function<void(int)> setter, int to,
                         float duration) {
    TweenManager& m = TweenManager::Current();
    TweenId id = m.Create(TweenKind::Int);
    Setup(m, id, {TweenKind::Int, glm::vec3(0.0f), double(to)}, duration);
    TweenCallbacks& cb = *m.Callbacks(id);
    cb.getInt = std::move(getter);
    cb.setInt = std::move(setter);
    return {m, id};
}

// Of adds a manager to a world that has none, so asking about an untouched world creates one and
// returns 0.
int Tween::Kill(GameObject& target, bool complete) {
    return TweenManager::Of(target.world()).Kill(target, complete);
}
int Tween::Kill(Transform& target, bool complete) {
    return Kill(target.gameObject(), complete);
}
int Tween::Kill(Component& target, bool complete) {
    return Kill(target.gameObject(), complete);
}
int Tween::KillAll(bool complete) {
    return TweenManager::Current().KillAll(complete);
}
// Called from inside a tween callback, this retires the tweens at once but the pool is released
// only when the outermost walk ends, and kept if a new tween has been made by then.
void Tween::ClearAll() {
    TweenManager::Current().ClearAll();
}

// A tween still waiting out its delay counts as well.
bool Tween::IsTweening(GameObject& target) {
    return TweenManager::Of(target.world()).IsTweening(target);
}
bool Tween::IsTweening(Transform& target) {
    return IsTweening(target.gameObject());
}
bool Tween::IsTweening(Component& target) {
    return IsTweening(target.gameObject());
}

}  // namespace sy
