#pragma once
// What the renderer reads of the UI. The UI's types live above render (stage/ui) and derive
// from these bases, so the draw list walks canvases without knowing them:
//
//   CanvasLayer     draws its subtree as a layer of UI              (Canvas)
//   CanvasFade      alpha and pointer blocking for a subtree        (CanvasGroup)
//   CanvasDrawable  a mesh drawn on the canvas above it             (Graphic)
//   CanvasClip      a screen rectangle that clips what lies below   (RectMask2D)
#include <memory>

#include "stage/core/component.h"
#include "stage/core/math.h"
#include "stage/core/type_registry.h"
#include "stage/render/mesh_builder.h"

namespace stage {

class Texture;

class CanvasLayer : public Component {
    STAGE_COMPONENT(CanvasLayer, Component)
public:
    // A nested layer with its own sorting order; root layers always have one.
    virtual bool OverridesSorting() const = 0;
    virtual int LayerSortingOrder() const = 0;
    // Drawn on screen but never in picture captures (an ad banner, the camera's own buttons).
    virtual bool LeftOutOfCaptures() const { return false; }
};

class CanvasFade : public Component {
    STAGE_COMPONENT(CanvasFade, Component)
public:
    virtual float FadeAlpha() const = 0;
    virtual bool FadeBlocksRaycasts() const = 0;
    // Starts again from this group instead of combining with the groups above.
    virtual bool IgnoresParentFades() const = 0;
};

class CanvasDrawable : public Component {
    STAGE_COMPONENT(CanvasDrawable, Component)
public:
    // Alpha of the drawable's own colour (0 draws nothing).
    virtual float DrawAlpha() const = 0;
    // The texture the mesh samples; null draws the vertex colours alone.
    virtual std::shared_ptr<Texture> MainTexture() const = 0;
    // Fills `mesh` (already cleared) in local rect space; `rect` is the object's rectangle
    // this frame.
    virtual void PopulateMesh(MeshBuilder& mesh, const Rect& rect) = 0;
};

class CanvasClip : public Component {
    STAGE_COMPONENT(CanvasClip, Component)
public:
    // The clip rectangle in screen pixels (origin bottom-left).
    virtual Rect ScreenRect() const = 0;
};

}  // namespace stage
