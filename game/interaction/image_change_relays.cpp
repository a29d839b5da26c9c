/*
 * Passes a painted picture's progress on to other parts of the scene. One component listens to the
 * picture's completion reports and shows, fills and hides the progress bar, using flags so that
 * showing and hiding happen once. The other waits for a call to Finish, then moves two interactive
 * sequences on and sends a message.
 */
#include "game/interaction/image_change_relays.h"

#include <algorithm>

#include "game/interaction/ui_interactive_manager.h"
#include "game/presentation/progress_bar.h"
#include "stage/core/game_object.h"
#include "stage/core/log.h"

namespace wl {

STAGE_REGISTER(ImageChangeCompletion) {
    t.Field("isShowing", &ImageChangeCompletion::isShowing);
}

STAGE_REGISTER(BrushChangeImage) {
    t.Field("StartBtn", &BrushChangeImage::StartBtn)
        .Field("BrushDragItem", &BrushChangeImage::BrushDragItem)
        .Field("ImageTrigger", &BrushChangeImage::ImageTrigger)
        .Field("TriggerSoundName", &BrushChangeImage::TriggerSoundName)
        .Field("finMsg", &BrushChangeImage::finMsg);
    t.Method("Finish", &BrushChangeImage::Finish);
}

// ---- ImageChangeCompletion ---------------------------------------------------------------

void ImageChangeCompletion::Start() {
    imageChange = GetComponent<ImageChange>();
    if (!imageChange) {
        stage::Log::Warning("ImageChangeCompletion: " + GetGameObject()->Path() +
                            " has no ImageChange");
        return;
    }
    imageChange->ValueChangeEvent.AddListener([this](float v) { OnValue(v); }, this);
}

void ImageChangeCompletion::OnValue(float value) {
    ProgressBar* bar = ProgressBar::Instance();
    if (!bar || !imageChange) {
        // Reports come with each measurement, so the flag keeps a missing bar from filling the
        // log.
        if (!warned_)
            stage::Log::Warning("ImageChangeCompletion: " + GetGameObject()->Path() +
                                (bar ? " has no ImageChange" : ": the scene has no progress bar"));
        warned_ = true;
        return;
    }
    // isShowing is also a scene field: data that sets it to true skips the start from zero.
    if (!isShowing) {
        isShowing = true;
        bar->ShowWithZero();
    }
    // A standard of zero or less cannot be divided by, so 1 takes its place. With a standard of
    // 0.85, a completion of 0.425 fills half the bar, and the final 1 gives about 1.18, which is
    // clamped to 1.
    const float standard =
        imageChange->completionStandard > 0 ? imageChange->completionStandard : 1;
    bar->UpdateValue(std::clamp(imageChange->completion / standard, 0.0f, 1.0f), kBarTime);
    // A report exactly at the standard completes the picture too (it is reported as measured,
    // not as 1), so the bar hides on it as well.
    if (!isFinish && (value >= 1 || value >= standard)) {
        isFinish = true;
        bar->Hide(false);
    }
}

// ---- BrushChangeImage --------------------------------------------------------------------

namespace {

// An unset holder and a holder without a sequencer end in the same warning. Neither stops the
// caller, so Finish still reaches the other sequence and sends finMsg.
void PlayNextOn(const stage::Ref<stage::Transform>& holder, const char* field) {
    auto* sequence =
        holder ? holder->GetGameObject()->GetComponent<UIInteractiveManager>() : nullptr;
    if (sequence)
        sequence->PlayNext();
    else
        stage::Log::Warning(std::string("BrushChangeImage: no sequence on ") + field);
}

}  // namespace

void BrushChangeImage::Finish() {
    PlayNextOn(BrushDragItem, "BrushDragItem");
    PlayNextOn(StartBtn, "StartBtn");
    finMsg.SendMessage();
}

}  // namespace wl
