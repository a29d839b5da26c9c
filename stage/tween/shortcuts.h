#pragma once
// Making tweens: one call per kind, each returning the started tween's handle. Transform
// tweens take the transform as their target: they die quietly with it and KillTarget()
// finds them. A null transform logs a warning and gives a dead handle.
//
//   Tweens::Move(t, {0, 2, 0}, 0.5f).SetEase(Ease::OutBack);
//   Tweens::LocalRotate(t, {0, 0, 360}, 1, RotateMode::FastBeyond360).SetLoops(-1,
//   LoopType::Incremental); Tweens::PunchScale(t, {0.2f, 0.2f, 0.2f}, 0.5f); TweenFloat(image, [=]
//   { return image->fillAmount; }, [=](float v) { image->fillAmount = v; }, 1, 0.3f);
#include <functional>
#include <vector>

#include "stage/core/math.h"
#include "stage/core/type_registry.h"
#include "stage/tween/sequence.h"
#include "stage/tween/tween.h"
#include "stage/tween/tween_manager.h"

namespace stage {

class Object;
class Transform;
class RectTransform;

// How a rotation tween turns from its start to its end angles.
enum class RotateMode {
    Fast,           // the shortest turn between the two orientations (never more than 180)
    FastBeyond360,  // the Euler angles are interpolated as given: (0,0,720) turns twice
    Shortest,       // each Euler angle turns the short way round (at most 180 per axis)
    LocalAxisAdd,   // the end angles are added about the object's own axes
};

enum class PathType {
    Linear,      // straight lines between the waypoints
    CatmullRom,  // a smooth curve through the waypoints
};

namespace Tweens {

// ---- Position ----
Tween Move(Transform* t, Vec3 end, float duration);
Tween MoveX(Transform* t, float end, float duration);
Tween MoveY(Transform* t, float end, float duration);
Tween LocalMove(Transform* t, Vec3 end, float duration);
Tween LocalMoveX(Transform* t, float end, float duration);
Tween LocalMoveY(Transform* t, float end, float duration);
// UI position (RectTransform::AnchoredPosition and AnchoredPosition3D).
Tween AnchorMove(RectTransform* t, Vec2 end, float duration);
Tween AnchorMove3D(RectTransform* t, Vec3 end, float duration);
Tween AnchorMoveX(RectTransform* t, float end, float duration);
Tween AnchorMoveY(RectTransform* t, float end, float duration);

// ---- Scale (local) ----
Tween Scale(Transform* t, Vec3 end, float duration);
Tween Scale(Transform* t, float end, float duration);
Tween ScaleX(Transform* t, float end, float duration);
Tween ScaleY(Transform* t, float end, float duration);

// ---- Rotation (end as Euler angles, degrees) ----
Tween Rotate(Transform* t, Vec3 end, float duration, RotateMode mode = RotateMode::Fast);
Tween LocalRotate(Transform* t, Vec3 end, float duration, RotateMode mode = RotateMode::Fast);

// ---- Punch: out by `punch` and back, swinging past the start by `elasticity` (0..1) in
// max(2, vibrato x duration) shrinking swings; ends where it started (local values). ----
Tween PunchPosition(Transform* t, Vec3 punch, float duration, int vibrato = 10,
                    float elasticity = 1);
Tween PunchRotation(Transform* t, Vec3 punch, float duration, int vibrato = 10,
                    float elasticity = 1);
Tween PunchScale(Transform* t, Vec3 punch, float duration, int vibrato = 10, float elasticity = 1);

// ---- Shake: random swings up to `strength`, changing direction by up to `randomness`
// degrees each time (stage::Random); fading out when `fadeOut`; ends where it started. ----
Tween ShakePosition(Transform* t, float duration, Vec3 strength, int vibrato = 10,
                    float randomness = 90, bool fadeOut = true);
Tween ShakeRotation(Transform* t, float duration, Vec3 strength, int vibrato = 10,
                    float randomness = 90, bool fadeOut = true);
Tween ShakeScale(Transform* t, float duration, Vec3 strength, int vibrato = 10,
                 float randomness = 90, bool fadeOut = true);

// ---- Jump: to `end` in `jumps` hops of height `power` (along y) ----
Tween Jump(Transform* t, Vec3 end, float power, int jumps, float duration);
Tween LocalJump(Transform* t, Vec3 end, float power, int jumps, float duration);

// ---- Path: from the current position through the waypoints at an even speed ----
Tween Path(Transform* t, std::vector<Vec3> waypoints, float duration,
           PathType type = PathType::Linear);
Tween LocalPath(Transform* t, std::vector<Vec3> waypoints, float duration,
                PathType type = PathType::Linear);

// ---- Values through a getter and a setter. With a `target` the tween dies quietly
// with it and KillTarget(target) finds it. ----
Tween To(std::function<float()> get, std::function<void(float)> set, float end, float duration);
Tween To(std::function<Vec2()> get, std::function<void(Vec2)> set, Vec2 end, float duration);
Tween To(std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 end, float duration);
Tween To(std::function<Color()> get, std::function<void(Color)> set, Color end, float duration);
Tween To(const Object* target, std::function<float()> get, std::function<void(float)> set,
         float end, float duration);
Tween To(const Object* target, std::function<Vec2()> get, std::function<void(Vec2)> set, Vec2 end,
         float duration);
Tween To(const Object* target, std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 end,
         float duration);
Tween To(const Object* target, std::function<Color()> get, std::function<void(Color)> set,
         Color end, float duration);
// The alpha of a colour read by `get` and written by `set` (the other channels stay).
Tween FadeAlpha(const Object* target, std::function<Color()> get, std::function<void(Color)> set,
                float alpha, float duration);

// ---- Timing ----
// Runs `fn` after `delay` seconds (a tween: it can be killed, and joins sequences).
Tween DelayedCall(float delay, TweenCallback fn);
TweenSequence Sequence();

}  // namespace Tweens

// The generic float tween with a target (fill amounts, alphas, any float field).
Tween TweenFloat(const Object* target, std::function<float()> get, std::function<void(float)> set,
                 float end, float duration);

namespace detail {
// Registers a new tween with the running engine's manager (a dead handle without engine).
Tween StartTween(std::shared_ptr<TweenNode> node, const Object* target);
// Logs and returns false for a null target.
bool CheckTarget(const void* target, const char* kind);
}  // namespace detail

}  // namespace stage

STAGE_ENUM(stage::LoopType, {"Restart", 0}, {"Yoyo", 1}, {"Incremental", 2})
STAGE_ENUM(stage::RotateMode, {"Fast", 0}, {"FastBeyond360", 1}, {"Shortest", 2},
           {"LocalAxisAdd", 3})
STAGE_ENUM(stage::PathType, {"Linear", 0}, {"CatmullRom", 1})
