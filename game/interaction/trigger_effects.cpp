/*
 * Reacts to drop targets in two independent ways. DisplayChangeWithTrigger hooks itself to a
 * TriggerActivation at start and swaps two picture sets by alpha when it fires.
 * RepeatedlyDragItemToChange is driven by calls: Play opens the targets and starts the pulse and
 * the hints, Update repeats the hint while a target is open, and AnimStop ends both. An enabled
 * collider is what marks a target as open, so a one-time TriggerActivation that drops its collider
 * also moves the hint on to the next target.
 */
#include "game/interaction/trigger_effects.h"

#include "game/interaction/guide.h"
#include "game/interaction/trigger_activation.h"
#include "game/presentation/ui_effects.h"
#include "game/presentation/ui_loop_anims.h"
#include "stage/core/game_object.h"
#include "stage/core/log.h"
#include "stage/core/time.h"
#include "stage/input/event_system.h"
#include "stage/physics2d/collider2d.h"
#include "stage/ui/canvas_group.h"

namespace wl {

STAGE_REGISTER(DisplayChangeWithTrigger) {
    t.Field("tranArray1", &DisplayChangeWithTrigger::tranArray1)
        .Field("tranArray2", &DisplayChangeWithTrigger::tranArray2);
    t.Method("OnTrigger", &DisplayChangeWithTrigger::OnTrigger);
}

STAGE_REGISTER(RepeatedlyDragItemToChange) {
    t.Field("DragItemParent", &RepeatedlyDragItemToChange::DragItemParent)
        .Field("TargetParent", &RepeatedlyDragItemToChange::TargetParent)
        .Field("particleTemplate", &RepeatedlyDragItemToChange::particleTemplate)
        .Field("useAnim", &RepeatedlyDragItemToChange::useAnim)
        .Field("guideWhenIdle", &RepeatedlyDragItemToChange::guideWhenIdle)
        .Field("guidePos", &RepeatedlyDragItemToChange::guidePos);
    t.Method("Play", &RepeatedlyDragItemToChange::Play)
        .Method("AnimStop", &RepeatedlyDragItemToChange::AnimStop)
        .Method("ShowHint", &RepeatedlyDragItemToChange::ShowHint);
}

namespace {

void SetAlpha(const std::vector<stage::Ref<stage::Transform>>& set, float alpha) {
    for (const auto& t : set)
        if (t) MyUGUI::FadeImmediate(t.Get(), alpha);
}

}  // namespace

// ---- DisplayChangeWithTrigger ------------------------------------------------------------

void DisplayChangeWithTrigger::Start() {
    stage::GameObject* go = GetGameObject();
    // An empty list or a null first entry selects the fallback, which replaces tranArray2 as well,
    // even if scene data filled it.
    if ((tranArray1.empty() || !tranArray1[0]) && go->ChildCount() > 1) {
        tranArray1 = {stage::Ref<stage::Transform>(go->Child(0)->GetTransform())};
        tranArray2 = {stage::Ref<stage::Transform>(go->Child(1)->GetTransform())};
    }
    if (auto* trigger = go->GetComponentInParent<TriggerActivation>()) {
        trigger->OnTrigger.AddListener([this](stage::Vec3, stage::GameObject*) { OnTrigger(); },
                                       this);
    } else {
        stage::Log::Warning("DisplayChangeWithTrigger: " + go->Path() + ": trigger is null");
    }
    // Set even when no trigger was found, so the starting picture does not depend on the alphas
    // saved in the scene.
    SetAlpha(tranArray1, 1);
    SetAlpha(tranArray2, 0);
}

void DisplayChangeWithTrigger::OnTrigger() {
    // The swap goes one way; further hits leave the same picture.
    SetAlpha(tranArray1, 0);
    SetAlpha(tranArray2, 1);
}

// ---- RepeatedlyDragItemToChange ----------------------------------------------------------

void RepeatedlyDragItemToChange::Play() {
    if (useAnim) StartPulse();
    // Hints are armed before the targets are checked; if none turns out to be open, the next
    // Update disarms them.
    if (guideWhenIdle) {
        hinting_ = true;
        idle_ = 0;
    }
    if (!TargetParent) {
        stage::Log::Warning("RepeatedlyDragItemToChange: " + GetGameObject()->Path() +
                            " has no TargetParent");
        return;
    }
    for (auto* collider :
         TargetParent->GetGameObject()->GetComponentsInChildren<stage::Collider2D>()) {
        // This reopens targets whose collider was merely switched off. One that a one-time
        // TriggerActivation has destroyed does not come back.
        collider->SetEnabled(true);
        if (auto* group = collider->GetComponent<stage::CanvasGroup>())
            group->blocksRaycasts = true;
    }
    // Has to follow the loop above: ShowHint picks its target by enabled colliders and would
    // otherwise miss those just opened.
    if (hinting_) ShowHint();
}

stage::Transform* RepeatedlyDragItemToChange::FirstOpenTarget() const {
    if (!TargetParent) return nullptr;
    // Looks at direct children only, while Play enables colliders at greater depth too, so a
    // target must carry its own collider to count as open.
    for (stage::GameObject* target : TargetParent->GetGameObject()->Children()) {
        const auto* box = target->GetComponent<stage::Collider2D>();
        if (box && box->Enabled()) return target->GetTransform();
    }
    return nullptr;
}

void RepeatedlyDragItemToChange::ShowHint() {
    Guide* guide = Guide::Instance();
    if (!guide) return;
    stage::Transform* item = nullptr;
    if (DragItemParent && DragItemParent->GetGameObject()->ChildCount() > 0)
        item = DragItemParent->GetGameObject()->Child(0)->GetTransform();
    stage::Transform* target = FirstOpenTarget();
    if (!target) target = guidePos.Get();
    // With an item and a target the guide gets both ends of a drag; with no item it gets the
    // target alone, and with no target nothing is shown.
    if (item && target)
        guide->CreateAt(item, target);
    else if (target)
        guide->CreateAt(target);
}

void RepeatedlyDragItemToChange::Update() {
    if (!hinting_) return;
    if (!FirstOpenTarget()) {
        hinting_ = false;
        return;
    }
    // A press restarts the wait from zero: after 4 idle seconds and a touch, the hint is again a
    // full 5 seconds away.
    idle_ = stage::EventSystem::IsAnyPointerDown() ? 0 : idle_ + stage::Time::DeltaTime();
    if (idle_ < kHintIdle) return;
    idle_ = 0;
    ShowHint();
}

void RepeatedlyDragItemToChange::StartPulse() {
    // A repeated Play leaves running pulses alone; items added since then start pulsing only after
    // AnimStop and another Play.
    if (isAnimPlaying || !DragItemParent) return;
    isAnimPlaying = true;
    for (stage::GameObject* item : DragItemParent->GetGameObject()->Children()) {
        auto* pulse = item->GetComponent<UIScaleAnim>();
        if (!pulse) {
            pulse = item->AddComponent<UIScaleAnim>();
            pulse->autoStart = false;  // played here, not again at its start
        }
        // Written on existing components too, so limits authored on an item's UIScaleAnim are
        // replaced.
        pulse->scaleMax = {1.1f, 1.1f, 1};
        pulse->scaleMin = {0.9f, 0.9f, 1};
        pulse->Play();
    }
}

void RepeatedlyDragItemToChange::AnimStop() {
    isAnimPlaying = false;
    // Clearing this stops the hint timer as well, even without a DragItemParent; the targets Play
    // opened stay open.
    hinting_ = false;
    if (!DragItemParent) return;
    for (stage::GameObject* item : DragItemParent->GetGameObject()->Children())
        if (auto* pulse = item->GetComponent<UIScaleAnim>()) pulse->Stop();
}

}  // namespace wl
