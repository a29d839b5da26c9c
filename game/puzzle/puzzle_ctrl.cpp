/*
 * Owns the course of the building puzzle, from picking up a piece to the finish message.
 * OperateStart hands a piece to the operating arm and hides the original, kept in pickUpGO;
 * OperateEnd brings it back with the copy's placement, deletes loose pieces and checks whether
 * enough are left to show the next button. Pressing that button saves the composition and sends
 * finishMessage after a delay. Pieces is the common view of the work area that counting,
 * connecting and deleting build on.
 */
#include "game/puzzle/puzzle_ctrl.h"

#include <algorithm>
#include <set>

#include "game/common/my_delay_invoke.h"
#include "game/common/my_play_sound.h"
#include "game/presentation/view_item_display.h"
#include "game/puzzle/operating_arm_ctrl.h"
#include "stage/core/engine.h"
#include "stage/core/log.h"
#include "stage/core/settings_store.h"
#include "stage/core/transform.h"
#include "stage/physics2d/collider2d.h"
#include "stage/ui/button.h"

namespace wl {

STAGE_REGISTER(PuzzleCtrl) {
    t.Field("puzzleStartArea", &PuzzleCtrl::puzzleStartArea)
        .Field("operatingArmCtrl", &PuzzleCtrl::operatingArmCtrl)
        .Field("factoryArea", &PuzzleCtrl::factoryArea)
        .Field("nextBtn", &PuzzleCtrl::nextBtn)
        .Field("classBtn", &PuzzleCtrl::classBtn)
        .Field("finishMessage", &PuzzleCtrl::finishMessage)
        .Field("AutoLoad", &PuzzleCtrl::AutoLoad)
        .Field("PuzzleItemEditor", &PuzzleCtrl::PuzzleItemEditor)
        .Field("enoughtCount", &PuzzleCtrl::enoughtCount)
        .Field("saveKey", &PuzzleCtrl::saveKey);
    t.Method("Play", &PuzzleCtrl::Play)
        .Method("CheckAllItem", &PuzzleCtrl::CheckAllItem)
        .Method("DestoryItem", &PuzzleCtrl::DestoryItem)
        .Method("DestoryPickUpItem", &PuzzleCtrl::DestoryPickUpItem)
        .Method("OperateEnd", &PuzzleCtrl::OperateEnd)
        .Method("FinishCheck", &PuzzleCtrl::FinishCheck)
        .Method("Save", &PuzzleCtrl::Save)
        .Method("Load", &PuzzleCtrl::Load)
        .Method("FinishEvent", &PuzzleCtrl::FinishEvent);
}

namespace {

stage::Ref<PuzzleCtrl>& InstanceRef() {
    static stage::Ref<PuzzleCtrl> instance;
    return instance;
}

// The object is activated before its display is used, and hiding leaves it active: only its
// display goes out.
void ShowDisplay(stage::GameObject* go, bool show) {
    if (!go) return;
    go->SetActive(true);
    auto* display = go->GetOrAddComponent<ViewItemDisplay>();
    if (show)
        display->Show();
    else
        display->Hide();
}

}  // namespace

PuzzleCtrl* PuzzleCtrl::Instance() {
    return InstanceRef().Get();
}

void PuzzleCtrl::Awake() {
    // The instance that awakes last takes over.
    InstanceRef() = stage::Ref<PuzzleCtrl>(this);
    if (!puzzleStartArea)
        puzzleStartArea = GetGameObject()->GetComponentInChildren<PuzzleStartArea>(true);
    if (nextBtn)
        nextBtn->GetOrAddComponent<stage::Button>()->onClick.AddListener([this] { NextClick(); },
                                                                         this);
}

void PuzzleCtrl::Start() {
    if (AutoLoad) Load();
}

void PuzzleCtrl::OnDestroy() {
    // Clears the reference only if it still points here, so a newer instance that has already
    // taken over stays reachable.
    if (InstanceRef().Get() == this) InstanceRef() = {};
}

void PuzzleCtrl::Play() {
    ShowDisplay(classBtn.Get(), true);
}

// Lists the pieces lying in the work area, leaving out the arm's working copy (isActive) and
// pieces being deleted. An area that is missing or inactive adds nothing.
std::vector<PuzzleItem*> PuzzleCtrl::Pieces() const {
    std::vector<PuzzleItem*> out;
    std::set<PuzzleItem*> seen;
    auto collect = [&](const stage::GameObject* root) {
        if (!root || !root->ActiveInHierarchy()) return;
        // The areas may lie inside one another, so the set keeps a piece found twice from being
        // listed twice.
        for (PuzzleItem* p : root->GetComponentsInChildren<PuzzleItem>())
            if (!p->isActive && !p->IsDeleting() && seen.insert(p).second) out.push_back(p);
    };
    collect(GetGameObject());
    if (puzzleStartArea) collect(puzzleStartArea->GetGameObject());
    collect(factoryArea.Get());
    return out;
}

bool PuzzleCtrl::RoomForPiece() const {
    // The picked-up original is hidden and so not in the list, hence the extra one: with kPieces -
    // 1 others lying there, the limit is reached.
    if (Pieces().size() + (pickUpGO ? 1 : 0) < puzzle_limits::kPieces) return true;
    stage::Log::Warning("Puzzle: the work area holds " + std::to_string(puzzle_limits::kPieces) +
                        " pieces, no more are made");
    return false;
}

// Finds the pieces that hang together with the start area, directly or through other pieces, and
// tells each piece whether it does.
void PuzzleCtrl::CheckAllItem() {
    std::vector<PuzzleItem*> pieces = Pieces();
    std::set<const stage::GameObject*> connected;
    auto touches = [](const std::vector<stage::Ref<stage::GameObject>>& list,
                      const stage::GameObject* go) {
        return std::any_of(list.begin(), list.end(), [go](const auto& r) { return r.Get() == go; });
    };
    // A contact noted on either side is enough to start from. Without a start area nothing is
    // connected, and every piece is shown as such.
    for (PuzzleItem* p : pieces)
        if (puzzleStartArea && (touches(puzzleStartArea->collisionGOs, p->GetGameObject()) ||
                                touches(p->collisionGOs, puzzleStartArea->GetGameObject())))
            connected.insert(p->GetGameObject());
    // Repeats until a pass adds nothing. If A touches the start area, B lists A and C lists B,
    // then in the order C, B, A the first pass adds B, the second adds C and the third ends the
    // loop. Pieces that touch only each other never get in.
    for (bool added = true; added;) {
        added = false;
        for (PuzzleItem* p : pieces) {
            if (connected.contains(p->GetGameObject())) continue;
            for (const auto& other : p->collisionGOs)
                if (connected.contains(other.Get())) {
                    connected.insert(p->GetGameObject());
                    added = true;
                    break;
                }
        }
    }
    for (PuzzleItem* p : pieces) p->ChangeDisplay(connected.contains(p->GetGameObject()));
}

void PuzzleCtrl::DestoryItem() {
    // Pieces returns a list of its own, so deleting does not disturb the walk.
    for (PuzzleItem* p : Pieces())
        if (!p->isFirm) p->DeleteSelf();
}

// Throws the edit away: original and copy both go, where OperateEnd would keep the original.
void PuzzleCtrl::DestoryPickUpItem() {
    if (pickUpGO) stage::Destroy(pickUpGO.Get());
    pickUpGO = {};
    // The handle lets go of its copy (which vanishes where it is when something deleted it).
    if (operatingArmCtrl)
        if (PuzzleItem* copy = operatingArmCtrl->PickDown(); copy && !copy->IsDeleting())
            stage::Destroy(copy->GetGameObject());
    DestoryItem();
}

void PuzzleCtrl::OperateStart(PuzzleItem* item, const stage::PressHold& finger) {
    if (!item || !operatingArmCtrl) {
        stage::Log::Warning(item ? "Puzzle: no operatingArmCtrl" : "item is null");
        return;
    }
    // A finger moving a piece keeps it: another finger's press changes nothing.
    if (operatingArmCtrl->Busy()) return;
    // The earlier piece is placed and its copy removed before the arm takes the next one.
    if (pickUpGO) OperateEnd();  // one piece at a time
    // Save looks only at the direct children of factoryArea, so a piece has to move there to be
    // stored.
    if (factoryArea && item->GetGameObject()->Parent() != factoryArea.Get())
        item->GetGameObject()->SetParent(factoryArea.Get());
    operatingArmCtrl->PickUp(item, finger);
    // Hidden only after the arm has copied it; from here on the copy stands in for it until
    // OperateEnd.
    item->GetGameObject()->SetActive(false);
    pickUpGO = stage::Ref<stage::GameObject>(item->GetGameObject());
}

// Both objects must still exist, so this runs before OperateEnd destroys the copy.
void PuzzleCtrl::TakePlacement(PuzzleItem* piece, PuzzleItem* copy) const {
    stage::Transform* to = piece->GetTransform();
    const stage::Transform* from = copy->GetTransform();
    to->SetPosition(from->Position());
    stage::Transform* parent = to->Parent();
    stage::Quat rotation = from->Rotation();
    // The copy hangs under another parent, so its world rotation is converted: a copy at 120
    // degrees under a piece's parent at 90 gives a local 30.
    if (parent) rotation = parent->Rotation().Inverse() * rotation;
    to->SetLocalRotation(rotation);
    to->SetLocalScale(from->LocalScale());
    // scaleValue goes along with the scale, because the next PickUp sets the slider from it.
    piece->scaleValue = copy->scaleValue;
    // The copy's firmness decides whether the DestoryItem call in OperateEnd keeps this piece.
    piece->ChangeDisplay(copy->isFirm);
}

// The order matters: the original is reactivated and takes its placement first, then the copy
// goes, then loose pieces, and only then are the rest counted. Without a piece or a copy there is
// no placement to take, but the later steps still run.
void PuzzleCtrl::OperateEnd() {
    stage::GameObject* go = pickUpGO.Get();
    pickUpGO = {};
    PuzzleItem* piece = go ? go->GetComponent<PuzzleItem>() : nullptr;
    if (go) go->SetActive(true);
    PuzzleItem* copy = operatingArmCtrl ? operatingArmCtrl->PickDown() : nullptr;
    if (copy && piece)
        TakePlacement(piece, copy);
    else
        stage::Log::Warning("item is null");
    if (copy) stage::DestroyImmediate(copy->GetGameObject());
    DestoryItem();
    FinishCheck();
    MyPlaySound::Play("chuxian");
}

void PuzzleCtrl::FinishCheck() {
    if (nextBtnIsShow) return;
    // The count has to exceed enoughtCount: with 3, the button appears at the fourth piece.
    if (int(Pieces().size()) <= enoughtCount) return;
    nextBtnIsShow = true;
    ShowDisplay(nextBtn.Get(), true);
}

// A second press while the button fades away finishes nothing twice.
void PuzzleCtrl::NextClick() {
    if (!nextPressed_.First()) return;
    ShowDisplay(nextBtn.Get(), false);
    ShowDisplay(classBtn.Get(), false);
    // Saved before the delay starts, so the composition is stored by the time finishMessage goes
    // out.
    Save();
    MyPlaySound::Play("笑声");
    MyDelayInvoke::Run(
        kFinishDelay, [this] { FinishEvent(); }, this);
}

void PuzzleCtrl::FinishEvent() {
    finishMessage.SendMessage();
}

// Stores the active pieces directly under factoryArea, up to the limit. A hidden original in the
// middle of an edit is left out, and with no pieces an empty composition replaces the stored one.
// An empty saveKey turns saving off.
void PuzzleCtrl::Save() {
    if (saveKey.empty()) return;
    if (!factoryArea) {
        stage::Log::Warning("Puzzle: no factoryArea, nothing saved");
        return;
    }
    std::vector<PuzzleItemData> pieces;
    for (stage::GameObject* child : factoryArea->Children()) {
        if (!child->ActiveSelf()) continue;
        auto* item = child->GetComponent<PuzzleItem>();
        if (!item || item->IsDeleting() || pieces.size() >= puzzle_limits::kPieces) continue;
        pieces.push_back(item->Data());
    }
    stage::Engine::Current().Store().SetString(saveKey, WritePuzzleComposition(pieces));
}

// Adds the stored pieces to whatever factoryArea already holds; nothing is cleared first.
void PuzzleCtrl::Load() {
    if (saveKey.empty()) return;
    if (!factoryArea) {
        stage::Log::Warning("Puzzle: no factoryArea, nothing loaded");
        return;
    }
    std::vector<PuzzleItemData> pieces;
    ReadPuzzleComposition(stage::Engine::Current().Store().GetString(saveKey), pieces, saveKey);
    for (const PuzzleItemData& data : pieces) {
        PuzzleItem* item = PuzzleItem::Load(data, factoryArea.Get());
        // With PuzzleItemEditor set the pieces stay editable. Otherwise they lose their PuzzleItem
        // and colliders and remain as mere objects, which Pieces does not count and Save does not
        // write.
        if (!item || PuzzleItemEditor) continue;
        // Fetched before the item is destroyed, as it cannot be reached through the item
        // afterwards.
        stage::GameObject* go = item->GetGameObject();
        stage::DestroyImmediate(item);
        for (auto* c : go->GetComponents<stage::Collider2D>()) stage::DestroyImmediate(c);
    }
}

}  // namespace wl
