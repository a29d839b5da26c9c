/*
 * Moves a UI rectangle between two pairs of scale and position, by tween or at once, and computes
 * the zoom position that brings a chosen point onto a target. Methods that need targetRect fill it
 * in when it is empty, so they also work before Start has run. ZoomPosBringing only returns a
 * position; the caller has to put it to use.
 */
#include "game/shell/scale_controller.h"

#include <algorithm>

#include "stage/tween/shortcuts.h"

namespace wl {

STAGE_REGISTER(ScaleController) {
    t.Field("normalScale", &ScaleController::normalScale)
        .Field("zoomScale", &ScaleController::zoomScale)
        .Field("normalPos", &ScaleController::normalPos)
        .Field("zoomPos", &ScaleController::zoomPos)
        .Field("targetRect", &ScaleController::targetRect)
        .Field("durationTime", &ScaleController::durationTime);
    t.Method("ToZoom", &ScaleController::ToZoom)
        .Method("ToNormal", &ScaleController::ToNormal)
        .Method("TestToZoom", &ScaleController::TestToZoom)
        .Method("TestToNormal", &ScaleController::TestToNormal);
}

void TweenZoom(stage::RectTransform* rect, stage::Vec3 scale, stage::Vec3 pos, float seconds,
               bool tweenScale, bool tweenPos) {
    if (!rect) return;
    if (tweenScale) stage::Tweens::Scale(rect, scale, seconds);
    if (tweenPos) stage::Tweens::AnchorMove(rect, pos.xy(), seconds);
}

void ScaleController::Start() {
    if (!targetRect) targetRect = GetRectTransform();
}

void ScaleController::TweenTo(stage::Vec3 scale, stage::Vec3 pos) {
    // The two configured states are compared, not the rectangle's current one: with equal scales,
    // neither direction starts a scale tween.
    if (!targetRect) targetRect = GetRectTransform();
    // The same inequality tests decide both ways.
    TweenZoom(targetRect.Get(), scale, pos, durationTime, zoomScale != normalScale,
              zoomPos != normalPos);
}

stage::Vec3 ScaleController::ZoomPosBringing(const stage::Transform* point,
                                             const stage::Transform* target,
                                             const stage::RectTransform* cover) {
    if (!targetRect) targetRect = GetRectTransform();
    stage::RectTransform* rect = targetRect.Get();
    if (!rect || !point || !target) return zoomPos;
    // Everything in the space the rectangle is laid out in.
    const stage::Transform* parent = rect->Parent();
    auto inParent = [parent](stage::Vec3 world) {
        return parent ? parent->InverseTransformPoint(world) : world;
    };
    const stage::Vec2 pivot = rect->LocalPosition().xy();
    const stage::Vec2 scale = rect->LocalScale().xy();
    const stage::Vec2 zoom = zoomScale.xy();
    const stage::Vec2 from = inParent(point->Position()).xy();
    const stage::Vec2 to = inParent(target->Position()).xy();
    stage::Vec2 moved;
    for (int axis = 0; axis < 2; ++axis) {
        float s = scale[axis] != 0 ? scale[axis] : 1;
        float offset = (from[axis] - pivot[axis]) / s;  // point from the pivot, unscaled
        // With the pivot at 100, the point at 150, scale 1 and zoom 2, the offset is 50; a target
        // at 0 gives 0 - 2 * 50 = -100, from where the zoomed point lands on 0.
        moved[axis] = to[axis] - zoom[axis] * offset;
    }
    if (cover) {
        stage::Vec3 corners[4];
        cover->GetWorldCorners(corners);
        stage::Vec2 a = inParent(corners[0]).xy(), b = inParent(corners[2]).xy();
        stage::Rect r = rect->GetRect();
        for (int axis = 0; axis < 2; ++axis) {
            // For a cover from -400 to 400 and a rectangle from -300 to 300 at zoom 2, the limits
            // are -200 and 200.
            float least = std::max(a[axis], b[axis]) - zoom[axis] * r.Max()[axis];
            float most = std::min(a[axis], b[axis]) - zoom[axis] * r.Min()[axis];
            // At a positive zoom, least exceeds most when the zoomed rectangle is smaller than the
            // cover. std::clamp must not get reversed limits, so the midpoint is used.
            moved[axis] =
                least <= most ? std::clamp(moved[axis], least, most) : (least + most) * 0.5f;
        }
    }
    // The result was found in the parent's space, so only the shift from the present pivot is
    // applied to the anchored position; z is kept.
    stage::Vec3 pos = rect->AnchoredPosition3D();
    pos.x += moved.x - pivot.x;
    pos.y += moved.y - pivot.y;
    return pos;
}

void ScaleController::SetAtOnce(stage::Vec3 scale, stage::Vec3 pos) {
    if (!targetRect) targetRect = GetRectTransform();
    stage::RectTransform* rect = targetRect.Get();
    if (!rect) return;
    rect->SetLocalScale(scale);
    rect->SetAnchoredPosition(pos.xy());
}

}  // namespace wl
