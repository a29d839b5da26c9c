/*
 * Maps screen points to canvas and world points, and judges from the screen's proportions whether
 * it has a notch. The rectangle overloads find the canvas above and pass it to the canvas
 * overloads; the IsBangScreen without arguments feeds the current screen size to the one with the
 * rule.
 */
#include "game/presentation/coordinate_conversion.h"

#include "stage/core/game_object.h"
#include "stage/core/transform.h"
#include "stage/platform/screen.h"
#include "stage/ui/canvas.h"

namespace wl {

namespace {
// A null rectangle gives a null canvas, which the corner functions pass on as it is.
const stage::Canvas* CanvasAbove(const stage::RectTransform* rect) {
    return rect ? stage::Canvas::FindCanvasAbove(rect->GetGameObject()) : nullptr;
}
}  // namespace

std::optional<stage::Vec2> CoordinateConversion::Screen2UI(stage::Vec3 screenPos,
                                                           const stage::Canvas* canvas) {
    stage::Vec2 local;
    // The canvas is tested first because the conversion needs its rectangle.
    if (!canvas || !stage::Screen::ScreenPointToLocalPointInRectangle(canvas->GetRectTransform(),
                                                                      screenPos.xy(), local))
        return std::nullopt;
    return local;
}

stage::Vec2 CoordinateConversion::Screen2World(stage::Vec3 screenPos) {
    return stage::Screen::ScreenToWorldPoint(screenPos.xy()).xy();
}

stage::Vec3 CoordinateConversion::GetLeftBottom(const stage::Canvas* canvas) {
    return stage::Canvas::ScreenToCanvasWorldPoint(canvas, {0, 0});
}

stage::Vec3 CoordinateConversion::GetLeftBottom(const stage::RectTransform* rect) {
    return GetLeftBottom(CanvasAbove(rect));
}

stage::Vec3 CoordinateConversion::GetRightTop(const stage::Canvas* canvas) {
    return stage::Canvas::ScreenToCanvasWorldPoint(
        canvas, {float(stage::Screen::Width()), float(stage::Screen::Height())});
}

stage::Vec3 CoordinateConversion::GetRightTop(const stage::RectTransform* rect) {
    return GetRightTop(CanvasAbove(rect));
}

bool CoordinateConversion::IsBangScreen(int width, int height) {
    // Rejecting sizes of zero or less also keeps the division below from dividing by zero.
    if (width <= 0 || height <= 0) return false;
    float ratio = float(width) / float(height);
    // 2400 x 1080 gives 2.22 and passes, 1920 x 1080 gives 1.78 and does not. Exactly 2 or 0.5
    // does not count either.
    return ratio > 2.0f || ratio < 0.5f;
}

bool CoordinateConversion::IsBangScreen() {
    return IsBangScreen(stage::Screen::Width(), stage::Screen::Height());
}

}  // namespace wl
