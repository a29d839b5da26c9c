/*
 * Evaluates keyframe curves and converts them to and from scene data. Evaluation finds the two
 * keys around a time and blends their values and tangents; this relies on keys_ being in time
 * order, which the constructor and AddKey maintain. Reading goes from JSON to temporary keys that
 * remember which tangents were given, sorts them, fills the gaps from the neighbours and only then
 * builds the curve.
 */
#include "stage/tween/animation_curve.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace stage {

// The stable sort keeps keys of equal time in their given order, which decides the two sides of a
// jump in value.
AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : keys_(std::move(keys)) {
    std::stable_sort(keys_.begin(), keys_.end(),
                     [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

// A Hermite segment is straight when both tangents equal its slope: (0, 0) to (2, 6) gives 3.
// Equal times give slope 0 instead of a division by zero.
AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
    float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0.0f;
    return AnimationCurve({{t0, v0, slope, slope}, {t1, v1, slope, slope}});
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
    return AnimationCurve({{t0, v0, 0, 0}, {t1, v1, 0, 0}});
}

void AnimationCurve::AddKey(const Keyframe& key) {
    auto at = std::upper_bound(keys_.begin(), keys_.end(), key.time,
                               [](float t, const Keyframe& k) { return t < k.time; });
    keys_.insert(at, key);
}

float AnimationCurve::Evaluate(float time) const {
    if (keys_.empty()) return 0;
    if (time <= keys_.front().time) return keys_.front().value;
    if (time >= keys_.back().time) return keys_.back().value;
    // The two end checks above leave a time strictly between the first and last key, so `next` is
    // neither begin nor end and both neighbours exist.
    auto next = std::upper_bound(keys_.begin(), keys_.end(), time,
                                 [](float t, const Keyframe& k) { return t < k.time; });
    const Keyframe& b = *next;
    const Keyframe& a = *(next - 1);
    float span = b.time - a.time;
    if (span <= 0) return b.value;
    float s = (time - a.time) / span;
    float s2 = s * s;
    float s3 = s2 * s;
    // The Hermite weights; halfway, at s = 0.5, they are 0.5, 0.125, 0.5 and -0.125. Tangents are
    // slopes per unit of time while s runs from 0 to 1, hence the factor `span`.
    float h00 = 2 * s3 - 3 * s2 + 1;
    float h10 = s3 - 2 * s2 + s;
    float h01 = -2 * s3 + 3 * s2;
    float h11 = s3 - s2;
    return h00 * a.value + h10 * span * a.outTangent + h01 * b.value + h11 * span * b.inTangent;
}

// For keys from 2 to 6, t = 0.25 gives time 3. A fraction outside 0..1 yields the end values.
float AnimationCurve::EvaluateNormalized(float t) const {
    return Evaluate(StartTime() + (EndTime() - StartTime()) * t);
}

// ---- Scene data ---------------------------------------------------------------------------

namespace {

// The optionals tell a tangent left out from one given as 0.
struct ReadKey {
    Keyframe key;
    std::optional<float> in, out;
};

bool Number(const Json& j, float& out) {
    return json::ToFloat(j, out);
}

// An array needs exactly two or four numbers, so [1, 2, 3] is rejected. On false `out` may be
// partly filled and must be discarded.
bool ReadOneKey(const Json& j, ReadKey& out) {
    if (j.is_array()) {
        if (j.size() != 2 && j.size() != 4) return false;
        if (!Number(j[0], out.key.time) || !Number(j[1], out.key.value)) return false;
        if (j.size() == 4) {
            float in = 0, outT = 0;
            if (!Number(j[2], in) || !Number(j[3], outT)) return false;
            out.in = in;
            out.out = outT;
        }
        return true;
    }
    if (j.is_object()) {
        auto time = j.find("time");
        auto value = j.find("value");
        if (time == j.end() || value == j.end()) return false;
        if (!Number(*time, out.key.time) || !Number(*value, out.key.value)) return false;
        // In the object form each tangent may be left out by itself, but one that is present and
        // not a number rejects the whole key.
        for (const auto& [name, slot] : {std::pair{"in", &out.in}, std::pair{"out", &out.out}}) {
            auto it = j.find(name);
            if (it == j.end()) continue;
            float v = 0;
            if (!Number(*it, v)) return false;
            *slot = v;
        }
        return true;
    }
    return false;
}

}  // namespace

bool FieldTraits<AnimationCurve>::Read(const Json& j, AnimationCurve& out, DataContext& ctx) {
    if (!j.is_array()) return false;
    std::vector<ReadKey> keys;
    for (size_t i = 0; i < j.size(); ++i) {
        ReadKey k;
        if (!ReadOneKey(j[i], k)) {
            ctx.Problem("curve key " + std::to_string(i) +
                        " is not [time, value], [time, value, in, out] or {\"time\", \"value\"}; "
                        "the key is skipped");
            continue;
        }
        keys.push_back(k);
    }
    // Sorting must precede the slopes, which take neighbours by index.
    if (!std::is_sorted(keys.begin(), keys.end(), [](const ReadKey& a, const ReadKey& b) {
            return a.key.time < b.key.time;
        })) {
        ctx.Problem("curve keys are not in time order; they were sorted");
        std::stable_sort(keys.begin(), keys.end(), [](const ReadKey& a, const ReadKey& b) {
            return a.key.time < b.key.time;
        });
    }
    // Tangents left out follow the straight line to the neighbouring key.
    auto slope = [&](size_t a, size_t b) {
        float dt = keys[b].key.time - keys[a].key.time;
        return dt > 0 ? (keys[b].key.value - keys[a].key.value) / dt : 0.0f;
    };
    std::vector<Keyframe> result;
    for (size_t i = 0; i < keys.size(); ++i) {
        Keyframe k = keys[i].key;
        // An end key has one neighbour and uses that slope on both sides; a lone key gets 0. For
        // [0, 0], [1, 2], [3, 2] the middle key gets in = 2 and out = 0.
        float before = i > 0 ? slope(i - 1, i) : (i + 1 < keys.size() ? slope(i, i + 1) : 0.0f);
        float after = i + 1 < keys.size() ? slope(i, i + 1) : before;
        k.inTangent = keys[i].in.value_or(before);
        k.outTangent = keys[i].out.value_or(after);
        result.push_back(k);
    }
    out = AnimationCurve(std::move(result));
    return true;
}

// Both tangents are written for every key, so reading them back computes none anew.
Json FieldTraits<AnimationCurve>::Write(const AnimationCurve& curve, DataContext&) {
    Json a = Json::array();
    for (const Keyframe& k : curve.Keys())
        a.push_back(
            {{"time", k.time}, {"value", k.value}, {"in", k.inTangent}, {"out", k.outTangent}});
    return a;
}

}  // namespace stage
