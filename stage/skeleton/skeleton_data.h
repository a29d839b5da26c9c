#pragma once
// A skeleton: art parts hung on a tree of bones, and named animations that move the bones
// and change the parts. It is a data asset, "Skeletons/Bird" being
// content/resources/Skeletons/Bird.json; a SkeletonAnimation (skeleton_animation.h) plays it.
//
//   {
//     "bones": [                                  // parents before their children
//       {"name": "root"},
//       {"name": "body", "parent": "root", "x": 0, "y": -20},
//       {"name": "head", "parent": "body", "x": 0, "y": 60, "rotation": 0, "scale": [1, 1]}
//     ],
//     "parts": [                                  // listed back to front
//       {"name": "body", "bone": "body", "art": "chapter5/bird_body"},
//       {"name": "eyes", "bone": "head", "art": "chapter5/bird_eyes", "x": 10, "y": 6,
//        "order": 2, "visible": true}
//     ],
//     "animations": {
//       "idle": {"duration": 1.2,
//         "bones": {"head": {"rotate":    [{"t": 0, "v": 0}, {"t": 0.6, "v": 8, "curve": "smooth"},
//                                          {"t": 1.2, "v": 0}],
//                            "translate": [{"t": 0, "v": [0, 0]}, {"t": 0.6, "v": [0, 4]}],
//                            "scale":     [{"t": 0, "v": [1, 1]}]}},
//         "parts": {"eyes": {"visible": [{"t": 0, "v": true}, {"t": 1.0, "v": false}],
//                            "order":   [{"t": 0, "v": 5}]}}}
//     }
//   }
//
// Units: positions in art pixels (100 to a world unit, as sprites are drawn), rotations in
// degrees counter-clockwise, scales as factors. A bone's "x", "y", "rotation" and "scale"
// (a number or [x, y]) are its rest pose relative to its parent; a part's are its place on
// its bone. Keys move a bone from its rest pose: "translate" adds, "rotate" adds, "scale"
// multiplies. A bone or part with no keys of a kind keeps its rest value.
//
// Keys: "t" in seconds from 0 to the animation's "duration", strictly increasing. Between
// two keys the value follows the first key's "curve": "linear" (the default), "smooth"
// (eased in and out) or "step" (holds until the next key). Before the first key the first
// value holds, after the last the last. "visible" (true/false) and "order" (an integer)
// always step.
//
// Draw order: parts draw by "order" (default 0), equal orders in list order; the whole
// character takes the sorting orders from its SkeletonAnimation's sortingOrder up.
//
// Limits (content_limits.h): kSkeletonBones bones, kSkeletonParts parts,
// kSkeletonAnimations animations and kSkeletonKeys keys in a file; beyond one, the rest is
// reported and left out. Every problem (a parent, bone or part that does not exist, a key
// time out of order or outside the duration, a value of the wrong kind, missing art) is
// reported with the file and the path inside it ("animations.fly.bones.wing.rotate[2].t");
// what is wrong is left out and the rest loads (the first 100 problems of a file are listed,
// then their count). `wandlight --validate` reads every file in
// content/resources/Skeletons/.
#include <memory>
#include <string>
#include <vector>

#include "stage/core/json_read.h"
#include "stage/core/math.h"

namespace stage {

enum class KeyCurve { Linear, Smooth, Step };

template <class V>
struct SkeletonKey {
    float time = 0;
    V value{};
    KeyCurve curve = KeyCurve::Linear;
};

struct BoneSetup {
    std::string name;
    int parent = -1;  // index of an earlier bone; -1 for a root
    Vec2 position;    // pixels
    float rotation = 0;
    Vec2 scale{1, 1};
};

struct PartSetup {
    std::string name;
    int bone = 0;
    std::string art;
    Vec2 position;
    float rotation = 0;
    Vec2 scale{1, 1};
    int order = 0;
    bool visible = true;
};

struct BoneTrack {
    int bone = 0;
    std::vector<SkeletonKey<Vec2>> translate;
    std::vector<SkeletonKey<float>> rotate;
    std::vector<SkeletonKey<Vec2>> scale;
};

struct PartTrack {
    int part = 0;
    std::vector<SkeletonKey<bool>> visible;
    std::vector<SkeletonKey<int>> order;
};

struct SkeletonClip {
    std::string name;
    float duration = 0;
    std::vector<BoneTrack> bones;
    std::vector<PartTrack> parts;
};

struct SkeletonData {
    std::string path;  // resource path ("Skeletons/Bird"), or "" for data made in code
    std::string file;  // the file it was read from, as problems name it
    std::vector<BoneSetup> bones;
    std::vector<PartSetup> parts;
    std::vector<SkeletonClip> clips;

    int BoneIndex(const std::string& name) const;  // -1 when missing
    int PartIndex(const std::string& name) const;
    const SkeletonClip* FindClip(const std::string& name) const;
};

struct SkeletonRead {
    std::shared_ptr<const SkeletonData> data;  // never null: what could be read
    std::vector<std::string> problems;         // "file: path: what"
};

// Reads skeleton JSON; `file` names it in problems. `artExists` (optional) says whether a
// part's art path exists.
SkeletonRead ReadSkeleton(const Json& j, const std::string& file,
                          bool (*artExists)(const std::string&) = nullptr);
// Reads the data asset at resource path `path` ("Skeletons/Bird"), checking its art.
SkeletonRead ReadSkeletonAsset(const std::string& path);
// The skeleton at `path`, read once and kept; its problems are logged (as errors) on the
// first read. Null, logged, when the file is missing or is not JSON.
std::shared_ptr<const SkeletonData> LoadSkeleton(const std::string& path);
// Forgets the kept skeletons (the next load reads the files again).
void ClearSkeletonCache();

}  // namespace stage
