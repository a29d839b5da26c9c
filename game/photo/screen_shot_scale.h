#pragma once
// ScreenShotScale: framing on the photo screen. A slider or a vertical drag on the touch area
// zooms the model and the background between their ranges; listed items move between two
// marks with the slider.
#include <vector>

#include "game/interaction/touch_readers.h"
#include "stage/core/component.h"
#include "stage/core/type_registry.h"
#include "stage/ui/slider.h"

namespace wl {

struct ScreenShotItemPos {
    STAGE_RECORD(ScreenShotItemPos)

    stage::Ref<stage::GameObject> Item;
    stage::Ref<stage::GameObject> PosA;
    stage::Ref<stage::GameObject> PosB;
};

class ScreenShotScale : public stage::Component {
    STAGE_COMPONENT(ScreenShotScale, stage::Component)
public:
    stage::Ref<stage::Transform> peopleTran;
    std::vector<ScreenShotItemPos> ItemArray;
    stage::Ref<stage::Transform> bgTran;
    float scaleMin = 0.55f;
    float scaleMax = 0.6f;
    float peopleScaleMin = 0.7f;
    float peopleScaleMax = 1;
    float changeValue = 0.001f;
    float scaleValue = 0.5f;
    stage::Ref<TouchAreaBase> touchArea;
    stage::Ref<stage::Slider> scaleSlider;

    static ScreenShotScale* instance();

    void ScaleValueChange(float value);
    void ScaleChange(stage::Vec3 delta);
    void ScaleChangeIncrease(float value);
    void ScaleChangeDecrease(float value);
    // The frame as drawn, as "Photo.png" in the data folder; false when it cannot be written.
    bool CaptureScreenshot();

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void ApplyScales();
};

}  // namespace wl
