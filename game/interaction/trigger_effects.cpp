#include "game/interaction/trigger_effects.h"

#include "game/interaction/trigger_activation.h"
#include "game/presentation/my_ugui.h"
#include "stage/core/game_object.h"
#include "stage/core/log.h"

namespace wl {

STAGE_REGISTER(DisplayChangeWithTrigger) {
    t.Field("tranArray1", &DisplayChangeWithTrigger::tranArray1)
        .Field("tranArray2", &DisplayChangeWithTrigger::tranArray2);
    t.Method("OnTrigger", &DisplayChangeWithTrigger::OnTrigger);
}

namespace {

void SetAlpha(const std::vector<stage::Ref<stage::Transform>>& set, float alpha) {
    for (const auto& t : set)
        if (t) MyUGUI::FadeImmediate(t.Get(), alpha);
}

}  // namespace

void DisplayChangeWithTrigger::Start() {
    stage::GameObject* go = GetGameObject();
    if ((tranArray1.empty() || !tranArray1[0]) && go->ChildCount() > 1) {
        tranArray1 = {stage::Ref<stage::Transform>(go->Child(0)->GetTransform())};
        tranArray2 = {stage::Ref<stage::Transform>(go->Child(1)->GetTransform())};
    }
    if (auto* trigger = go->GetComponentInParent<TriggerActivation>()) {
        stage::Ref<DisplayChangeWithTrigger> self(this);
        trigger->OnTrigger.AddListener([self](stage::Vec3, stage::GameObject*) {
            if (self) self->OnTrigger();
        });
    } else {
        stage::Log::Warning("DisplayChangeWithTrigger: " + go->Path() + ": trigger is null");
    }
    SetAlpha(tranArray1, 1);
    SetAlpha(tranArray2, 0);
}

void DisplayChangeWithTrigger::OnTrigger() {
    SetAlpha(tranArray1, 0);
    SetAlpha(tranArray2, 1);
}

}  // namespace wl
