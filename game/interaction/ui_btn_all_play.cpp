/*
 * Plays the sequences under one object after a short delay, through a method that is also
 * registered by name, so it can be run again.
 */
#include "game/interaction/ui_btn_all_play.h"

#include "game/interaction/ui_interactive_manager.h"
#include "stage/core/log.h"

namespace wl {

STAGE_REGISTER(UIBtnAllPlay) {
    t.Field("targetParent", &UIBtnAllPlay::targetParent);
    t.Method("InvokeStart", &UIBtnAllPlay::InvokeStart);
}

void UIBtnAllPlay::Start() {
    Invoke("InvokeStart", kStartDelay);
}

void UIBtnAllPlay::InvokeStart() {
    // Reset before the checks, so a run that returns early reports 0, not the previous count.
    played_ = 0;
    if (!targetParent) {
        stage::Log::Warning("UIBtnAllPlay: " + GetGameObject()->Path() + ": targetParent is null");
        return;
    }
    if (!targetParent->ActiveInHierarchy()) return;
    for (UIInteractiveManager* seq : targetParent->GetComponentsInChildren<UIInteractiveManager>()) {
        seq->Play();
        ++played_;
    }
}

}  // namespace wl
