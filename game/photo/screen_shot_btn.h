#pragma once
// ScreenShotBtn: the shutter. A click hides the banner, 0.01 s later plays the shutter
// sound and asks the preview for a capture, and 0.01 s after that shows the banner again
// (the capture leaves the banner's canvas out in any case).
#include "stage/core/component.h"
#include "stage/core/event_list.h"
#include "stage/core/type_registry.h"

namespace wl {

class ScreenShotBtn : public stage::Component {
    STAGE_COMPONENT(ScreenShotBtn, stage::Component)
public:
    stage::EventList finEvent;

    void Click();
    void Finish();

protected:
    void Start() override;
};

}  // namespace wl
