#pragma once
// Plays a skeleton (skeleton_data.h, where the file format is described) on its object. On
// Awake it builds the character under a child "Skeleton": one object per bone, nested as
// the bones are, and one object per part under its bone with a SpriteRenderer of the part's
// art. Every frame it moves the bones to the pose of the playing animation, shows and hides
// the parts and sets their sorting orders (from `sortingOrder` up, by the parts' order).
//
// In scene data:
//   {"type": "SkeletonAnimation", "skeleton": "Skeletons/Bird", "animation": "idle",
//    "loop": true, "sortingOrder": 10, "mixDuration": 0.2, "pixelsPerUnit": 100,
//    "color": "#ffffffff",
//    "onFinish": [{"target": "Bird", "component": "Lv5BirdCtrl", "method": "Idle"}]}
// Methods by name: Play(name) (loops as `loop` says), PlayOnce(name), PlayLoop(name),
// PlayDefault, Stop.
//
// Play() with another animation playing blends from it over `mixDuration` seconds. A
// non-looping animation that reaches its end stays on its last pose and fires onFinish once
// with its name; a looping one wraps and never fires; Stop() and a Play() before the end
// fire nothing. Listeners added in code are bound to an owner (event_list.h) and die with
// it; nothing fires once the character's object is destroyed.
#include <memory>
#include <string>
#include <vector>

#include "stage/core/component.h"
#include "stage/core/event_list.h"
#include "stage/core/type_registry.h"
#include "stage/render/sprite.h"
#include "stage/skeleton/skeleton_pose.h"

namespace stage {

class SpriteRenderer;

class SkeletonAnimation : public Component {
    STAGE_COMPONENT(SkeletonAnimation, Component)
public:
    static constexpr const char* kRootName = "Skeleton";

    std::string skeleton;   // resource path ("Skeletons/Bird")
    std::string animation;  // played from Awake; "" shows the rest pose
    bool loop = true;
    int sortingOrder = 0;
    // Art pixels per unit of the object's space: 100 in the world (as sprites), 1 on a canvas
    // (one UI unit a pixel). Read when the character is built.
    float pixelsPerUnit = 100;
    // Tints every part (alpha fades the character: sprites take no canvas-group alpha).
    Color color = Color::White();
    float timeScale = 1;
    float mixDuration = 0.2f;
    EventListOf<std::string> onFinish;

    // Loads `data` (instead of the `skeleton` field) and builds the character again.
    void SetSkeleton(std::shared_ptr<const SkeletonData> data);
    const SkeletonData* Data() const { return data_.get(); }

    // Starts `name` from its beginning, blending from what plays over `mix` seconds
    // (negative: mixDuration; 0: at once). False, logged, when there is no such animation.
    bool Play(const std::string& name, bool loop, float mix = -1);
    void Play(const std::string& name) { Play(name, loop); }
    void PlayOnce(const std::string& name) { Play(name, false); }
    void PlayLoop(const std::string& name) { Play(name, true); }
    // The `animation` field's animation from its start, as `loop` says (nothing when empty).
    void PlayDefault();
    // Holds the current pose; nothing fires.
    void Stop();

    bool IsPlaying() const { return playing_; }
    const std::string& Current() const;  // "" when none
    float TrackTime() const { return current_.time; }
    // How far the blend into the current animation has come (1: done, or no blend).
    float BlendWeight() const;
    bool HasAnimation(const std::string& name) const;

    // Moves the animation on by `seconds` (game time; Update does it every frame) and applies
    // the pose to the bones and parts.
    void Advance(float seconds);
    const SkeletonPose& Pose() const { return pose_; }

    // The built objects by bone or part name; null when missing.
    GameObject* Bone(const std::string& name) const;
    GameObject* Part(const std::string& name) const;
    SpriteRenderer* PartRenderer(const std::string& name) const;

    static void Check(const SkeletonAnimation& self, DataContext& ctx);

protected:
    void Awake() override;
    void Update() override;

private:
    struct Track {
        const SkeletonClip* clip = nullptr;
        float time = 0;
        bool loop = false;
    };
    void Build();
    void Sample(const Track& track, SkeletonPose& out) const;
    static void Step(Track& track, float seconds, bool& ended);
    void Apply();
    float Scale() const { return pixelsPerUnit > 0 ? pixelsPerUnit : Sprite::kDefaultPixelsPerUnit; }

    std::shared_ptr<const SkeletonData> data_;
    std::vector<Ref<GameObject>> bones_;
    std::vector<Ref<GameObject>> parts_;
    std::vector<Ref<SpriteRenderer>> renderers_;
    Track current_;
    Track previous_;  // blended out while mixElapsed_ < mix_
    float mix_ = 0;
    float mixElapsed_ = 0;
    bool playing_ = false;
    float scale_ = Sprite::kDefaultPixelsPerUnit;  // pixelsPerUnit as built
    SkeletonPose pose_;
    SkeletonPose scratch_;
    std::vector<int> rank_;  // part indices by draw order
};

}  // namespace stage
