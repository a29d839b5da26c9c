#pragma once
// Base of everything drawn on a canvas (images, raw images, texts), and rectangular clipping.
//
// A graphic fills a mesh in the local space of its RectTransform (UI units, origin at the
// pivot); the renderer places it with the object's world matrix, tints it with the alpha of
// the canvas groups above and draws graphics of a canvas in hierarchy order. A graphic that
// is not under a canvas is not drawn.
#include <memory>
#include <vector>

#include "stage/core/math.h"
#include "stage/core/transform.h"
#include "stage/render/canvas_parts.h"

namespace stage {

class Canvas;
class Texture;

class Graphic : public CanvasDrawable {
    STAGE_COMPONENT(Graphic, CanvasDrawable)
public:
    Color color = Color::White();
    // Whether the pointer can hit this graphic (the event system asks).
    bool raycastTarget = true;

    Color GetColor() const { return color; }
    void SetColor(const Color& c) { color = c; }
    float Alpha() const { return color.a; }
    void SetAlpha(float a) { color.a = a; }

    float DrawAlpha() const override { return color.a; }
    // Whether a screen point (pixels, origin bottom-left) lies on this graphic: inside its
    // rectangle and inside the rectangular masks above it.
    virtual bool HitTest(Vec2 screenPoint) const;

    // The nearest enabled canvas above (itself included); null when there is none.
    Canvas* GetCanvas() const;
    // Its rectangle in local space; a zero rectangle without a RectTransform.
    Rect LocalRect() const;

    // Graphics that can take the pointer, topmost first: in draw order reversed, active
    // and enabled, raycastTarget on, on a canvas, not under a canvas group that stops
    // blocking. Built from the hierarchy, so it works without a renderer. Alpha does not
    // matter: a fully transparent image still takes the pointer.
    static std::vector<Graphic*> CollectRaycastTargets();
    // The same, keeping only those whose HitTest passes at `screenPoint`.
    static std::vector<Graphic*> RaycastAll(Vec2 screenPoint);
};

// Clips the graphics below it (not itself) to its rectangle, in screen space: drawing and
// hit-testing alike. Masks nest by intersection. A rotated mask clips to its bounding box.
class RectMask2D : public CanvasClip {
    STAGE_COMPONENT(RectMask2D, CanvasClip)
public:
    // The clip rectangle in screen pixels (origin bottom-left).
    Rect ScreenRect() const override;
};

}  // namespace stage
