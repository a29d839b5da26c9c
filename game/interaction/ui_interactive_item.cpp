/*
 * Supplies the default behaviour of a step: switching on and off, finding its target and handing
 * control back to the sequencer. Play() goes through the virtual SetEnable(), so a derived step's
 * set-up runs on that path too. Target and sequencer are looked up on demand from the object's
 * place in the hierarchy.
 */
#include "game/interaction/ui_interactive_item.h"

#include "game/interaction/step_checks.h"
#include "game/interaction/ui_interactive_manager.h"

namespace wl {

STAGE_REGISTER(UIInteractiveItem) {
    t.Field("InteractiveItem", &UIInteractiveItem::InteractiveItem);
    t.Method("SetEnable", &UIInteractiveItem::SetEnable)
        .Method("Play", &UIInteractiveItem::Play)
        .Method("NextStep", &UIInteractiveItem::NextStep)
        .Method("Init", &UIInteractiveItem::Init);
    t.Validate(&StepChecks::Step);
}

void UIInteractiveItem::SetEnable(bool value) {
    // Only enabling rearms AdvanceOnce(). A late second caller, arriving after the step was
    // disabled, still gets false and cannot skip the next step.
    if (value) advanced_ = false;
    SetEnabled(value);
}

void UIInteractiveItem::Play() {
    SetEnable(true);
}

void UIInteractiveItem::NextStep() {
    if (UIInteractiveManager* manager = FindManager()) manager->PlayNext();
}

bool UIInteractiveItem::AdvanceOnce() {
    if (advanced_) return false;
    advanced_ = true;
    return true;
}

stage::GameObject* UIInteractiveItem::This() {
    if (stage::GameObject* cached = InteractiveItem.Get()) return cached;
    stage::GameObject* target = ResolveTarget();
    // Once stored, the target is kept even if this object later moves to another parent.
    InteractiveItem = target;
    return target;
}

stage::GameObject* UIInteractiveItem::ResolveTarget() const {
    if (stage::GameObject* cached = InteractiveItem.Get()) return cached;
    stage::GameObject* own = GetGameObject();
    stage::GameObject* parent = own->Parent();
    if (own->GetComponent<UIInteractiveManager>())
        return parent ? parent : own;  // a sequencer at the top has no parent to target
    // Only the direct parent counts: with the sequencer on Steps, Steps/Tap targets Steps, while
    // Steps/Group/Tap targets itself, though its NextStep() still reaches Steps.
    if (parent && parent->GetComponent<UIInteractiveManager>()) return parent;
    return own;
}

UIInteractiveManager* UIInteractiveItem::FindManager() const {
    // The search begins at this object, so an inner sequencer is found before an outer one.
    for (stage::GameObject* o = GetGameObject(); o; o = o->Parent())
        if (auto* manager = o->GetComponent<UIInteractiveManager>()) return manager;
    return nullptr;
}

}  // namespace wl
