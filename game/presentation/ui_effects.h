#pragma once
// MyUGUI ("my UI helpers"): one-call UI effects.
//
// One-call UI effects: fades of canvas groups with or without pointer blocking, moves by an
// offset, punch and spring, scale-and-fade, incremental rotations, pointing at a target,
// full-screen stretching, sorting on top and aspect-correct sizing from a sprite.
//
// Operations given a null object or transform do nothing and return a dead tween. Canvas
// groups and canvases are added where needed. Positions are UI positions (see
// UIAnimatorSample); fades tween the canvas group and take it as their target.
#include "game/presentation/direction.h"
#include "stage/core/game_object.h"
#include "stage/core/transform.h"
#include "stage/tween/easing.h"
#include "stage/tween/tween.h"

namespace wl {

class MyUGUI {
public:
    // ---- Fades of the object's canvas group ----
    // Completes the group's running tweens first, then fades its alpha to `value`.
    static stage::Tween Fade(stage::GameObject* go, float value, float duration);
    static stage::Tween Fade(stage::Transform* tran, float value, float duration);
    // Alpha 1 when `isDisplay`, else 0.
    static stage::Tween Fade(stage::GameObject* go, bool isDisplay, float duration);
    static stage::Tween Fade(stage::Transform* tran, bool isDisplay, float duration);
    static void FadeImmediate(stage::Transform* tran, float value);
    static void FadeImmediate(stage::GameObject* go, float value);
    // Pointer blocking on from alpha 0.5 up; below 0.01 s of duration the alpha is set at
    // once and no tween is made.
    static stage::Tween FadeWithRay(stage::Transform* tran, float value, float duration);
    static stage::Tween FadeWithRay(stage::Component* component, float value, float duration);
    static void Ray(stage::Transform* tran, bool isDisplay, float duration);
    static void DisplayTran(stage::Transform* tran, bool isDisplay);
    // Canvas-group alpha above 0.5.
    static bool IsDisplay(stage::Transform* tran);
    // Fades in over 0.5 s from alpha 0 and scales from `scaleValue` to 1 over `time`.
    static void ShowItem(stage::Transform* tran, float scaleValue, float time);

    // ---- Punch, spring, scale and fade ----
    static stage::Tween PunchRotation(stage::Transform* target);
    static stage::Tween Spring(stage::Transform* target, float scaleValue);
    static stage::Tween ScaleAndFade(stage::Transform* target, bool isShow, float duration,
                                     stage::Ease ease);
    static void ScaleFadeWithSpring(stage::Transform* target, bool isShow);

    // ---- Moves by an offset of the UI position ----
    // A duration of 0 or less moves at once (dead tween).
    static stage::Tween AnchorMoveTo(stage::Transform* tran, stage::Vec3 direction, float duration);
    // Fades out over the last quarter of the move.
    static void AnchorMoveToWithFade(stage::Transform* tran, stage::Vec3 direction, float duration);
    // Fades in over the first quarter; with `returnOriginalPos` it first jumps back by
    // `direction`, so it arrives where it stands now.
    static void AnchorMoveToWithDisplay(stage::Transform* tran, stage::Vec3 direction,
                                        float duration, bool returnOriginalPos);

    // ---- Rotations in steps of at most 170 degrees ----
    // Turns by `angle` (local Euler angles) over `time`.
    static stage::Tween RotateAdd(stage::Transform* target, stage::Vec3 angle, float time);
    // Turns to the local Euler angles `angle` over `time`.
    static stage::Tween Rotate(stage::Transform* target, stage::Vec3 angle, float time);

    // Turns the axis named by `direction` (Null: up) towards the target, in the screen plane.
    static void LookAt(stage::Transform* tran, stage::Transform* target, Direction direction);
    static void LookAt(stage::Transform* tran, stage::Vec3 targetPos, Direction direction);
    static void LookAt(stage::Transform* tran, stage::Vec3 targetPos);

    // ---- Layout and sorting ----
    // Stretches the rectangle over its parent (scale 1, position 0) and moves the children
    // by its old position, so they stay where they were.
    static void ToFullScreen(stage::Transform* tran);
    static void ToFullScreen(stage::GameObject* go);
    // The same with scale 1.5.
    static void ToFullScreen2(stage::Transform* tran);
    static void ToFullScreen2(stage::GameObject* go);
    // Draws the object as its own canvas layer at order 88 (ToTop2: 102); ToNormal undoes it.
    static void ToTop(stage::Transform* tran);
    static void ToTop2(stage::Transform* tran);
    static void ToNormal(stage::Transform* tran, bool withRay);
    // Sizes the rectangle to its image's sprite texture within maxWidth x maxHeight.
    static void RectScale(stage::Transform* tran, float maxWidth, float maxHeight);
    static void RectScaleWithWidth(stage::Transform* tran, float width);
    static void RectScaleWithHeight(stage::Transform* tran, float height);
};

}  // namespace wl
