/*
 * Maps a time fraction to eased progress: Evaluate picks the curve by its Ease value and passes t
 * to a small function that keeps no state between calls. Apart from Linear the curves come in
 * threes. The Out form is the In form turned end for end, 1 - In(1 - t), and InOut fits both into
 * half the time and half the height each, so its halves meet at 0.5. Nothing here clamps t, so
 * callers must keep it in [0, 1].
 */
#include "platform/tween/Ease.h"

#include <cmath>
#include <numbers>

namespace sy {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kBack = 1.70158f;
// InOutBack halves its curve's height, which would halve the overshoot too; the larger constant,
// about 2.595, brings the dip back to roughly 0.1, the same as InBack's.
constexpr float kBackInOut = kBack * 1.525f;
// The elastic curves feed 10 * t into the sine, so one full swing takes 3 / 10 = 0.3 of the tween;
// InOutElastic feeds 20 * t, giving 4.5 / 20 = 0.225.
constexpr float kElastic = 2.0f * kPi / 3.0f;
constexpr float kElasticInOut = 2.0f * kPi / 4.5f;

float Pow(float t, int n) {
    float r = 1.0f;
    for (int i = 0; i < n; ++i)
        r *= t;
    return r;
}

// The polynomial families differ only in their power.
float InPower(float t, int n) {
    return Pow(t, n);
}
float OutPower(float t, int n) {
    return 1.0f - Pow(1.0f - t, n);
}
float InOutPower(float t, int n) {
    // The factor 2^(n-1) makes the halves meet: for n = 3 at t = 0.5 the first gives 4 * 0.125 =
    // 0.5 and the second 1 - 1 / 2 = 0.5.
    return t < 0.5f ? Pow(2.0f, n - 1) * Pow(t, n) : 1.0f - Pow(-2.0f * t + 2.0f, n) / 2.0f;
}

float InExpo(float t) {
    // The power alone would start at 2^-10, about 0.001, so the start is pinned to exactly 0.
    return t == 0.0f ? 0.0f : std::exp2(10.0f * t - 10.0f);
}
float OutExpo(float t) {
    return t == 1.0f ? 1.0f : 1.0f - std::exp2(-10.0f * t);
}
float InOutExpo(float t) {
    if (t == 0.0f || t == 1.0f) return t;
    return t < 0.5f ? std::exp2(20.0f * t - 10.0f) / 2.0f
                    : (2.0f - std::exp2(-20.0f * t + 10.0f)) / 2.0f;
}

float InCirc(float t) {
    return 1.0f - std::sqrt(1.0f - t * t);
}
float OutCirc(float t) {
    return std::sqrt(1.0f - (t - 1.0f) * (t - 1.0f));
}
float InOutCirc(float t) {
    float u = 2.0f * t;
    float v = -2.0f * t + 2.0f;
    // Past the middle u exceeds 1 and its root would be NaN; the conditional evaluates only the
    // half that applies.
    return t < 0.5f ? (1.0f - std::sqrt(1.0f - u * u)) / 2.0f
                    : (std::sqrt(1.0f - v * v) + 1.0f) / 2.0f;
}

float InBack(float t) {
    return (kBack + 1.0f) * t * t * t - kBack * t * t;
}
float OutBack(float t) {
    float u = t - 1.0f;
    return 1.0f + (kBack + 1.0f) * u * u * u + kBack * u * u;
}
float InOutBack(float t) {
    float u = 2.0f * t;
    float v = 2.0f * t - 2.0f;
    return t < 0.5f ? u * u * ((kBackInOut + 1.0f) * u - kBackInOut) / 2.0f
                    : (v * v * ((kBackInOut + 1.0f) * v + kBackInOut) + 2.0f) / 2.0f;
}

float InElastic(float t) {
    if (t == 0.0f || t == 1.0f) return t;
    // The phase 10.75 puts the sine at -1 when t = 1, since -0.75 * 2pi / 3 = -pi / 2, so the
    // curve arrives at 1 on a peak.
    return -std::exp2(10.0f * t - 10.0f) * std::sin((10.0f * t - 10.75f) * kElastic);
}
float OutElastic(float t) {
    if (t == 0.0f || t == 1.0f) return t;
    return std::exp2(-10.0f * t) * std::sin((10.0f * t - 0.75f) * kElastic) + 1.0f;
}
float InOutElastic(float t) {
    if (t == 0.0f || t == 1.0f) return t;
    float s = std::sin((20.0f * t - 11.125f) * kElasticInOut);
    return t < 0.5f ? -(std::exp2(20.0f * t - 10.0f) * s) / 2.0f
                    : std::exp2(-20.0f * t + 10.0f) * s / 2.0f + 1.0f;
}

float OutBounce(float t) {
    // n is d squared, so each parabola is (d * t)^2 about its own centre and neighbours meet at 1.
    // The second is centred on 1.5 / d and reaches 0.5 / d either side: 0.25 + 0.75 = 1.
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1.0f / d) return n * t * t;
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}
float InBounce(float t) {
    return 1.0f - OutBounce(1.0f - t);
}
float InOutBounce(float t) {
    return t < 0.5f ? (1.0f - OutBounce(1.0f - 2.0f * t)) / 2.0f
                    : (1.0f + OutBounce(2.0f * t - 1.0f)) / 2.0f;
}

}  // namespace

float Evaluate(Ease ease, float t) {
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1.0f - std::cos(t * kPi / 2.0f);
        case Ease::OutSine:
            return std::sin(t * kPi / 2.0f);
        case Ease::InOutSine:
            return -(std::cos(kPi * t) - 1.0f) / 2.0f;
        case Ease::InQuad:
            return InPower(t, 2);
        case Ease::OutQuad:
            return OutPower(t, 2);
        case Ease::InOutQuad:
            return InOutPower(t, 2);
        case Ease::InCubic:
            return InPower(t, 3);
        case Ease::OutCubic:
            return OutPower(t, 3);
        case Ease::InOutCubic:
            return InOutPower(t, 3);
        case Ease::InQuart:
            return InPower(t, 4);
        case Ease::OutQuart:
            return OutPower(t, 4);
        case Ease::InOutQuart:
            return InOutPower(t, 4);
        case Ease::InQuint:
            return InPower(t, 5);
        case Ease::OutQuint:
            return OutPower(t, 5);
        case Ease::InOutQuint:
            return InOutPower(t, 5);
        case Ease::InExpo:
            return InExpo(t);
        case Ease::OutExpo:
            return OutExpo(t);
        case Ease::InOutExpo:
            return InOutExpo(t);
        case Ease::InCirc:
            return InCirc(t);
        case Ease::OutCirc:
            return OutCirc(t);
        case Ease::InOutCirc:
            return InOutCirc(t);
        case Ease::InBack:
            return InBack(t);
        case Ease::OutBack:
            return OutBack(t);
        case Ease::InOutBack:
            return InOutBack(t);
        case Ease::InElastic:
            return InElastic(t);
        case Ease::OutElastic:
            return OutElastic(t);
        case Ease::InOutElastic:
            return InOutElastic(t);
        case Ease::InBounce:
            return InBounce(t);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InOutBounce:
            return InOutBounce(t);
    }
    // A value outside the enum matches no case and plays as linear.
    return t;
}

}  // namespace sy
