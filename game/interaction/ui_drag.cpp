/*
 * Moves UI objects with a finger and, in one of its two components, activates targets under them.
 * UIDragFSM takes input from drag callbacks and from a follow mode in which Update() polls a
 * finger; both can lead to TriggerCheck(position), which activates at most one target.
 * UIDragAbility tests no targets: Touch() claims a finger, Update() moves the object and
 * StopDrag() ends the drag. Start() fills the parent, canvas and rest position that later calls
 * rely on.
 */
#include "game/interaction/ui_drag.h"

#include "game/common/pointer_relays.h"
#include "game/interaction/my_trigger_check.h"
#include "game/interaction/pointer_input.h"
#include "game/interaction/trigger_activation.h"
#include "game/presentation/coordinate_conversion.h"
#include "stage/ui/canvas.h"

namespace wl {

STAGE_REGISTER(UIDragFSM) {
    t.Field("isDraging", &UIDragFSM::isDraging)
        .Field("isTriggerWithDraging", &UIDragFSM::isTriggerWithDraging)
        .Field("isTriggerWithDragEnd", &UIDragFSM::isTriggerWithDragEnd)
        .Field("isTriggerWithHover", &UIDragFSM::isTriggerWithHover)
        .Field("Point", &UIDragFSM::Point)
        .Field("mainGO", &UIDragFSM::mainGO)
        .Field("TopLayerWhenDrag", &UIDragFSM::TopLayerWhenDrag)
        .Field("ResetPosWhenDragEnd", &UIDragFSM::ResetPosWhenDragEnd)
        .Field("UseStartPos", &UIDragFSM::UseStartPos)
        .Field("followMouse", &UIDragFSM::followMouse)
        .Field("castLayerMask", &UIDragFSM::castLayerMask);
    // TriggerCheck is overloaded, so the cast picks the version without arguments.
    t.Method("FollowMouseStart", &UIDragFSM::FollowMouseStart)
        .Method("FollowMouseEnd", &UIDragFSM::FollowMouseEnd)
        .Method("TriggerCheck", static_cast<void (UIDragFSM::*)()>(&UIDragFSM::TriggerCheck));
}
STAGE_REGISTER(UIDragAbility) {
    t.Field("isEnable", &UIDragAbility::isEnable);
    t.Method("Touch", &UIDragAbility::Touch).Method("SetEnable", &UIDragAbility::SetEnable);
}

namespace {
void MoveTo(stage::Transform* t, stage::Vec2 screen) {
    stage::Vec2 w = CoordinateConversion::Screen2World({screen.x, screen.y, 0});
    t->SetPosition({w.x, w.y, 0});
}
}  // namespace

// ---- UIDragFSM ----

void UIDragFSM::Start() {
    stage::GameObject* go = GetGameObject();
    // Looked up only when the flag is already set here; switched on later, it finds both refs
    // empty and the drag handlers skip the reparenting.
    if (TopLayerWhenDrag) {
        if (stage::GameObject* parent = go->Parent()) parentTran = parent->GetRectTransform();
        parentCanvas = stage::Canvas::FindCanvasAbove(go);
    }
    if (!mainGO) mainGO = go;
    // Without UseStartPos defaultPos stays (0, 0, 0), and ResetPosWhenDragEnd then sends the
    // object to anchored position zero.
    if (UseStartPos)
        if (stage::RectTransform* rect = GetRectTransform())
            defaultPos = rect->AnchoredPosition3D();
}

void UIDragFSM::Update() {
    if (isTriggerWithHover && isDraging) TriggerCheck();
    if (!followMouse) return;
    if (!finger_.Active()) finger_.TakeNewest();  // switched on in scene data
    const bool held = finger_.Held();
    // The finger's last move counts, also in the frame it was lifted in.
    if (finger_.Active()) {
        PointerInput::MoveUnder(GetTransform(), finger_.Position());
        TriggerCheck();
    }
    if (held) return;
    followMouse = false;
    finger_.Drop();
}

void UIDragFSM::FollowMouseStart() {
    followMouse = true;
    finger_.TakeNewest();
}

void UIDragFSM::FollowMouseEnd() {
    followMouse = false;
    finger_.Drop();
}

void UIDragFSM::OnBeginDrag(stage::PointerEventData&) {
    if (!TopLayerWhenDrag || !parentCanvas) return;
    // Read before the reparenting, which puts the object into another list of children.
    siblingIndex_ = GetGameObject()->SiblingIndex();
    GetGameObject()->SetParent(parentCanvas->GetGameObject(), true);
}

void UIDragFSM::OnDrag(stage::PointerEventData& e) {
    isDraging = true;
    MoveTo(GetTransform(), e.position);
    if (isTriggerWithDraging) TriggerCheck();
}

void UIDragFSM::OnEndDrag(stage::PointerEventData&) {
    isDraging = false;
    // Kept before the reparenting and the reset, which may move the object: dropped at (3, 2), it
    // is tested at (3, 2) and not at its rest position.
    const stage::Vec3 p = GetTransform()->Position();
    if (TopLayerWhenDrag && parentTran) {
        GetGameObject()->SetParent(parentTran->GetGameObject(), true);
        GetGameObject()->SetSiblingIndex(siblingIndex_);  // back in its old drawing order
    }
    // Follows the return to the old parent, because defaultPos was read in Start() under that
    // parent.
    if (ResetPosWhenDragEnd)
        if (stage::RectTransform* rect = GetRectTransform())
            rect->SetAnchoredPosition3D(defaultPos);
    // Tests the object's own drop position; Point plays no part here, unlike in the checks during
    // the drag.
    if (isTriggerWithDragEnd) TriggerCheck(p);
}

void UIDragFSM::TriggerCheck() {
    TriggerCheck((Point ? Point.Get() : GetTransform())->Position());
}

// Takes the hits in the order HitsAt() gives them and passes over empty ones and those without a
// TriggerActivation. The first match ends the search, so overlapping targets do not both fire from
// one call.
void UIDragFSM::TriggerCheck(stage::Vec3 position) {
    for (const auto& hit : MyTriggerCheck::HitsAt(position, castLayerMask)) {
        auto* activation = hit ? hit->GetComponent<TriggerActivation>() : nullptr;
        if (!activation) continue;
        activation->Activation(position, mainGO.Get());
        return;
    }
}

// ---- UIDragAbility ----

void UIDragAbility::Start() {
    GetGameObject()->GetOrAddComponent<PointerDown>()->trigger.AddListener([this] { Touch(); },
                                                                           this);
    canvas = GetGameObject()->GetOrAddComponent<stage::Canvas>();
}

void UIDragAbility::Touch() {
    if (!isEnable) return;
    // A second finger on a thing already under a finger takes nothing.
    if (m_isDraging && finger_.Held()) return;
    // Also reached when the earlier finger has lifted but Update() has not yet ended its drag; the
    // new finger then takes over.
    finger_.TakeNewest();
    m_isDraging = true;
    if (canvas) {
        canvas->overrideSorting = true;
        canvas->sortingOrder = kDragSortingOrder;
    }
}

void UIDragAbility::Update() {
    if (!m_isDraging) return;
    // The finger's last move counts, also in the frame it was lifted in.
    if (finger_.Active()) PointerInput::MoveUnder(GetTransform(), finger_.Position());
    if (!finger_.Held()) StopDrag();
}

// Writing the isEnable field alone only refuses new presses; a drag under way ends at once only
// through this call.
void UIDragAbility::SetEnable(bool value) {
    isEnable = value;
    if (!value) StopDrag();
}

// Can be called with no drag running. finger_ keeps its state, which Update() ignores until
// Touch() takes a finger again.
void UIDragAbility::StopDrag() {
    m_isDraging = false;
    if (canvas) canvas->overrideSorting = false;
}

}  // namespace wl
