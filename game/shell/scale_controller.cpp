#include "game/shell/scale_controller.h"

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

void ScaleController::Start() {
    if (!targetRect) targetRect = GetRectTransform();
}

void ScaleController::TweenTo(stage::Vec3 scale, stage::Vec3 pos) {
    if (!targetRect) targetRect = GetRectTransform();
    stage::RectTransform* rect = targetRect.Get();
    if (!rect) return;
    // The same inequality tests decide both ways.
    if (zoomScale != normalScale) stage::Tweens::Scale(rect, scale, durationTime);
    if (zoomPos != normalPos) stage::Tweens::AnchorMove(rect, pos.xy(), durationTime);
}

void ScaleController::SetAtOnce(stage::Vec3 scale, stage::Vec3 pos) {
    if (!targetRect) targetRect = GetRectTransform();
    stage::RectTransform* rect = targetRect.Get();
    if (!rect) return;
    rect->SetLocalScale(scale);
    rect->SetAnchoredPosition(pos.xy());
}

}  // namespace wl
