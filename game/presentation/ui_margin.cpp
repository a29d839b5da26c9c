/*
 * Shifts the element's anchored position once, inwards from the edge chosen by `direction`, when
 * CoordinateConversion reports a bang screen; otherwise, or without a RectTransform, it changes
 * nothing.
 */
#include "game/presentation/ui_margin.h"

#include "game/presentation/coordinate_conversion.h"
#include "stage/core/transform.h"

namespace wl {

STAGE_REGISTER(UIMargin) {
    t.Field("direction", &UIMargin::direction);
}

bool UIMargin::IsBangScreen() {
    return CoordinateConversion::IsBangScreen();
}

void UIMargin::Start() {
    if (!IsBangScreen()) return;
    stage::RectTransform* rect = GetRectTransform();
    if (!rect) return;
    stage::Vec2 p = rect->AnchoredPosition();
    // The offset adds to the position already set: with Direction::Up a y of -10 becomes -35, so a
    // second run would shift it again.
    switch (direction) {
        case Direction::Left:
            p.x += 64;
            break;
        case Direction::Right:
            p.x -= 64;
            break;
        case Direction::Up:
            p.y -= 25;
            break;
        case Direction::Down:
            p.y += 64;
            break;
        case Direction::Null:
            break;
    }
    rect->SetAnchoredPosition(p);
}

}  // namespace wl
