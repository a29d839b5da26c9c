/*
 * Gives a sequence step its shared behaviour: switching on and off, finding its target and its
 * sequencer, and handing over when done. The play counter ties these together: SetEnable(true)
 * raises it, late completions compare against it, and the lost-target log uses it to report once
 * per play.
 */
#include "game/interaction/ui_interactive_item.h"

#include "game/interaction/step_checks.h"
#include "game/interaction/ui_interactive_manager.h"
#include "stage/core/log.h"

namespace wl {

STAGE_REGISTER(UIInteractiveItem) {
    t.Field("InteractiveItem", &UIInteractiveItem::InteractiveItem);
    t.Method("SetEnable", &UIInteractiveItem::SetEnable)
        .Method("Play", &UIInteractiveItem::Play)
        .Method("NextStep", &UIInteractiveItem::NextStep)
        .Method("Init", &UIInteractiveItem::Init);
    t.Validate(&StepChecks::Step);
}

// A derived step that sets a "NextStep" timer must do so after calling this, since enabling
// cancels the timer too.
void UIInteractiveItem::SetEnable(bool value) {
    if (value) {
        advanced_ = false;
        ++plays_;
    }
    CancelInvoke("NextStep");  // a timer of an earlier play
    SetEnabled(value);
}

void UIInteractiveItem::Play() {
    SetEnable(true);
}

void UIInteractiveItem::NextStep() {
    if (!Enabled()) return;  // left already: what ends now is not the current step
    if (UIInteractiveManager* manager = FindManager()) manager->PlayNext();
}

std::function<void()> UIInteractiveItem::EndOfThisPlay() {
    // Made in play 3, the callback does nothing once a replay has raised plays_ to 4. If the step
    // was only left, plays_ is still 3 and the Enabled() test in NextStep() stops it.
    const unsigned play = plays_;
    return [this, play] {
        if (plays_ == play) NextStep();
    };
}

bool UIInteractiveItem::AdvanceOnce() {
    if (advanced_) return false;
    advanced_ = true;
    return true;
}

stage::GameObject* UIInteractiveItem::This() {
    if (stage::GameObject* cached = InteractiveItem.Get()) return cached;
    if (TargetLost()) {
        ReportLostTarget();
        return nullptr;
    }
    stage::GameObject* target = ResolveTarget();
    InteractiveItem = target;
    return target;
}

bool UIInteractiveItem::TargetLost() const {
    // Raw() still holds a value after the object is destroyed while Get() gives null, which tells
    // a lost target from one that was never set.
    return InteractiveItem.Raw() && !InteractiveItem.Get();
}

void UIInteractiveItem::ReportLostTarget() {
    if (lossReported_ == plays_) return;
    lossReported_ = plays_;
    stage::Log::Error("step " + Type().name + " on " + GetGameObject()->Path() +
                      ": its target is gone; the step is skipped");
}

void UIInteractiveItem::Skip() {
    // Raised first, so that ReportLostTarget() sees a new play and logs again each time the step
    // is passed over.
    ++plays_;
    ReportLostTarget();
}

stage::GameObject* UIInteractiveItem::ResolveTarget() const {
    if (stage::GameObject* cached = InteractiveItem.Get()) return cached;
    if (TargetLost()) return nullptr;
    stage::GameObject* own = GetGameObject();
    stage::GameObject* parent = own->Parent();
    if (own->GetComponent<UIInteractiveManager>())
        return parent ? parent : own;  // a sequencer at the top has no parent to target
    if (parent && parent->GetComponent<UIInteractiveManager>()) return parent;
    return own;
}

UIInteractiveManager* UIInteractiveItem::FindManager() const {
    for (stage::GameObject* o = GetGameObject(); o; o = o->Parent())
        if (auto* manager = o->GetComponent<UIInteractiveManager>()) return manager;
    return nullptr;
}

}  // namespace wl
