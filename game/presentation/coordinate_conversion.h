#pragma once
// Conversions between screen pixels, UI units and world units, and the notch-screen test
// shared by the layout components. One UI unit is 0.01 world units.
#include <optional>

#include "stage/core/math.h"

namespace stage {
class Canvas;
class RectTransform;
}  // namespace stage

namespace wl {

class CoordinateConversion {
public:
    // UI distance -> world distance: a UI distance of 100 is a world distance of 1.
    static constexpr float UIDistance2World = 0.01f;

    // The local point in `canvas`'s rectangle under the screen point (x, y of `screenPos`);
    // nothing when it cannot be converted (no canvas, plane seen edge-on).
    static std::optional<stage::Vec2> Screen2UI(stage::Vec3 screenPos, const stage::Canvas* canvas);
    // The main camera's world point under the screen point; the z of `screenPos` is ignored.
    static stage::Vec2 Screen2World(stage::Vec3 screenPos);

    // World points on the canvas's plane under the screen's bottom-left and top-right
    // corners. The rectangle forms use the canvas above the rectangle.
    static stage::Vec3 GetLeftBottom(const stage::Canvas* canvas);
    static stage::Vec3 GetLeftBottom(const stage::RectTransform* rect);
    static stage::Vec3 GetRightTop(const stage::Canvas* canvas);
    static stage::Vec3 GetRightTop(const stage::RectTransform* rect);

    // A notch ("bang") screen: width / height above 2 or below 0.5, in pixels.
    static bool IsBangScreen(int width, int height);
    // The same for the current screen.
    static bool IsBangScreen();
};

}  // namespace wl
