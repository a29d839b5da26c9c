#pragma once
// Canvas: the root of a UI tree, laid out to fill the screen; and its scaler.
//
// Coordinates: the camera shows 2 x orthographicSize (10.8) world units of height. A root
// canvas sits at the camera position; its RectTransform gets the screen's size in UI units
// (screen pixels / scale factor) and the local scale that maps one UI unit onto
// scaleFactor pixels. With the reference 1920 x 1080 and matching the height (the default),
// the canvas is always 1080 UI units tall and one UI unit is 0.01 world units at any aspect.
//
// Sorting: root canvases and nested canvases with overrideSorting are drawn as separate
// layers, ordered with the world's sprite renderers by sortingOrder, equal orders in
// hierarchy order. A nested canvas without overrideSorting is drawn in place.
#include <vector>

#include "stage/core/component.h"
#include "stage/core/math.h"
#include "stage/core/transform.h"
#include "stage/core/type_registry.h"
#include "stage/render/canvas_parts.h"

namespace stage {

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

class Canvas : public CanvasLayer {
    STAGE_COMPONENT(Canvas, CanvasLayer)
public:
    // Both screen-space modes fill the screen; WorldSpace keeps the rect as authored.
    RenderMode renderMode = RenderMode::ScreenSpaceCamera;
    int sortingOrder = 0;
    // For a nested canvas: draw as its own layer at sortingOrder.
    bool overrideSorting = false;
    // Shown on screen, left out of picture captures with everything under it.
    bool leftOutOfCaptures = false;
    // A screen-space root canvas that spans the reserved edges too (see SetReservedEdges).
    bool coversReservedEdges = false;

    // No enabled canvas above it.
    bool IsRootCanvas() const;
    // The root canvas of this one (itself when it is a root).
    Canvas* RootCanvas() const;
    // Draws as its own layer (a root, or nested with overrideSorting).
    bool IsLayer() const { return IsRootCanvas() || overrideSorting; }
    bool OverridesSorting() const override { return overrideSorting; }
    int LayerSortingOrder() const override { return sortingOrder; }
    bool LeftOutOfCaptures() const override { return leftOutOfCaptures; }
    // The order its layer sorts by (a nested canvas without override: its layer's order).
    int EffectiveSortingOrder() const;
    // Screen pixels per UI unit (from the root's CanvasScaler; 1 without one).
    float ScaleFactor() const;

    // Places a screen-space root canvas over the screen. The renderer calls it each frame
    // and on screen size changes; it runs on enable too.
    void UpdateLayout();
    static void UpdateAllLayouts();
    // Strips along the bottom and top of the screen, in pixels, that something outside the
    // game's canvases occupies (an ad banner). Screen-space root canvases then shrink evenly
    // to fit between them, their layout unchanged; those that coversReservedEdges do not.
    static void SetReservedEdges(float bottomPixels, float topPixels);
    static float ReservedBottom();
    static float ReservedTop();

    // The nearest enabled canvas on `object` or above it; null when none.
    static Canvas* FindCanvasAbove(const GameObject* object);
    // The root canvas above `object`; null when none.
    static Canvas* FindRootCanvas(const GameObject* object);
    // Enabled canvases on active objects, in the order they were enabled.
    static const std::vector<Canvas*>& AllEnabled();

    // Local UI point in `canvas`'s rectangle under a screen point ((0, 0) when it fails).
    static Vec2 ScreenToCanvasPoint(const Canvas* canvas, Vec2 screen);
    // The world point on `canvas`'s plane under a screen point (on z = 0 without a canvas).
    static Vec3 ScreenToCanvasWorldPoint(const Canvas* canvas, Vec2 screen);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;
};

enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

// On the root canvas object: chooses the scale factor (screen pixels per UI unit).
class CanvasScaler : public Component {
    STAGE_COMPONENT(CanvasScaler, Component)
public:
    ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
    Vec2 referenceResolution{1920, 1080};
    // 0 matches the width, 1 the height, between blends the two (logarithmically).
    float matchWidthOrHeight = 1;
    // Used with ConstantPixelSize.
    float scaleFactor = 1;

    float ScaleFactorFor(int screenWidth, int screenHeight) const;
    float CurrentScaleFactor() const;

protected:
    void OnEnable() override;
};

}  // namespace stage

STAGE_ENUM(stage::RenderMode, {"ScreenSpaceOverlay", 0}, {"ScreenSpaceCamera", 1},
           {"WorldSpace", 2})
STAGE_ENUM(stage::ScaleMode, {"ConstantPixelSize", 0}, {"ScaleWithScreenSize", 1})
