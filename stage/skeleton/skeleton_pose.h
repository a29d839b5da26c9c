#pragma once
// A skeleton's pose at one moment: each bone's place relative to its parent and each part's
// visibility and draw order. Sampling and blending are plain functions of the data, so they
// run (and are tested) without an engine.
#include <vector>

#include "stage/skeleton/skeleton_data.h"

namespace stage {

struct BonePose {
    Vec2 position;  // pixels, relative to the parent bone
    float rotation = 0;
    Vec2 scale{1, 1};
};

struct PartPose {
    bool visible = true;
    int order = 0;
};

struct SkeletonPose {
    std::vector<BonePose> bones;
    std::vector<PartPose> parts;

    // The rest pose of `data`.
    void SetToSetup(const SkeletonData& data);
};

// 0..1 along a segment, shaped by the curve of the key it starts at.
float CurveAmount(KeyCurve curve, float t);
// The value of `keys` at `time` (see the key rules in skeleton_data.h); `fallback` when
// there are no keys.
float SampleKeys(const std::vector<SkeletonKey<float>>& keys, float time, float fallback);
Vec2 SampleKeys(const std::vector<SkeletonKey<Vec2>>& keys, float time, Vec2 fallback);
int SampleKeys(const std::vector<SkeletonKey<int>>& keys, float time, int fallback);
bool SampleKeys(const std::vector<SkeletonKey<bool>>& keys, float time, bool fallback);

// `out` becomes the pose of `clip` at `time` (clamped to 0..duration) over the rest pose.
void SampleClip(const SkeletonData& data, const SkeletonClip& clip, float time, SkeletonPose& out);
// `out` = `from` moved toward `to` by `weight` (0: from, 1: to). Bone places blend;
// visibility and draw order are `to`'s.
void BlendPoses(const SkeletonPose& from, const SkeletonPose& to, float weight, SkeletonPose& out);

}  // namespace stage
