/*
 * Two latches order the opening: cut_ lets one arrival through and played_ one run of Play,
 * whether that comes from the delay or by name. Control then passes from the end of the right
 * half's turn to Opened, and from the end of its fade to finishMessage, so the right half is the
 * clock and the left only moves along.
 */
#include "game/interaction/cut_open.h"

#include "game/interaction/trigger_activation.h"
#include "game/presentation/ui_effects.h"
#include "stage/core/log.h"
#include "stage/physics2d/collider2d.h"
#include "stage/tween/shortcuts.h"

namespace wl {

STAGE_REGISTER(CutOpen) {
    t.Field("triggerActivation", &CutOpen::triggerActivation)
        .Field("left", &CutOpen::left)
        .Field("right", &CutOpen::right)
        .Field("finishMessage", &CutOpen::finishMessage);
    t.Method("Play", &CutOpen::Play).Method("AnimPlay", &CutOpen::AnimPlay);
}

void CutOpen::Start() {
    // The search result replaces whatever scene data put in this field, even when nothing is
    // found.
    triggerActivation = GetGameObject()->GetComponentInChildren<TriggerActivation>(true);
    if (!triggerActivation) {
        stage::Log::Warning("CutOpen: " + GetGameObject()->Path() + ": trigger is null");
        return;
    }
    triggerActivation->OnTrigger.AddListener(
        [this](stage::Vec3, stage::GameObject*) { OnTrigger(); }, this);
}

void CutOpen::OnTrigger() {
    if (!cut_.First()) return;
    if (auto* box =
            triggerActivation ? triggerActivation->GetComponent<stage::BoxCollider2D>() : nullptr)
        box->SetEnabled(false);
    Invoke("Play", kPlayDelay);
}

void CutOpen::Play() {
    if (!played_.First()) return;
    if (left)
        stage::Tweens::Rotate(left.Get(), {0, 0, 180}, kSwingTime,
                              stage::RotateMode::FastBeyond360);
    if (!right) {
        stage::Log::Warning("CutOpen: " + GetGameObject()->Path() + " has no right half");
        // Without a right half there is no turn to wait for, so Opened runs at once and
        // finishMessage goes out while the left half may still be turning.
        Opened();
        return;
    }
    stage::Tweens::Rotate(right.Get(), {0, 0, -180}, kSwingTime, stage::RotateMode::FastBeyond360)
        .OnComplete([this] { Opened(); }, this);
}

void CutOpen::Opened() {
    if (left) MyUGUI::Fade(left.Get(), 0.0f, kFadeTime);
    if (!right) {
        finishMessage.SendMessage();
        return;
    }
    MyUGUI::Fade(right.Get(), 0.0f, kFadeTime)
        .OnComplete([this] { finishMessage.SendMessage(); }, this);
}

}  // namespace wl
