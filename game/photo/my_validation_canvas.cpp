/*
 * Takes a picture of the screen, previews it and lets the player save, drop or share it. The
 * capture methods all go through StartCapture, which puts a listener on the ScreenCapture; when
 * the capture ends, CaptureEnded removes it, hands over the texture and, if asked, shows the
 * preview. Save and WriteShared read the pictures from that same ScreenCapture, so a capture has
 * to come first. A non-zero listener_ marks a capture in progress.
 */
#include "game/photo/my_validation_canvas.h"

#include <filesystem>

#include "game/common/my_ad_event.h"
#include "game/common/my_play_sound.h"
#include "game/presentation/limit_exec.h"
#include "game/presentation/view_item_display.h"
#include "game/services/parental_gate.h"
#include "stage/core/engine.h"
#include "stage/core/log.h"
#include "stage/core/run_state.h"
#include "stage/platform/desktop_open.h"
#include "stage/platform/paths.h"

namespace wl {

STAGE_REGISTER(MyValidationCanvas) {
    t.Field("m_ScreenshotManager", &MyValidationCanvas::m_ScreenshotManager);
    t.Field("m_Canvas", &MyValidationCanvas::m_Canvas);
    t.Field("m_ImageContainer", &MyValidationCanvas::m_ImageContainer);
    t.Field("m_Texture", &MyValidationCanvas::m_Texture);
    t.Field("saveBtn", &MyValidationCanvas::saveBtn);
    t.Field("cancelBtn", &MyValidationCanvas::cancelBtn);
    t.Field("shareBtn", &MyValidationCanvas::shareBtn);
    t.Field("isInstance", &MyValidationCanvas::isInstance);
    t.Field("saveFailedIcon", &MyValidationCanvas::saveFailedIcon);
    t.Method("Capture", &MyValidationCanvas::Capture);
    t.Method("Capture2", &MyValidationCanvas::Capture2);
    t.Method("CaptureWithHideBanner", &MyValidationCanvas::CaptureWithHideBanner);
    t.Method("Share", &MyValidationCanvas::Share);
    t.Method("Save", &MyValidationCanvas::Save);
    t.Method("Cancel", &MyValidationCanvas::Cancel);
}

namespace {
stage::Ref<MyValidationCanvas> g_instance;
STAGE_RUN_STATE_RESET(ValidationCanvasInstance) {
    g_instance = nullptr;
}
constexpr const char* kSharedName = "shared img.png";
}  // namespace

MyValidationCanvas* MyValidationCanvas::Instance() {
    return g_instance.Get();
}

void MyValidationCanvas::Awake() {
    // The first canvas marked isInstance is kept; later ones do not replace it while it exists.
    if (isInstance && !g_instance.Get()) g_instance = this;
}

void MyValidationCanvas::OnDestroy() {
    // Only the registered canvas clears the reference, so destroying another one leaves Instance()
    // working.
    if (g_instance.Get() == this) g_instance = nullptr;
}

void MyValidationCanvas::Start() {
    if (saveBtn) saveBtn->onClick.AddListener([this] { Save(); }, this);
    if (cancelBtn) cancelBtn->onClick.AddListener([this] { Cancel(); }, this);
    if (shareBtn) shareBtn->onClick.AddListener([this] { Share(); }, this);
}

void MyValidationCanvas::Capture() {
    // CaptureWithHideBanner asks with the same key, interval and object, so the limiter cannot
    // tell the two calls apart.
    if (!LimitExec::Instance()->IsUsable("Capture", 1.5f, this)) return;
    StartCapture(End::ShowPreview, false);
}

// Fills m_Texture without opening the preview. It skips the 1.5 s limit, so only the check for a
// running capture holds it back.
void MyValidationCanvas::Capture2() {
    StartCapture(End::TextureOnly, false);
}

void MyValidationCanvas::CaptureWithHideBanner() {
    if (!LimitExec::Instance()->IsUsable("Capture", 1.5f, this)) return;
    StartCapture(End::ShowPreview, true);
}

void MyValidationCanvas::StartCapture(End end, bool hideBanner) {
    // Looked up on first need and kept in the field, where CaptureEnded, Save and WriteShared find
    // it again.
    if (!m_ScreenshotManager) m_ScreenshotManager = stage::ScreenCapture::Find();
    stage::ScreenCapture* capture = m_ScreenshotManager.Get();
    if (!capture) {
        stage::Log::Warning("m_ScreenshotManager is null");
        return;
    }
    // Tested before the banner is touched, so a refused call does not hide it.
    if (listener_ != 0) return;  // one capture at a time
    if (hideBanner) MyADEvent::HideBanner();
    // Added before Capture() is called, so an end reported during that call is still heard and its
    // id is already known for removal.
    listener_ = capture->onCaptureEnded.AddListener(
        [this, end, hideBanner] { CaptureEnded(end, hideBanner); }, this);
    // A refused capture must give up its listener here: a listener_ left non-zero would turn away
    // each later capture.
    if (!capture->Capture()) {
        capture->onCaptureEnded.RemoveListener(listener_);
        listener_ = 0;
    }
}

void MyValidationCanvas::CaptureEnded(End end, bool hideBanner) {
    stage::ScreenCapture* capture = m_ScreenshotManager.Get();
    if (capture) capture->onCaptureEnded.RemoveListener(listener_);
    // Cleared even if the ScreenCapture is gone by now, which lets the next capture start.
    listener_ = 0;
    if (hideBanner) MyADEvent::ShowBanner();
    ++captures_;
    if (m_Texture && capture) m_Texture->SetTexture(capture->FirstActiveTexture());
    if (saveFailedIcon) saveFailedIcon->SetActive(false);
    if (end == End::ShowPreview) {
        // The preview is shown through a ViewItemDisplay, which is added on first use if the
        // object has none.
        ViewItemDisplay* display = GetGameObject()->GetComponent<ViewItemDisplay>();
        if (!display) display = GetGameObject()->AddComponent<ViewItemDisplay>();
        display->Show();
    }
    if (m_Canvas) m_Canvas->SetEnabled(true);
}

void MyValidationCanvas::HidePreview() {
    if (saveFailedIcon) saveFailedIcon->SetActive(false);
    if (auto* display = GetGameObject()->GetComponent<ViewItemDisplay>()) display->Hide();
}

void MyValidationCanvas::Save() {
    stage::ScreenCapture* capture = m_ScreenshotManager.Get();
    if (!capture || capture->Pictures().empty()) {
        stage::Log::Warning("Photo: nothing captured to save");
        return;
    }
    // The whole result is kept for LastSave, entries with errors included.
    lastSave_ = capture->ExportAll();
    for (const auto& written : lastSave_) {
        // An empty error means that the entry was written. The first failure decides: with results
        // good, failed, good, the second is logged and the preview stays open.
        if (written.error.empty()) continue;
        stage::Log::Error("Photo: the picture was not saved: " + written.error);
        if (saveFailedIcon) saveFailedIcon->SetActive(true);
        return;  // the preview stays, so the picture is not lost
    }
    HidePreview();
}

void MyValidationCanvas::Cancel() {
    MyPlaySound::Play("daojuchuxian");
    HidePreview();
}

void MyValidationCanvas::Share() {
    // Sharing leaves the game: a grown-up answers the gate first. Then, at the end of that
    // frame, the picture is written and its folder opened.
    ParentalGate::Ask(this, [this] {
        stage::Engine::Current().Calls().EndOfFrame([this] { WriteShared(); }, this);
    });
}

void MyValidationCanvas::WriteShared() {
    stage::ScreenCapture* capture = m_ScreenshotManager.Get();
    // Checked here and not in Share, so the parental gate is asked even when there is no picture.
    if (!capture || capture->Pictures().empty()) {
        stage::Log::Warning("Photo: nothing captured to share");
        return;
    }
    std::string folder = stage::Paths::CacheDir();
    // Shares only the last picture, while Save exports them all. The name is fixed, so each share
    // replaces the file of the one before.
    auto written = stage::PictureFiles::WriteReplacing(
        (std::filesystem::path(folder) / kSharedName).string(), capture->Pictures().back());
    if (!written.error.empty()) {
        stage::Log::Error("Photo: the picture was not shared: " + written.error);
        if (saveFailedIcon) saveFailedIcon->SetActive(true);
        // Returns before the folder is opened, so a failed write does not lead the player to an
        // older picture.
        return;
    }
    stage::Log::Info("Photo: shared " + written.path + " (Thanks for playing: Enjoy Game!)");
    stage::DesktopOpen::Open(folder);
}

}  // namespace wl
