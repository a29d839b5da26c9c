#pragma once
// Layout against the screen's shape, once on start (and on Resize()):
//   UIScaleWithScreen  stretches a background sideways (or upwards) by the excess of the
//                      screen's aspect ratio over the reference resolution's.
//   UIScaleWithScreen2 sizes an image to cover its canvas, keeping the sprite's aspect.
#include "stage/core/component.h"
#include "stage/core/object.h"
#include "stage/core/type_registry.h"

namespace stage {
class Canvas;
}

namespace wl {

class UIScaleWithScreen : public stage::Component {
    STAGE_COMPONENT(UIScaleWithScreen, stage::Component)
public:
    bool scaleWidth = true;
    bool scaleHeight = false;
    // Negative: the object's own UI size, read on start.
    float width = -1;
    float height = -1;
    // The canvas whose scaler gives the reference resolution; the canvas above when unset.
    stage::Ref<stage::Canvas> canvas;

    void Resize();

protected:
    void Start() override;
};

class UIScaleWithScreen2 : public stage::Component {
    STAGE_COMPONENT(UIScaleWithScreen2, stage::Component)
public:
    bool scaleWidth = true;
    bool scaleHeight = true;
    // Negative: the object's own UI size, read on start. Their ratio is the aspect that
    // decides whether the width or the height is fitted.
    float width = -1;
    float height = -1;

    void Resize();

protected:
    void Start() override;
};

}  // namespace wl
