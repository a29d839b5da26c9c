/*
 * Looks through scene data for steps that would wait for ever, send to nobody or end at once.
 * Findings go to the DataContext, as a Problem for wiring that is missing or does not fit and as a
 * Warning for what may run differently than expected. Each check reads one component and changes
 * nothing in it; Message serves the steps that hold messages, and the helpers answer questions
 * about methods, visibility and drop targets. Some checks climb to parents or search the whole
 * tree, so the hierarchy has to be in place first.
 */
#include "game/interaction/step_checks.h"

#include <algorithm>

#include "game/interaction/click_one_time.h"
#include "game/interaction/drag_btn.h"
#include "game/interaction/follow_mouse.h"
#include "game/interaction/image_change.h"
#include "game/interaction/item_carry.h"
#include "game/interaction/item_inventory.h"
#include "game/interaction/move_steps.h"
#include "game/interaction/path_animation.h"
#include "game/interaction/simple_steps.h"
#include "game/interaction/trigger_activation.h"
#include "game/interaction/ui_interactive_manager.h"
#include "game/presentation/view_item_display.h"
#include "stage/physics2d/collider2d.h"

namespace wl::StepChecks {

namespace {
// Asks MyMessage for the receivers instead of searching on its own. An empty component name sets
// no limit on which component has the method.
bool HasMethod(const stage::GameObject& go, const std::string& method,
               const std::string& component) {
    return !MyMessage::Receivers(go, method, component).empty();
}
// Why `go` is not seen when the scene starts, or "" when it is.
std::string HiddenAtStart(const stage::GameObject& go) {
    // One inactive object on the way up is enough to hide `go`, and the nearest one is named. The
    // object's own state comes first, so it is blamed before its parents.
    for (const stage::GameObject* o = &go; o; o = o->Parent())
        if (!o->ActiveSelf())
            return o == &go ? "it is inactive" : "'" + o->Name() + "' above it is inactive";
    // Only a display on the object itself counts here; those on its parents are not looked at.
    if (const auto* display = go.GetComponent<ViewItemDisplay>(); display && display->HideAtStart)
        return "its ViewItemDisplay hides it at the start (HideAtStart)";
    return "";
}

// An empty reference is passed over, since whether it may be empty is for the caller to judge.
// `note` ends the sentence with what being hidden means for that field.
void DropSpotShown(const stage::GameObject* spot, const std::string& field, const char* note,
                   stage::DataContext& ctx) {
    if (!spot) return;
    const std::string why = HiddenAtStart(*spot);
    if (!why.empty())
        ctx.Warning(field + " (" + spot->Name() + ") starts hidden: " + why + note);
}
// Compares objects by identity. `go` is never null here, so empty entries in the list cannot
// match.
bool Lists(const MyTriggerCheck& check, const stage::GameObject* go) {
    return std::any_of(check.targetTriggers.begin(), check.targetTriggers.end(),
                       [go](const auto& t) { return t.Get() == go; });
}

// Whether a drag or trigger check under `root` lists `go` as a target (each adds a collider
// to the targets it lists).
bool ListedWithCollider(const stage::GameObject& root, const stage::GameObject* go) {
    // The list of a FollowMouse counts only in trigger mode; with isTriggerCheck off it is passed
    // over.
    for (auto* drag : root.GetComponentsInChildren<FollowMouse>(true))
        if (drag->isTriggerCheck)
            for (const auto& t : drag->targetTriggers)
                if (t && t->GetGameObject() == go) return true;
    for (auto* hand : root.GetComponentsInChildren<ItemHandStep>(true)) {
        if (Lists(hand->myTriggerCheck, go)) return true;
        // An ItemCarry is also an ItemHandStep but has a second check, which only the cast can
        // reach.
        if (auto* carry = dynamic_cast<ItemCarry*>(hand); carry && Lists(carry->myTriggerCheck2, go))
            return true;
    }
    for (auto* button : root.GetComponentsInChildren<DragBtn>(true))
        if (Lists(button->myTriggerCheck, go)) return true;
    // ItemCarry2 is searched for by its own type, and its two checks go by other names:
    // StartingPoint and EndPoint.
    for (auto* carry : root.GetComponentsInChildren<ItemCarry2>(true))
        if (Lists(carry->StartingPoint, go) || Lists(carry->EndPoint, go)) return true;
    return false;
}
}  // namespace

void DropTarget(const TriggerActivation& target, stage::DataContext& ctx) {
    const stage::GameObject* go = target.GetGameObject();
    // A collider of its own settles the matter, which spares the search through the whole tree.
    if (go->GetComponent<stage::Collider2D>()) return;
    // The drag that lists this target may sit in any branch, so the search has to start from the
    // topmost ancestor.
    const stage::GameObject* root = go;
    while (root->Parent()) root = root->Parent();
    if (ListedWithCollider(*root, go)) return;
    ctx.Problem("a drop target without a collider, and no drag lists it (which would add one): "
                "nothing can arrive on it");
}

void Message(const MyMessage& message, const char* field, stage::DataContext& ctx) {
    const stage::GameObject* go = message.TargetGO.Get();
    // A message without a target is no fault at this point, as many are optional. Steps that
    // cannot do without one report it themselves, as External and SendOnce do.
    if (!go) return;
    // A missing component is reported alone: going on would report the same mistake again as a
    // missing method.
    if (!message.ComponentName.empty() && !go->GetComponent(message.ComponentName)) {
        ctx.Problem(std::string(field) + ": " + go->Name() + " has no " + message.ComponentName);
        return;
    }
    if (!HasMethod(*go, message.MessageName, message.ComponentName))
        ctx.Problem(std::string(field) + ": nothing on " + go->Name() +
                    (message.ComponentName.empty() ? "" : " (" + message.ComponentName + ")") +
                    " has a method '" + message.MessageName + "'");
}

void Step(const UIInteractiveItem& step, stage::DataContext& ctx) {
    if (!step.FindManager()) ctx.Problem("the step is not on or under a UIInteractiveManager");
}

void External(const CallExternalMethod& step, stage::DataContext& ctx) {
    // Has to be tested here, because Message says nothing about an empty target. This step depends
    // on an answer, so without a receiver only a call to GoOn() or the sequencer moves it on.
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
    // Follows ItemRelay::SetEnable: an empty reference is allowed, an object without a manager is
    // not, and the wording matches what the step logs when played.
    if (step.endItem && !step.endItem->GetComponent<UIInteractiveManager>())
        ctx.Problem("endItem don't have UIInteractiveManager");
    if (step.startItem && !step.startItem->GetComponent<UIInteractiveManager>())
        ctx.Problem("startItem don't have UIInteractiveManager");
}

void TriggerItem(const UIInteractiveTriggerItem& step, stage::DataContext& ctx) {
    // An empty triggerGO is let through, since SendEvent then does nothing.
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
    // The two modes need different things. Trigger mode wants every listed target present and with
    // a TriggerActivation; distance mode wants at least one position to arrive at.
    if (step.isTriggerCheck) {
        for (size_t i = 0; i < step.targetTriggers.size(); ++i) {
            const stage::Transform* t = step.targetTriggers[i].Get();
            // Being hidden and lacking a TriggerActivation are separate findings, so one entry can
            // give both a warning and a problem.
            if (t)
                DropSpotShown(t->GetGameObject(), "targetTriggers[" + std::to_string(i) + "]",
                              "; nothing can be dropped on it while it is hidden", ctx);
            if (!t)
                ctx.Problem("targetTriggers[" + std::to_string(i) + "] is missing");
            else if (!t->GetGameObject()->GetComponent<TriggerActivation>())
                ctx.Problem("targetTriggers[" + std::to_string(i) + "] (" +
                            t->GetGameObject()->Name() + ") has no TriggerActivation");
        }
        // The position fields belong to distance mode, so they are not examined here.
        return;
    }
    // One target is enough, from the single field or from the array; empty entries beside it are
    // accepted.
    bool anyTarget = bool(step.targetPosGO);
    for (const auto& t : step.targetPosGOArray) anyTarget = anyTarget || bool(t);
    if (!anyTarget)
        ctx.Problem("distance mode without targetPosGO or targetPosGOArray: it never arrives");
}

void Path(const PathMove& step, stage::DataContext& ctx) {
    // Asks the step for its target instead of reading a field, so the object examined is the one
    // the step itself resolves.
    const stage::GameObject* target = step.ResolveTarget();
    if (!target || !target->GetComponent<PathAnimation>())
        ctx.Problem("the target " + (target ? target->Name() : std::string("(none)")) +
                    " has no PathAnimation");
}

void Picture(const ImageChange& picture, stage::DataContext& ctx) {
    // One flag picks the direction, painting in or wiping away, and with it the wording of both
    // warnings and how the mask is set up.
    const bool paints = picture.Hide2Display;
    const std::string what = paints ? "painted" : "wiped";
    if (!picture.originTexture) {
        ctx.Warning("the " + what + " picture has no originTexture: nothing to " +
                    (paints ? "paint" : "wipe") + ", it completes on the first stroke");
        return;
    }
    if (picture.width <= 0 || picture.height <= 0 || picture.width > ImageChange::kMaxSide ||
        picture.height > ImageChange::kMaxSide)
        return;  // reported by the picture itself when it starts
    // A temporary mask, filled from the picture's texture and size, shows how many points there
    // are to cover. A fully transparent texture, for one, leaves none.
    ImageMask mask;
    mask.Init(picture.originTexture, picture.width, picture.height, paints,
              ImageChange::kEmptyAlpha);
    if (mask.CheckPointsCount() == 0)
        ctx.Warning("the " + what + " picture has no check points (no pixel of its " +
                    std::to_string(picture.width) + " x " + std::to_string(picture.height) +
                    " mask above the empty alpha): it completes on the first stroke");
}

// Judges from the step just before whether a finger can still be down when this one starts. At
// most one reason is found, and no reason means no warning.
void Hand(const ItemHandStep& step, stage::DataContext& ctx) {
    const UIInteractiveManager* manager = step.FindManager();
    // A step without a manager is what Step reports, so nothing is said about it here.
    if (!manager) return;
    const auto steps = UIInteractiveManager::StepsOf(manager->GetGameObject());
    const auto at = std::find(steps.begin(), steps.end(), &step);
    if (at == steps.end()) return;
    std::string why;
    // The first step has nothing before it, so this case must come ahead of the branches that read
    // at - 1.
    if (at == steps.begin()) {
        // Without AutoPlayFirst something else starts the sequence, and that may well be a press,
        // so there is nothing to warn about.
        if (manager->AutoPlayFirst)
            why = "it is the first step of a sequence that plays at the start, with no finger down";
    } else if (const auto* tap = dynamic_cast<const ClickOneTime*>(*(at - 1));
               tap && !tap->IsPointerDown) {
        // Only a tap that waits for the lift is named. With IsPointerDown the step before ends on
        // the press, the finger is still down and this step can follow it.
        why = "the step before it (" + tap->Name() + ") is a tap, which ends as the finger lifts";
    } else if (const auto* hand = dynamic_cast<const ItemHandStep*>(*(at - 1))) {
        why = "the step before it (" + hand->Name() + ") ends as the finger lifts";
    }
    if (!why.empty())
        ctx.Warning(step.Type().name + " follows the finger only while it is down, and " + why +
                    ": it ends at once. Start it on a press (a ClickOneTime with IsPointerDown, "
                    "or a DragBtnSwitch whose manager is a sequence holding it)");
}

void Carry(const ItemCarry& step, stage::DataContext& ctx) {
    // The inventory gets a milder note than other spots: it may start hidden, because picking
    // something up brings it into view.
    DropSpotShown(step.InventoryGO.Get(), "InventoryGO",
                  " until something is picked up (ItemCarry shows it then)", ctx);
    // The inventory is often a target of the second check too; it was dealt with above, so it is
    // skipped to avoid a second warning. Other empty entries are passed over by DropSpotShown.
    for (size_t i = 0; i < step.myTriggerCheck2.targetTriggers.size(); ++i)
        if (step.myTriggerCheck2.targetTriggers[i].Get() != step.InventoryGO.Get())
            DropSpotShown(step.myTriggerCheck2.targetTriggers[i].Get(),
                          "myTriggerCheck2.targetTriggers[" + std::to_string(i) + "]",
                          "; nothing can be dropped on it while it is hidden", ctx);
}

}  // namespace wl::StepChecks
