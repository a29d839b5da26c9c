#pragma once
// ScreenShotManager: the photo screen. Show() hides the banner, announces "OpenScreenShot"
// and shows the screen's ViewDisplay; Hide() does the reverse and runs FinishEvent.
#include "stage/core/component.h"
#include "stage/core/event_list.h"
#include "stage/core/type_registry.h"
#include "stage/render/screen_capture.h"

namespace wl {

class MyValidationCanvas;

class ScreenShotManager : public stage::Component {
    STAGE_COMPONENT(ScreenShotManager, stage::Component)
public:
    bool isInstance = true;
    stage::Ref<stage::ScreenCapture> screenshotTaker;
    stage::Ref<MyValidationCanvas> validationCanvas;
    stage::EventList FinishEvent;

    static ScreenShotManager* Instance();

    void Show();
    void Hide();
    void ShowPreview();
    void ShareImg();
    bool IsOpen() const { return open_; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    bool open_ = false;
};

}  // namespace wl
