/*
 * Fixes the start and end of a tween, then writes the values between them to the transform, widget
 * or callback it drives. Capture has to run first, since Distance and Apply work from the
 * endpoints it stores. The tween's kind picks the branch in all three methods, and with it whether
 * the vector, rotation or scalar pair is in use. Object and component are dereferenced without a
 * test there, so SubjectAlive must hold before Capture or Apply is called.
 */
#include "platform/tween/TweenRecord.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/core/Transform.h"
#include "platform/ui/Image.h"
#include "platform/ui/Widget.h"

namespace sy {
namespace {

// Exact at both ends, so that a finished tween leaves precisely its end value.
template <class T>
T Mix(T from, T to, float p) {
    if (p == 1.0f) return to;
    if (p == 0.0f) return from;
    return from + (to - from) * p;
}

glm::quat Mix(glm::quat from, glm::quat to, float p) {
    if (p == 1.0f) return to;
    if (p == 0.0f) return from;
    return glm::slerp(from, to, p);  // past 1 it carries on round, for overshooting eases
}

double Mix(double from, double to, float p) {
    if (p == 1.0f) return to;
    if (p == 0.0f) return from;
    return from + (to - from) * double(p);
}

// Components whose bit is set come from value, the others from base: with axes 5 (X | Z), x and z
// are replaced and y is kept.
glm::vec3 WithAxes(glm::vec3 base, glm::vec3 value, std::uint8_t axes) {
    for (int i = 0; i < 3; ++i)
        if (axes & (1u << i)) base[i] = value[i];
    return base;
}

// Height of the arc at x jumps into the flight, 0 at every landing, 1 at every peak.
float Arc(float x) {
    float f = x - std::floor(x);
    // At f 0.5 this gives 4 * 0.5 * 0.5 = 1, at f 0.25 it gives 0.75.
    return 4.0f * f * (1.0f - f);
}

// A hit that rings out: the first swing reaches the full punch, the swings back are scaled by
// the elasticity, and the ringing dies out linearly to nothing at the end.
float PunchWave(float p, int vibrato, float elasticity) {
    // The sine is not exactly zero at p 1 in floating point, and an overshooting ease can go
    // beyond the ends, so both cases return a plain 0.
    if (p <= 0.0f || p >= 1.0f) return 0.0f;
    float halfSwings = float(std::max(1, vibrato));
    float s = std::sin(std::numbers::pi_v<float> * halfSwings * p);
    if (s < 0.0f) s *= std::clamp(elasticity, 0.0f, 1.0f);
    // The sine first peaks at 1 / (2 * halfSwings): with vibrato 10 that is p 0.05. The envelope
    // is 1 up to there, then falls linearly: at p 0.525 it is 0.475 / 0.95 = 0.5.
    float peak = 1.0f / (2.0f * halfSwings);
    float envelope = p <= peak ? 1.0f : (1.0f - p) / (1.0f - peak);
    return s * envelope;
}

}  // namespace

bool TweenRecord::SubjectAlive() const {
    // A subject that was never set does not count against the tween; only one that was set and has
    // since gone does.
    return (!hasObject || object.get()) && (!hasComponent || component.get());
}

void TweenRecord::Capture(const TweenCallbacks& callbacks) {
    auto endOf = [this](glm::vec3 start) {
        // On axes the tween does not write, the end equals the start, so they add nothing to
        // Distance.
        return WithAxes(start, relative ? start + goal : goal, axes);
    };
    auto endScalar = [this](double start) { return relative ? start + goalScalar : goalScalar; };
    auto rotationEnd = [this](glm::quat start) {
        // A relative goal is multiplied on the right, so it turns about the object's own axes. A
        // quaternion and its negative are the same pose, so flipping the sign below changes only
        // the path: a goal 270 degrees away is reached by turning 90 the other way.
        glm::quat end = relative ? start * EulerToQuat(goal) : EulerToQuat(goal);
        return glm::dot(start, end) < 0.0f ? -end : end;  // the shorter way round
    };
    switch (kind) {
        case TweenKind::Position:
        case TweenKind::Jump:
            from = object->transform().position();
            to = endOf(from);
            break;
        case TweenKind::LocalPosition:
        case TweenKind::LocalJump:
            from = object->transform().localPosition();
            to = endOf(from);
            break;
        case TweenKind::Scale:
            from = object->transform().localScale();
            to = endOf(from);
            break;
        case TweenKind::PunchScale:
            // A punch comes back to where it began, so both ends are the current scale; the size
            // of the punch stays in goal.
            from = to = object->transform().localScale();
            break;
        case TweenKind::Rotation:
            qFrom = object->transform().rotation();
            qTo = rotationEnd(qFrom);
            break;
        case TweenKind::LocalRotation:
            qFrom = object->transform().localRotation();
            qTo = rotationEnd(qFrom);
            break;
        case TweenKind::Fill:
            // The casts here and in Apply are unchecked: the component must be of the type that
            // the kind implies.
            scalarFrom = static_cast<Image&>(*component).fillAmount;
            scalarTo = endScalar(scalarFrom);
            break;
        case TweenKind::Alpha:
            scalarFrom = static_cast<Graphic&>(*component).alpha();
            scalarTo = endScalar(scalarFrom);
            break;
        case TweenKind::CanvasAlpha:
            scalarFrom = static_cast<Canvas&>(*component).groupAlpha;
            scalarTo = endScalar(scalarFrom);
            break;
        case TweenKind::AnchoredPosition:
            from = glm::vec3(static_cast<RectTransform&>(*component).anchoredPosition, 0.0f);
            to = endOf(from);
            break;
        case TweenKind::Float:
            scalarFrom = double(callbacks.getFloat());
            scalarTo = endScalar(scalarFrom);
            break;
        case TweenKind::Int:
            scalarFrom = double(callbacks.getInt());
            scalarTo = endScalar(scalarFrom);
            break;
    }
}

double TweenRecord::Distance() const {
    switch (kind) {
        case TweenKind::Rotation:
        case TweenKind::LocalRotation: {
            // The dot product is the cosine of half the angle, so 0.7071 means 45 degrees doubled
            // to 90. Rounding can push it just past 1, where acos would return NaN, hence the
            // clamp.
            double d = std::clamp(double(glm::dot(qFrom, qTo)), -1.0, 1.0);
            return 2.0 * std::acos(std::abs(d)) * 180.0 / std::numbers::pi;
        }
        case TweenKind::Fill:
        case TweenKind::Alpha:
        case TweenKind::CanvasAlpha:
        case TweenKind::Float:
        case TweenKind::Int:
            return std::abs(scalarTo - scalarFrom);
        default:
            return double(glm::length(to - from));
    }
}

void TweenRecord::Apply(const TweenCallbacks& callbacks, float p) {
    switch (kind) {
        case TweenKind::Position: {
            Transform& t = object->transform();
            // The current position is read again on each write, so axes outside the mask keep what
            // another tween or the game gave them.
            t.setPosition(WithAxes(t.position(), Mix(from, to, p), axes));
            break;
        }
        case TweenKind::LocalPosition: {
            Transform& t = object->transform();
            t.setLocalPosition(WithAxes(t.localPosition(), Mix(from, to, p), axes));
            break;
        }
        case TweenKind::Jump:
            // With two jumps and p 0.25, Arc gets 0.5, the top of the first hop, and the full
            // power is added to y.
            object->transform().setPosition(Mix(from, to, p) +
                                            glm::vec3(0.0f, power * Arc(p * float(jumps)), 0.0f));
            break;
        case TweenKind::LocalJump:
            object->transform().setLocalPosition(
                Mix(from, to, p) + glm::vec3(0.0f, power * Arc(p * float(jumps)), 0.0f));
            break;
        case TweenKind::Scale: {
            Transform& t = object->transform();
            t.setLocalScale(WithAxes(t.localScale(), Mix(from, to, p), axes));
            break;
        }
        case TweenKind::PunchScale:
            object->transform().setLocalScale(from + goal * PunchWave(p, vibrato, elasticity));
            break;
        case TweenKind::Rotation:
            object->transform().setRotation(Mix(qFrom, qTo, p));
            break;
        case TweenKind::LocalRotation:
            object->transform().setLocalRotation(Mix(qFrom, qTo, p));
            break;
        case TweenKind::Fill:
            // The setter clamps to 0..1, so an overshooting ease stops at an empty or full bar.
            static_cast<Image&>(*component).setFillAmount(float(Mix(scalarFrom, scalarTo, p)));
            break;
        case TweenKind::Alpha:
            static_cast<Graphic&>(*component).setAlpha(float(Mix(scalarFrom, scalarTo, p)));
            break;
        case TweenKind::CanvasAlpha:
            static_cast<Canvas&>(*component).groupAlpha = float(Mix(scalarFrom, scalarTo, p));
            break;
        case TweenKind::AnchoredPosition: {
            auto& rect = static_cast<RectTransform&>(*component);
            glm::vec3 v = WithAxes(glm::vec3(rect.anchoredPosition, 0.0f), Mix(from, to, p), axes);
            rect.anchoredPosition = glm::vec2(v);
            break;
        }
        case TweenKind::Float:
            callbacks.setFloat(float(Mix(scalarFrom, scalarTo, p)));
            break;
        case TweenKind::Int:
            // Rounds to the nearest whole number, halves away from zero: halfway from 0 to 3 is
            // 1.5 and is written as 2.
            callbacks.setInt(int(std::lround(Mix(scalarFrom, scalarTo, p))));
            break;
    }
}

}  // namespace sy
