/*
 * Fits UI elements to the shape of the screen by comparing aspect ratios. Both components first
 * fill in unset sizes on start and then run Resize(), which can be called again after the screen
 * changes. One writes a local scale computed from the canvas scaler's reference resolution, the
 * other fits the width or the height of the element to the scaler's own rect. Without a scaler
 * both log a warning and leave the element as it is.
 */
#include "game/presentation/ui_scale_with_screen.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "game/presentation/ui_effects.h"
#include "stage/core/game_object.h"
#include "stage/core/log.h"
#include "stage/core/transform.h"
#include "stage/platform/screen.h"
#include "stage/ui/canvas.h"

namespace wl {

STAGE_REGISTER(UIScaleWithScreen) {
    t.Field("scaleWidth", &UIScaleWithScreen::scaleWidth)
        .Field("scaleHeight", &UIScaleWithScreen::scaleHeight)
        .Field("width", &UIScaleWithScreen::width)
        .Field("height", &UIScaleWithScreen::height)
        .Field("canvas", &UIScaleWithScreen::canvas);
    t.Method("Resize", &UIScaleWithScreen::Resize);
}

STAGE_REGISTER(UIScaleWithScreen2) {
    t.Field("scaleWidth", &UIScaleWithScreen2::scaleWidth)
        .Field("scaleHeight", &UIScaleWithScreen2::scaleHeight)
        .Field("width", &UIScaleWithScreen2::width)
        .Field("height", &UIScaleWithScreen2::height);
    t.Method("Resize", &UIScaleWithScreen2::Resize);
}

namespace {

// A negative width or height becomes the object's own UI size.
void FillOwnSize(const stage::Component& c, float& width, float& height) {
    // Zero counts as a given size and is kept. An object without a rect gets 0 for a negative
    // side.
    stage::RectTransform* rect = c.GetRectTransform();
    stage::Vec2 size = rect ? rect->Size() : stage::Vec2{};
    if (width < 0) width = size.x;
    if (height < 0) height = size.y;
}

// The scaler of a canvas, else the one of its root canvas.
stage::CanvasScaler* ScalerOf(const stage::Canvas* canvas) {
    if (!canvas) return nullptr;
    if (auto* s = canvas->GetComponent<stage::CanvasScaler>()) return s;
    stage::Canvas* root = canvas->RootCanvas();
    return root ? root->GetComponent<stage::CanvasScaler>() : nullptr;
}

std::string Pair(stage::Vec2 v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "(%.1f, %.1f)", double(v.x), double(v.y));
    return buf;
}

}  // namespace

void UIScaleWithScreen::Start() {
    FillOwnSize(*this, width, height);
    if (!canvas) canvas = stage::Canvas::FindCanvasAbove(GetGameObject());
    Resize();
}

void UIScaleWithScreen::Resize() {
    stage::CanvasScaler* scaler = ScalerOf(canvas.Get());
    if (!scaler) {
        stage::Log::Warning("UIScaleWithScreen: no canvas scaler above " + GetGameObject()->Path());
        return;
    }
    const float rx = scaler->referenceResolution.x, ry = scaler->referenceResolution.y;
    const float w = float(stage::Screen::Width()), h = float(stage::Screen::Height());
    if (rx <= 0 || ry <= 0) return;
    stage::Transform* t = GetTransform();
    stage::Vec3 scale = t->LocalScale();
    // The scale is 1 plus the difference of the two ratios: a 2400x1080 screen against a 1920x1080
    // reference gives 2.22 - 1.78 + 1, about 1.44. It is set outright, not multiplied, so repeated
    // calls do not add up. This test and the one for the height cannot both hold, since a screen
    // wider than the reference is never also taller in proportion.
    if (scaleWidth && w / h > rx / ry) {
        scale.x = w / h - rx / ry + 1;
        t->SetLocalScale(scale);
    }
    if (scaleHeight && h / w > ry / rx) {
        scale.y = h / w - ry / rx + 1;
        t->SetLocalScale(scale);
    }
}

void UIScaleWithScreen2::Start() {
    // Has to come before Resize(), which reads the ratio: left at -1 and -1 it would be 1 for any
    // image. Later calls keep the ratio taken here, whatever size the element has by then.
    FillOwnSize(*this, width, height);
    Resize();
}

void UIScaleWithScreen2::Resize() {
    auto* scaler = GetGameObject()->GetComponentInParent<stage::CanvasScaler>(true);
    if (!scaler) {
        stage::Log::Warning("UIScaleWithScreen2: no canvas scaler above " +
                            GetGameObject()->Path());
        return;
    }
    const int w = stage::Screen::Width(), h = stage::Screen::Height();
    stage::RectTransform* scalerRect = scaler->GetRectTransform();
    const stage::Vec2 parentSize = scalerRect ? scalerRect->Size() : stage::Vec2{};
    stage::Log::Info("width:" + std::to_string(w) + " height" + std::to_string(h));
    stage::Log::Info("referenceResolution:" + Pair(scaler->referenceResolution));
    stage::Log::Info("parent size:" + Pair(parentSize));
    // Fitting the side on which the screen is proportionally longer lets the other side overflow
    // instead of leaving a gap. A 1920x1080 image (1.78) is fitted by width on a 2400x1080 screen
    // (2.22) and by height on a 1080x1920 one (0.56). A zero height skips the division and fits by
    // height.
    if (height != 0 && float(w) / float(h) > width / height)
        MyUGUI::RectScaleWithWidth(GetTransform(), std::nearbyint(parentSize.x));
    else
        MyUGUI::RectScaleWithHeight(GetTransform(), std::nearbyint(parentSize.y));
}

}  // namespace wl
