#include "game/interaction/step_checks.h"

#include <algorithm>

#include "game/interaction/click_one_time.h"
#include "game/interaction/drag_btn.h"
#include "game/interaction/follow_mouse.h"
#include "game/interaction/item_carry.h"
#include "game/interaction/item_inventory.h"
#include "game/interaction/move_steps.h"
#include "game/interaction/path_animation.h"
#include "game/interaction/simple_steps.h"
#include "game/interaction/trigger_activation.h"
#include "game/interaction/ui_interactive_manager.h"
#include "stage/physics2d/collider2d.h"

namespace wl::StepChecks {

namespace {
bool HasMethod(const stage::GameObject& go, const std::string& method,
               const std::string& component) {
    for (stage::Component* c : go.GetComponents<stage::Component>()) {
        if (!component.empty() && c->Type().name != component) continue;
        if (c->Type().FindMethod(method)) return true;
    }
    return false;
}
bool Lists(const MyTriggerCheck& check, const stage::GameObject* go) {
    return std::any_of(check.targetTriggers.begin(), check.targetTriggers.end(),
                       [go](const auto& t) { return t.Get() == go; });
}

// Whether a drag or trigger check under `root` lists `go` as a target (each adds a collider
// to the targets it lists).
bool ListedWithCollider(const stage::GameObject& root, const stage::GameObject* go) {
    for (auto* drag : root.GetComponentsInChildren<FollowMouse>(true))
        if (drag->isTriggerCheck)
            for (const auto& t : drag->targetTriggers)
                if (t && t->GetGameObject() == go) return true;
    for (auto* hand : root.GetComponentsInChildren<ItemHandStep>(true)) {
        if (Lists(hand->myTriggerCheck, go)) return true;
        if (auto* carry = dynamic_cast<ItemCarry*>(hand); carry && Lists(carry->myTriggerCheck2, go))
            return true;
    }
    for (auto* button : root.GetComponentsInChildren<DragBtn>(true))
        if (Lists(button->myTriggerCheck, go)) return true;
    for (auto* carry : root.GetComponentsInChildren<ItemCarry2>(true))
        if (Lists(carry->StartingPoint, go) || Lists(carry->EndPoint, go)) return true;
    return false;
}
}  // namespace

void DropTarget(const TriggerActivation& target, stage::DataContext& ctx) {
    const stage::GameObject* go = target.GetGameObject();
    if (go->GetComponent<stage::Collider2D>()) return;
    const stage::GameObject* root = go;
    while (root->Parent()) root = root->Parent();
    if (ListedWithCollider(*root, go)) return;
    ctx.Problem("a drop target without a collider, and no drag lists it (which would add one): "
                "nothing can arrive on it");
}

void Message(const MyMessage& message, const char* field, stage::DataContext& ctx) {
    const stage::GameObject* go = message.TargetGO.Get();
    if (!go) return;
    if (!message.ComponentName.empty() && !go->GetComponent(message.ComponentName)) {
        ctx.Problem(std::string(field) + ": " + go->Name() + " has no " + message.ComponentName);
        return;
    }
    if (!HasMethod(*go, message.MessageName, message.ComponentName))
        ctx.Problem(std::string(field) + ": nothing on " + go->Name() + " has a method '" +
                    message.MessageName + "'");
}

void Step(const UIInteractiveItem& step, stage::DataContext& ctx) {
    if (!step.FindManager()) ctx.Problem("the step is not on or under a UIInteractiveManager");
}

void External(const CallExternalMethod& step, stage::DataContext& ctx) {
    if (!step.messageInfo.TargetGO)
        ctx.Problem("messageInfo has no TargetGO: the step sends nothing and waits");
    Message(step.messageInfo, "messageInfo", ctx);
}

void SendOnce(const SendMessageOneTime& step, stage::DataContext& ctx) {
    if (!step.myMessage.TargetGO) ctx.Problem("myMessage has no TargetGO");
    Message(step.myMessage, "myMessage", ctx);
}

void SendEvent(const SendEventOneTime& step, stage::DataContext& ctx) {
    if (!step.triggerGO) ctx.Problem("triggerGO is null");
}

void Relay(const ItemRelay& step, stage::DataContext& ctx) {
    if (step.endItem && !step.endItem->GetComponent<UIInteractiveManager>())
        ctx.Problem("endItem don't have UIInteractiveManager");
    if (step.startItem && !step.startItem->GetComponent<UIInteractiveManager>())
        ctx.Problem("startItem don't have UIInteractiveManager");
}

void TriggerItem(const UIInteractiveTriggerItem& step, stage::DataContext& ctx) {
    if (step.triggerGO && !HasMethod(*step.triggerGO, step.triggerEventName, ""))
        ctx.Problem("nothing on " + step.triggerGO->Name() + " has a method '" +
                    step.triggerEventName + "'");
}

void Click(const ClickOneTime& step, stage::DataContext& ctx) {
    Message(step.clickEvent, "clickEvent", ctx);
    if (step.isActivationManager && !step.manager)
        ctx.Problem("isActivationManager without a manager");
}

void Drag(const FollowMouse& step, stage::DataContext& ctx) {
    Message(step.actionMessage, "actionMessage", ctx);
    Message(step.cancelMessage, "cancelMessage", ctx);
    Message(step.InTriggerMessage, "InTriggerMessage", ctx);
    Message(step.OutTriggerMessage, "OutTriggerMessage", ctx);
    Message(step.dragStartMsg, "dragStartMsg", ctx);
    Message(step.dragEndMsg, "dragEndMsg", ctx);
    if (step.isTriggerCheck) {
        for (size_t i = 0; i < step.targetTriggers.size(); ++i) {
            const stage::Transform* t = step.targetTriggers[i].Get();
            if (!t)
                ctx.Problem("targetTriggers[" + std::to_string(i) + "] is missing");
            else if (!t->GetGameObject()->GetComponent<TriggerActivation>())
                ctx.Problem("targetTriggers[" + std::to_string(i) + "] (" +
                            t->GetGameObject()->Name() + ") has no TriggerActivation");
        }
        return;
    }
    bool anyTarget = bool(step.targetPosGO);
    for (const auto& t : step.targetPosGOArray) anyTarget = anyTarget || bool(t);
    if (!anyTarget)
        ctx.Problem("distance mode without targetPosGO or targetPosGOArray: it never arrives");
}

void Path(const PathMove& step, stage::DataContext& ctx) {
    const stage::GameObject* target = step.ResolveTarget();
    if (!target || !target->GetComponent<PathAnimation>())
        ctx.Problem("the target " + (target ? target->Name() : std::string("(none)")) +
                    " has no PathAnimation");
}

}  // namespace wl::StepChecks
