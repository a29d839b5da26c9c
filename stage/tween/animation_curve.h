#pragma once
// A curve through keyframes (time, value, in and out tangents), evaluated piecewise as
// cubic Hermite segments. Before the first key and after the last one the curve holds the
// end values.
//
// In scene data a curve is a list of keys, each either [time, value],
// [time, value, in, out] or {"time": t, "value": v, "in": a, "out": b}. A tangent left out
// makes the segment on that side of the key a straight line.
#include <vector>

#include "stage/core/type_registry.h"

namespace stage {

struct Keyframe {
    float time = 0;
    float value = 0;
    float inTangent = 0;
    float outTangent = 0;
    bool operator==(const Keyframe&) const = default;
};

class AnimationCurve {
public:
    AnimationCurve() = default;
    // Keys are sorted by time.
    explicit AnimationCurve(std::vector<Keyframe> keys);

    // A straight line from (t0, v0) to (t1, v1).
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    // Flat at both ends: a smooth step from (t0, v0) to (t1, v1).
    static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);

    // Inserts a key in time order (after keys of the same time).
    void AddKey(const Keyframe& key);
    const std::vector<Keyframe>& Keys() const { return keys_; }
    bool Empty() const { return keys_.empty(); }
    float StartTime() const { return keys_.empty() ? 0.0f : keys_.front().time; }
    float EndTime() const { return keys_.empty() ? 0.0f : keys_.back().time; }

    // Value at `time` (0 for an empty curve).
    float Evaluate(float time) const;
    // Value at the fraction `t` (0..1) of the span from the first to the last key.
    float EvaluateNormalized(float t) const;

    bool operator==(const AnimationCurve&) const = default;

private:
    std::vector<Keyframe> keys_;
};

template <>
struct FieldTraits<AnimationCurve> {
    static constexpr const char* kKind =
        "curve (list of [time, value] or {\"time\", \"value\", \"in\", \"out\"})";
    static bool Read(const Json& j, AnimationCurve& out, DataContext& ctx);
    static Json Write(const AnimationCurve& curve, DataContext& ctx);
};

}  // namespace stage
