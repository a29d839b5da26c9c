/*
 * Runs one piece of the building puzzle, from being rebuilt out of its record to vanishing.
 * Trigger events keep collisionGOs, and whether that list is empty drives ChangeDisplay, which
 * pairs isFirm with the piece's alpha. A press goes on to PuzzleCtrl or, for the working copy, to
 * the handle. Data and Save turn the piece into a record, and the two Load overloads go the other
 * way. Once DeleteSelf has set deleting_, presses and trigger events no longer change the piece.
 */
#include "game/puzzle/puzzle_item.h"

#include <algorithm>

#include "game/common/my_play_sound.h"
#include "game/presentation/particle_manager.h"
#include "game/puzzle/operating_arm_ctrl.h"
#include "game/puzzle/puzzle_ctrl.h"
#include "game/puzzle/trash_can.h"
#include "stage/core/log.h"
#include "stage/core/resources.h"
#include "stage/core/transform.h"
#include "stage/tween/shortcuts.h"
#include "stage/ui/canvas_group.h"

namespace wl {

STAGE_REGISTER(PuzzleItem) {
    t.Field("key", &PuzzleItem::key)
        .Field("scaleMax", &PuzzleItem::scaleMax)
        .Field("scaleMin", &PuzzleItem::scaleMin)
        .Field("scaleValue", &PuzzleItem::scaleValue)
        .Field("isActive", &PuzzleItem::isActive)
        .Field("isFirm", &PuzzleItem::isFirm);
    t.Method("DeleteSelf", &PuzzleItem::DeleteSelf);
}
STAGE_REGISTER(PuzzleStartArea) {
    t.Field("scaleMax", &PuzzleStartArea::scaleMax)
        .Field("scaleMin", &PuzzleStartArea::scaleMin)
        .Field("isActive", &PuzzleStartArea::isActive);
}

// Dead references are dropped first, even when `go` is null or already listed; the result tells
// only whether `go` was added.
bool AddOnce(std::vector<stage::Ref<stage::GameObject>>& list, stage::GameObject* go) {
    std::erase_if(list, [](const auto& r) { return !r; });
    if (!go) return false;
    for (const auto& r : list)
        if (r.Get() == go) return false;
    list.emplace_back(go);
    return true;
}

bool RemoveFrom(std::vector<stage::Ref<stage::GameObject>>& list, stage::GameObject* go) {
    size_t before = list.size();
    std::erase_if(list, [go](const auto& r) { return !r || r.Get() == go; });
    return list.size() != before;
}

void PuzzleItem::ChangeDisplay(bool value) {
    isFirm = value;
    GetGameObject()->GetOrAddComponent<stage::CanvasGroup>()->alpha = value ? 1 : kLooseAlpha;
}

void PuzzleItem::ScaleChange(float value) {
    scaleValue = std::clamp(value, 0.0f, 1.0f);
    float s = scaleMin + (scaleMax - scaleMin) * scaleValue;
    GetTransform()->SetLocalScale({s, s, 1});
}

PuzzleItemData PuzzleItem::Data() const {
    const stage::Transform* t = GetTransform();
    return {key, t->LocalPosition(), t->LocalEulerAngles(), t->LocalScale()};
}

std::string PuzzleItem::Save() const {
    return WritePuzzleRecord(Data());
}

// The key is checked before it becomes part of a resource path, so a name with a slash or a dot
// never reaches Instantiate. Each failure returns null with nothing left under `parent`.
PuzzleItem* PuzzleItem::Load(const PuzzleItemData& data, stage::GameObject* parent) {
    if (!IsPuzzleKey(data.key)) {
        stage::Log::Error("Puzzle: no piece named \"" + data.key + "\"");
        return nullptr;
    }
    const std::string path = std::string(kTemplateFolder) + data.key;
    stage::GameObject* go = stage::Resources::Instantiate(path, parent);
    if (!go) {
        stage::Log::Error("Puzzle: no piece template " + path + ", piece skipped");
        return nullptr;
    }
    auto* item = go->GetComponent<PuzzleItem>();
    if (!item) {
        stage::Log::Error("Puzzle: " + path + " is no piece (no PuzzleItem), skipped");
        stage::DestroyImmediate(go);
        return nullptr;
    }
    go->SetName(data.key);
    stage::Transform* t = go->GetTransform();
    t->SetLocalPosition(data.position);
    t->SetLocalEulerAngles(data.angle);
    t->SetLocalScale(data.scale);
    // The inverse of ScaleChange, so that later resizing starts from the loaded size: x = 1.15 in
    // 0.3..2 gives 0.5. Only scaleValue is clamped; a recorded scale of 3 stays 3 while scaleValue
    // becomes 1. The test also keeps an empty range from dividing by zero.
    if (item->scaleMax > item->scaleMin)
        item->scaleValue = std::clamp(
            (data.scale.x - item->scaleMin) / (item->scaleMax - item->scaleMin), 0.0f, 1.0f);
    // No overlap has been reported yet, so the piece is made firm here rather than by a trigger
    // event.
    item->ChangeDisplay(true);
    return item;
}

PuzzleItem* PuzzleItem::Load(const std::string& json, stage::GameObject* parent) {
    PuzzleItemData data;
    std::string why;
    if (!ReadPuzzleRecord(json, data, why)) {
        stage::Log::Error("Puzzle: piece skipped: " + why);
        return nullptr;
    }
    return Load(data, parent);
}

void PuzzleItem::DeleteSelf() {
    if (deleting_) return;
    // Set before the colliders go off: trigger exits that follow from that are then ignored and
    // cannot turn the piece loose during its exit.
    deleting_ = true;
    stage::GameObject* go = GetGameObject();
    // The handle's copy leaves the handle, which hides: its exit shows on the work area.
    PuzzleCtrl* ctrl = PuzzleCtrl::Instance();
    if (isActive && ctrl && ctrl->factoryArea) go->SetParent(ctrl->factoryArea.Get());
    for (auto* c : go->GetComponents<stage::Collider2D>()) c->SetEnabled(false);
    // A loose piece stands at alpha 0.4; its exit is shown at full strength.
    go->GetOrAddComponent<stage::CanvasGroup>()->alpha = 1;
    auto* group = go->GetComponent<stage::CanvasGroup>();
    group->blocksRaycasts = false;
    stage::Transform* t = GetTransform();
    stage::Tweens::Scale(t, 0.0f, 0.3f).SetEase(stage::Ease::InBack);
    // Runs after the change of parent, so the star of a working copy also lands on the work area.
    // The 0.3 s shrink ends well before the object is destroyed.
    ParticleManager::Show(t->Position(), "Star", t->Parent());
    MyPlaySound::Play("daojuchuxian");
    stage::Destroy(go, kExitSeconds);
}

void PuzzleItem::OnPointerDown(stage::PointerEventData& e) {
    if (deleting_) return;
    PuzzleCtrl* ctrl = PuzzleCtrl::Instance();
    if (!ctrl) {
        stage::Log::Warning("PuzzleItem: no PuzzleCtrl in the scene");
        return;
    }
    stage::PressHold finger;
    finger.Take(e);
    // The working copy is held like the grip.
    if (isActive) {
        if (ctrl->operatingArmCtrl) ctrl->operatingArmCtrl->ClickHand(finger);
        return;
    }
    ctrl->OperateStart(this, finger);
}

namespace {
// What holds a piece: another piece, the base, or the bin (which takes it on release).
// Other colliders of the scene (a drop target beneath the puzzle's panel) do not.
bool Holds(const stage::GameObject* go) {
    return go && (go->GetComponent<PuzzleItem>() || go->GetComponent<PuzzleStartArea>() ||
                  go->GetComponent<TrashCan>());
}
}  // namespace

// The piece turns firm with its first contact; further contacts only lengthen the list, since
// ChangeDisplay is called just on a change of state.
void PuzzleItem::OnTriggerEnter2D(stage::Collider2D* other) {
    if (!other || deleting_ || !Holds(other->GetGameObject())) return;
    AddOnce(collisionGOs, other->GetGameObject());
    if (!collisionGOs.empty() && !isFirm) ChangeDisplay(true);
}

// A piece touching the base and a neighbour stays firm when the neighbour leaves, because one
// entry remains; it turns loose when the last one goes.
void PuzzleItem::OnTriggerExit2D(stage::Collider2D* other) {
    if (!other || deleting_) return;
    RemoveFrom(collisionGOs, other->GetGameObject());
    if (collisionGOs.empty() && isFirm) ChangeDisplay(false);
}

// Only the list is emptied; isFirm and the alpha keep their values.
void PuzzleItem::OnDisable() {
    // An inactive piece hears no exits: what it touched is found again when it comes back.
    collisionGOs.clear();
}

// Unlike a piece, the base lists whatever overlaps it, without the Holds filter.
void PuzzleStartArea::OnTriggerEnter2D(stage::Collider2D* other) {
    if (other) AddOnce(collisionGOs, other->GetGameObject());
}

void PuzzleStartArea::OnTriggerExit2D(stage::Collider2D* other) {
    if (other) RemoveFrom(collisionGOs, other->GetGameObject());
}

}  // namespace wl
