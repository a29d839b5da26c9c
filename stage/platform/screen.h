#pragma once
// The output in pixels and the conversions between screen, world and rectangle coordinates
// (points on a canvas: Canvas::ScreenToCanvasPoint).
//
// Screen points are pixels with the origin at the bottom-left and y up; pointer positions
// use them too. The camera (stage::Camera, or one at the origin when there is none) is
// orthographic and shows 2 x orthographicSize world units of height (10.8 by default).
#include "stage/core/math.h"

namespace stage {

class RectTransform;

class Screen {
public:
    // Size of the current output; 1920 x 1080 until a renderer (or a test) sets it.
    static int Width();
    static int Height();
    // Sets the size; when it changed, lays out what follows the screen (see LayOut).
    static void SetSize(int width, int height);
    // Adds a handler that lays out what follows the screen and the camera (the UI adds its
    // canvases); once, adding it again does nothing.
    static void AddLayoutHandler(void (*handler)());
    // Runs the layout handlers (the renderer does before it draws).
    static void LayOut();
    static float Aspect() { return float(Width()) / float(Height()); }

    // The main camera's placement and the pixels per world unit it gives.
    static Vec3 CameraPosition();
    static float OrthographicSize();
    static float PixelsPerWorldUnit();

    static Vec2 WorldToScreenPoint(Vec3 world);
    // On the plane z = 0.
    static Vec3 ScreenToWorldPoint(Vec2 screen);

    // The point in `rect`'s local space (its plane) under a screen point; false when the
    // rect's plane is seen edge-on.
    static bool ScreenPointToLocalPointInRectangle(const RectTransform* rect, Vec2 screen,
                                                   Vec2& local);
    // The world point on `rect`'s plane under a screen point.
    static bool ScreenPointToWorldPointInRectangle(const RectTransform* rect, Vec2 screen,
                                                   Vec3& world);
    static bool RectangleContainsScreenPoint(const RectTransform* rect, Vec2 screen);
};

}  // namespace stage
