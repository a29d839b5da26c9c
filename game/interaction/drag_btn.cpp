/*
 * Carries a copy from its first press to its destruction. Follow binds a finger, Update moves the
 * copy and tests its check point, and both Arrive and the end of Cancel's tween lead to Forget,
 * which destroys it. cancelled_ ends only the following, so Update goes on testing during the
 * glide, while gone_ ends everything. The shared static list is filled in Awake and pruned in
 * Forget, OnDestroy and ClearGroup.
 */
#include "game/interaction/drag_btn.h"

#include <algorithm>

#include "game/interaction/pointer_input.h"
#include "game/interaction/trigger_activation.h"
#include "stage/core/log.h"
#include "stage/tween/shortcuts.h"
#include "stage/ui/canvas_group.h"

namespace wl {

STAGE_REGISTER(DragBtn) {
    t.Field("defPos", &DragBtn::defPos)
        .Field("id", &DragBtn::id)
        .Field("myTriggerCheck", &DragBtn::myTriggerCheck)
        .Field("groupId", &DragBtn::groupId);
    t.Method("SetActive", &DragBtn::SetActive).Method("Cancel", &DragBtn::Cancel);
}
STAGE_REGISTER(ScrollViewWithDragCreateBtn) {
    t.Field("triggerObject", &ScrollViewWithDragCreateBtn::triggerObject)
        .Field("clickMsg", &ScrollViewWithDragCreateBtn::clickMsg);
}
STAGE_REGISTER(UISwitchAndDragBtnCreate) {}
STAGE_REGISTER(UISwitchAndDragBtn2Create) {}

void DragBtn::Start() {
    // Overwrites a value from scene data. Cancel glides back to this place, so a creator has to
    // position the copy before Start runs.
    defPos = GetTransform()->Position();
    lastPos = defPos;
    myTriggerCheck.InitWithGO(GetGameObject());
    myTriggerCheck.InTriggerEvent.AddListener(
        [this](stage::Vec3, stage::GameObject* g) { Arrive(g); }, this);
}

void DragBtn::Awake() {
    ActiveDragBtns.emplace_back(this);
}

void DragBtn::SetActive() {
    stage::PressHold newest;
    newest.TakeNewest();
    Follow(newest);
}

void DragBtn::Follow(const stage::PressHold& finger) {
    finger_ = finger;
    isActive = true;
    cancelled_ = false;
}

void DragBtn::Update() {
    if (!isActive || gone_) return;
    if (!cancelled_) {
        // The finger's last move counts, also in the frame it was lifted in.
        if (finger_.Active()) PointerInput::MoveUnder(GetTransform(), finger_.Position());
        if (!finger_.Held()) Cancel();
    }
    // Measured from the last tested place, not the last frame, so slow moves add up: 0.15 and then
    // 0.1 the same way make 0.25, which passes 0.2 and is tested.
    const stage::Vec3 p = GetTransform()->Position();
    if (stage::Vec3::Distance(p, lastPos) <= kCheckStep) return;
    lastPos = p;
    myTriggerCheck.Check();
}

void DragBtn::Cancel() {
    if (cancelled_ || gone_) return;
    cancelled_ = true;
    stage::GameObject* go = GetGameObject();
    auto* group = go->GetOrAddComponent<stage::CanvasGroup>();
    // From here the leaving copy no longer catches presses meant for what lies under it.
    group->blocksRaycasts = false;
    stage::Ref<stage::CanvasGroup> g(group);
    auto seq = stage::Tweens::Sequence();
    seq.Append(stage::Tweens::Move(GetTransform(), defPos, kGlideTime));
    seq.Append(stage::TweenFloat(
        group, [g] { return g ? g->alpha : 0.0f; },
        [g](float v) {
            if (g) g->alpha = v;
        },
        0.0f, kFadeTime));
    seq.OnComplete([this] { Forget(); }, this);
}

void DragBtn::Arrive(stage::GameObject* target) {
    if (gone_ || !target) return;  // one target per copy
    stage::Log::Info("todo: changeItem");
    if (auto* activation = target->GetComponent<TriggerActivation>())
        activation->Activation(GetGameObject());
    Forget();
}

void DragBtn::Forget() {
    // Set first, because Update, Cancel, Arrive and Active() take the copy as finished by this
    // flag.
    gone_ = true;
    std::erase_if(ActiveDragBtns, [this](const auto& r) { return r.Get() == this; });
    stage::Destroy(GetGameObject());
}

void DragBtn::OnDestroy() {
    std::erase_if(ActiveDragBtns, [this](const auto& r) { return !r || r.Get() == this; });
}

std::vector<DragBtn*> DragBtn::Active() {
    std::vector<DragBtn*> out;
    for (const auto& r : ActiveDragBtns)
        if (r && !r->gone_) out.push_back(r.Get());
    return out;
}

void DragBtn::ClearGroup(const std::string& targetGroupId) {
    // Runs backwards so that erasing leaves the unvisited indexes valid: removing entry 2 of 5
    // shifts only entries 3 and 4, already seen.
    for (int i = int(ActiveDragBtns.size()) - 1; i >= 0; --i) {
        DragBtn* btn = ActiveDragBtns[size_t(i)].Get();
        if (!btn) {
            ActiveDragBtns.erase(ActiveDragBtns.begin() + i);
            continue;
        }
        if (btn->groupId != targetGroupId) continue;
        btn->gone_ = true;
        stage::Destroy(btn->GetGameObject());
        ActiveDragBtns.erase(ActiveDragBtns.begin() + i);
    }
}

}  // namespace wl
