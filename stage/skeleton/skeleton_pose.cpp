/*
 * Turns keyed tracks into poses and mixes two poses into one. SampleClip first resets the output
 * to the setup pose, then lays each track's value over it, so bones and parts without a track keep
 * their setup values. The SampleKeys overloads share one template, which picks the segment and
 * shapes it with CurveAmount. Nothing is remembered between calls: results go into the caller's
 * pose, whose vectors are resized to fit.
 */
#include "stage/skeleton/skeleton_pose.h"

#include <algorithm>

namespace stage {

void SkeletonPose::SetToSetup(const SkeletonData& data) {
    bones.resize(data.bones.size());
    for (size_t i = 0; i < bones.size(); ++i) {
        const BoneSetup& b = data.bones[i];
        bones[i] = {b.position, b.rotation, b.scale};
    }
    parts.resize(data.parts.size());
    for (size_t i = 0; i < parts.size(); ++i) parts[i] = {data.parts[i].visible, data.parts[i].order};
}

float CurveAmount(KeyCurve curve, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    switch (curve) {
        case KeyCurve::Step:
            return 0;
        case KeyCurve::Smooth:
            // Starts and ends with zero slope: 0.25 gives 0.0625 * 2.5 = 0.15625, while 0.5 stays
            // 0.5.
            return t * t * (3 - 2 * t);
        case KeyCurve::Linear:
            break;
    }
    return t;
}

namespace {

Vec2 Mix(Vec2 a, Vec2 b, float t) {
    return a + (b - a) * t;
}
float Mix(float a, float b, float t) {
    return a + (b - a) * t;
}

// The key segment holding `time`: the index of its first key, and how far along it is.
template <class V>
V Sample(const std::vector<SkeletonKey<V>>& keys, float time, V fallback) {
    if (keys.empty()) return fallback;
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    // Keys must be sorted by time. The returns above guarantee a key on both sides. With keys at
    // 0, 1 and 2, time 1 picks the segment from 1 to 2. Among keys of equal time the last one
    // becomes `a`, so the division below never sees a zero length.
    auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                 [](float t, const SkeletonKey<V>& k) { return t < k.time; });
    const auto& b = *next;
    const auto& a = *(next - 1);
    // Whole numbers and flags hold the earlier key's value until the next key; the curve plays no
    // part.
    if constexpr (std::is_same_v<V, int> || std::is_same_v<V, bool>) {
        return a.value;
    } else {
        float t = CurveAmount(a.curve, (time - a.time) / (b.time - a.time));
        return Mix(a.value, b.value, t);
    }
}

}  // namespace

float SampleKeys(const std::vector<SkeletonKey<float>>& keys, float time, float fallback) {
    return Sample(keys, time, fallback);
}
Vec2 SampleKeys(const std::vector<SkeletonKey<Vec2>>& keys, float time, Vec2 fallback) {
    return Sample(keys, time, fallback);
}
int SampleKeys(const std::vector<SkeletonKey<int>>& keys, float time, int fallback) {
    return Sample(keys, time, fallback);
}
bool SampleKeys(const std::vector<SkeletonKey<bool>>& keys, float time, bool fallback) {
    return Sample(keys, time, fallback);
}

void SampleClip(const SkeletonData& data, const SkeletonClip& clip, float time, SkeletonPose& out) {
    out.SetToSetup(data);
    time = std::clamp(time, 0.0f, clip.duration);
    for (const BoneTrack& t : clip.bones) {
        BonePose& p = out.bones[size_t(t.bone)];
        // Keys are relative to the setup pose: translation and rotation add, scale multiplies, so
        // setup scale 2 with key 1.5 gives 3. The fallbacks 0 and 1 leave the setup value
        // unchanged.
        p.position = p.position + SampleKeys(t.translate, time, Vec2{});
        p.rotation += SampleKeys(t.rotate, time, 0.0f);
        Vec2 s = SampleKeys(t.scale, time, Vec2{1, 1});
        p.scale = {p.scale.x * s.x, p.scale.y * s.y};
    }
    for (const PartTrack& t : clip.parts) {
        PartPose& p = out.parts[size_t(t.part)];
        // Part keys replace the setup value, which is still in `p` and so serves as the fallback.
        p.visible = SampleKeys(t.visible, time, p.visible);
        p.order = SampleKeys(t.order, time, p.order);
    }
}

void BlendPoses(const SkeletonPose& from, const SkeletonPose& to, float weight, SkeletonPose& out) {
    weight = std::clamp(weight, 0.0f, 1.0f);
    out.bones.resize(to.bones.size());
    for (size_t i = 0; i < to.bones.size(); ++i) {
        const BonePose& b = to.bones[i];
        // Bones are matched by index; one that `from` lacks has nothing to blend with and takes
        // the target place at any weight.
        if (i >= from.bones.size()) {
            out.bones[i] = b;
            continue;
        }
        const BonePose& a = from.bones[i];
        out.bones[i] = {Mix(a.position, b.position, weight), Mix(a.rotation, b.rotation, weight),
                        Mix(a.scale, b.scale, weight)};
    }
    out.parts = to.parts;
}

}  // namespace stage
