#pragma once
// MyValidationCanvas: the photo's preview. Capture() (at most once per 1.5 s) takes a
// picture through the scene's ScreenCapture and shows it with Save, Cancel and Share.
// Save writes the pictures as new files into the pictures folder and closes the preview;
// when the disk refuses (full, read-only) the preview stays, shows `saveFailedIcon` and the
// log says why. Share writes "shared img.png" into the cache folder and opens that folder
// with the desktop's opener, but only once a grown-up passed the parental gate.
#include <string>

#include "stage/core/component.h"
#include "stage/core/event_list.h"
#include "stage/core/type_registry.h"
#include "stage/render/screen_capture.h"
#include "stage/ui/button.h"
#include "stage/ui/canvas.h"
#include "stage/ui/raw_image.h"

namespace wl {

class MyValidationCanvas : public stage::Component {
    STAGE_COMPONENT(MyValidationCanvas, stage::Component)
public:
    stage::Ref<stage::ScreenCapture> m_ScreenshotManager;
    stage::Ref<stage::Canvas> m_Canvas;
    stage::Ref<stage::GameObject> m_ImageContainer;
    stage::Ref<stage::RawImage> m_Texture;
    stage::Ref<stage::Button> saveBtn;
    stage::Ref<stage::Button> cancelBtn;
    stage::Ref<stage::Button> shareBtn;
    bool isInstance = false;
    // Shown in the preview when saving failed; hidden by the next capture or Cancel.
    stage::Ref<stage::GameObject> saveFailedIcon;

    static MyValidationCanvas* Instance();

    void Capture();
    void Capture2();
    void CaptureWithHideBanner();
    void Share();
    void Save();
    void Cancel();
    // The last save's result: the files written, or why nothing was.
    const std::vector<stage::PictureFiles::Written>& LastSave() const { return lastSave_; }
    int CapturesTaken() const { return captures_; }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    enum class End { ShowPreview, TextureOnly };
    void StartCapture(End end, bool hideBanner);
    void CaptureEnded(End end, bool hideBanner);
    void HidePreview();
    void WriteShared();
    stage::ListenerId listener_ = 0;
    int captures_ = 0;
    std::vector<stage::PictureFiles::Written> lastSave_;
};

}  // namespace wl
