/*
 * Turns a progress value into an eased one through a single switch over the ease, and converts
 * eases to and from their names. Most families are built from one shape: the Out form is the In
 * form mirrored in time and value, and the InOut form joins two half-size copies at (0.5, 0.5).
 * Exponential and elastic formulas miss an end value slightly, so those cases return exact 0 or 1
 * there. Nothing is stored between calls.
 */
#include "stage/tween/easing.h"

#include <cmath>

namespace stage::Easing {
namespace {

constexpr float kHalfPi = kPi * 0.5f;

// Four parabolas, each shifted to have its low point mid-arc. Since k equals d squared, the first
// reaches 1 at t = 1/2.75; the later ones start and end at 1 and dip to 0.75, 0.9375 and 0.984375.
float OutBounce(float t) {
    constexpr float k = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1.0f / d) return k * t * t;
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return k * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return k * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return k * t * t + 0.984375f;
}

// Elastic swing with period `p` (as a fraction of the duration) around progress `u`.
float ElasticWave(float u, float p) {
    // The quarter-period shift makes the wave -1 at u = 0, so OutElastic starts near -1 + 1 = 0.
    float s = p / 4.0f;
    return std::sin((u - s) * (2.0f * kPi) / p);
}

float Pow(float t, int n) {
    float r = 1;
    for (int i = 0; i < n; ++i) r *= t;
    return r;
}

float InPow(float t, int n) {
    return Pow(t, n);
}
float OutPow(float t, int n) {
    return 1.0f - Pow(1.0f - t, n);
}
float InOutPow(float t, int n) {
    // With n = 2, t = 0.25 gives 0.125 and t = 0.75 gives 0.875; both halves give 0.5 in the
    // middle.
    if (t < 0.5f) return 0.5f * Pow(2.0f * t, n);
    return 1.0f - 0.5f * Pow(2.0f - 2.0f * t, n);
}

}  // namespace

// `t` is not clamped here, so a caller that passes values outside 0..1 gets whatever the formula
// yields. `s` is the overshoot.
float Evaluate(Ease ease, float t, float s) {
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1.0f - std::cos(t * kHalfPi);
        case Ease::OutSine:
            return std::sin(t * kHalfPi);
        case Ease::InOutSine:
            return 0.5f * (1.0f - std::cos(kPi * t));
        case Ease::InQuad:
            return InPow(t, 2);
        case Ease::OutQuad:
            return OutPow(t, 2);
        case Ease::InOutQuad:
            return InOutPow(t, 2);
        case Ease::InCubic:
            return InPow(t, 3);
        case Ease::OutCubic:
            return OutPow(t, 3);
        case Ease::InOutCubic:
            return InOutPow(t, 3);
        case Ease::InQuart:
            return InPow(t, 4);
        case Ease::OutQuart:
            return OutPow(t, 4);
        case Ease::InOutQuart:
            return InOutPow(t, 4);
        case Ease::InQuint:
            return InPow(t, 5);
        case Ease::OutQuint:
            return OutPow(t, 5);
        case Ease::InOutQuint:
            return InOutPow(t, 5);
        case Ease::InExpo:
            // At t = 0 the power would still be about 0.001, hence the exact 0.
            return t <= 0 ? 0.0f : std::exp2(10.0f * (t - 1.0f));
        case Ease::OutExpo:
            return t >= 1 ? 1.0f : 1.0f - std::exp2(-10.0f * t);
        case Ease::InOutExpo:
            if (t <= 0) return 0;
            if (t >= 1) return 1;
            if (t < 0.5f) return 0.5f * std::exp2(20.0f * t - 10.0f);
            return 1.0f - 0.5f * std::exp2(10.0f - 20.0f * t);
        case Ease::InCirc:
            // The max keeps rounding, or a t outside 0..1, from giving sqrt a negative argument.
            return 1.0f - std::sqrt(std::max(0.0f, 1.0f - t * t));
        case Ease::OutCirc:
            return std::sqrt(std::max(0.0f, 1.0f - (t - 1.0f) * (t - 1.0f)));
        case Ease::InOutCirc:
            if (t < 0.5f) return 0.5f * (1.0f - std::sqrt(std::max(0.0f, 1.0f - 4.0f * t * t)));
            return 0.5f *
                   (1.0f + std::sqrt(std::max(0.0f, 1.0f - (2.0f - 2.0f * t) * (2.0f - 2.0f * t))));
        case Ease::InElastic:
            if (t <= 0) return 0;
            if (t >= 1) return 1;
            return -std::exp2(10.0f * (t - 1.0f)) * ElasticWave(t - 1.0f, 0.3f);
        case Ease::OutElastic:
            if (t <= 0) return 0;
            // Without this the wave would end at about 1.0005.
            if (t >= 1) return 1;
            return std::exp2(-10.0f * t) * ElasticWave(t, 0.3f) + 1.0f;
        case Ease::InOutElastic: {
            if (t <= 0) return 0;
            if (t >= 1) return 1;
            // `u` runs from -1 to 1, and both branches give 0.5 at u = 0.
            float u = 2.0f * t - 1.0f;
            if (u < 0) return -0.5f * std::exp2(10.0f * u) * ElasticWave(u, 0.45f);
            return 0.5f * std::exp2(-10.0f * u) * ElasticWave(u, 0.45f) + 1.0f;
        }
        case Ease::InBack:
            // Below zero until t = s / (s + 1), about 0.63 for the default overshoot; at t = 0.5
            // it is about -0.088.
            return t * t * ((s + 1.0f) * t - s);
        case Ease::OutBack: {
            float u = t - 1.0f;
            return u * u * ((s + 1.0f) * u + s) + 1.0f;
        }
        case Ease::InOutBack: {
            // The larger overshoot applies to both halves, which must share `k`; they meet at 0.5
            // for any value of it.
            float k = s * 1.525f;
            float u = 2.0f * t;
            if (u < 1) return 0.5f * u * u * ((k + 1.0f) * u - k);
            u -= 2.0f;
            return 0.5f * (u * u * ((k + 1.0f) * u + k) + 2.0f);
        }
        case Ease::InBounce:
            return 1.0f - OutBounce(1.0f - t);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InOutBounce:
            if (t < 0.5f) return 0.5f * (1.0f - OutBounce(1.0f - 2.0f * t));
            return 0.5f * OutBounce(2.0f * t - 1.0f) + 0.5f;
    }
    return t;
}

// A value absent from the name table is reported as "Linear".
const char* Name(Ease ease) {
    for (const auto& [name, value] : EnumNames<Ease>::Values())
        if (value == static_cast<int>(ease)) return name;
    return "Linear";
}

// The comparison is exact, including upper and lower case.
bool FromName(std::string_view name, Ease& out) {
    for (const auto& [n, value] : EnumNames<Ease>::Values()) {
        if (name == n) {
            out = static_cast<Ease>(value);
            return true;
        }
    }
    return false;
}

}  // namespace stage::Easing
