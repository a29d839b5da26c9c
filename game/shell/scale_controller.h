#pragma once
// Zooms a UI rectangle between a normal and a zoomed scale and position.
#include "stage/core/transform.h"

namespace wl {

// The zoom tween of ScaleController and ModelScaleController: `rect` to `scale` and to the
// UI position `pos` over `seconds`; a part whose flag is false is left where it is.
void TweenZoom(stage::RectTransform* rect, stage::Vec3 scale, stage::Vec3 pos, float seconds,
               bool tweenScale = true, bool tweenPos = true);

class ScaleController : public stage::Component {
    STAGE_COMPONENT(ScaleController, stage::Component)
public:
    stage::Vec3 normalScale{1, 1, 1};
    stage::Vec3 zoomScale{1, 1, 1};
    stage::Vec3 normalPos;
    stage::Vec3 zoomPos;
    stage::Ref<stage::RectTransform> targetRect;
    float durationTime = 1;

    void ToZoom() { TweenTo(zoomScale, zoomPos); }
    void ToNormal() { TweenTo(normalScale, normalPos); }
    void TestToZoom() { SetAtOnce(zoomScale, zoomPos); }
    void TestToNormal() { SetAtOnce(normalScale, normalPos); }

    // The UI position of targetRect that, at zoomScale, puts `point` (inside it) on `target`.
    // With `cover`, it stops where the zoomed rectangle would no longer fill `cover`, so no
    // empty edge shows. Works from the rectangle's current position and scale.
    stage::Vec3 ZoomPosBringing(const stage::Transform* point, const stage::Transform* target,
                                const stage::RectTransform* cover = nullptr);

protected:
    void Start() override;

private:
    void TweenTo(stage::Vec3 scale, stage::Vec3 pos);
    void SetAtOnce(stage::Vec3 scale, stage::Vec3 pos);
};

}  // namespace wl
