#pragma once
// A hint described in scene data: which kind of guide to show and where. Embedded in the
// components that show hints when the player hesitates.
#include "stage/core/object.h"
#include "stage/core/transform.h"
#include "stage/core/type_registry.h"

namespace wl {

enum class GuideType { Null = 0, Shake = 1, Click = 2, Arrow = 3, Drag = 4 };

struct GuideInfo {
    STAGE_RECORD(GuideInfo)

    GuideType guideType = GuideType::Null;
    // Shaken for Shake.
    stage::Ref<stage::Transform> shakeTran;
    // Tapped for Click.
    stage::Ref<stage::Transform> clickTran;
    // Pointed at for Arrow.
    stage::Ref<stage::Transform> arrowTran;
    // Start and end of the glide for Drag.
    stage::Ref<stage::Transform> dragItemTran;
    stage::Ref<stage::Transform> dragTargetTran;

    bool isNull() const { return guideType == GuideType::Null; }
    // Shows the hint. Click, Arrow and Drag need the scene's Guide (logged when missing).
    void Play() const;
};

}  // namespace wl

STAGE_ENUM(wl::GuideType, {"Null", 0}, {"Shake", 1}, {"Click", 2}, {"Arrow", 3}, {"Drag", 4})
