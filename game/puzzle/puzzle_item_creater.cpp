/*
 * Turns presses on a palette button into puzzle pieces. OnPointerDown records the finger, after
 * which either DragCreate makes a loose piece and hands it to PuzzleCtrl with that finger, or
 * ClickCreate places a firm one. Both go through Create, which does the checks and the copying.
 * dragged_ keeps one press from doing both, and Update gives the scroll list back once the finger
 * is up.
 */
#include "game/puzzle/puzzle_item_creater.h"

#include "game/common/my_play_sound.h"
#include "game/interaction/drag_direction_check_btn.h"
#include "game/puzzle/operating_arm_ctrl.h"
#include "game/puzzle/puzzle_ctrl.h"
#include "stage/core/log.h"
#include "stage/core/transform.h"
#include "stage/tween/shortcuts.h"
#include "stage/ui/canvas_group.h"
#include "stage/ui/scroll_rect.h"

namespace wl {

STAGE_REGISTER(PuzzleItemCreater) {
    t.Field("puzzleItemTemplate", &PuzzleItemCreater::puzzleItemTemplate);
    t.Method("ClickCreate", &PuzzleItemCreater::ClickCreate);
}

void PuzzleItemCreater::Start() {
    auto* check = GetGameObject()->GetOrAddComponent<DragDirectionCheckBtn>();
    // A drag along the list scrolls it; one across it takes a piece out.
    auto* scroll = GetGameObject()->GetComponentInParent<stage::ScrollRect>();
    // With no list around the button both directions create. In a list that scrolls only
    // vertically, only the horizontal drag does; in one that scrolls both ways, neither.
    if (!scroll || !scroll->horizontal)
        check->AddHorizontalListener([this] { DragCreate(); }, this);
    if (!scroll || !scroll->vertical) check->AddVerticalListener([this] { DragCreate(); }, this);
}

// DragCreate switches the list off so that it does not scroll along with the piece; this polls for
// the release and switches it on again.
void PuzzleItemCreater::Update() {
    if (stoppedScroll_ && !finger_.Held()) {
        stoppedScroll_->SetEnabled(true);
        stoppedScroll_ = {};
    }
}

void PuzzleItemCreater::OnPointerDown(stage::PointerEventData& e) {
    if (finger_.Held()) return;  // one finger per button
    finger_.Take(e);
    dragged_ = false;
}

// The click must come from the finger recorded at the press, so a second finger tapping the button
// makes no piece.
void PuzzleItemCreater::OnPointerClick(stage::PointerEventData& e) {
    if (dragged_ || e.pointerId != finger_.PointerId()) return;
    ClickCreate();
}

// Returns null when no piece can be made. The controller, template and room checks come before the
// sound and the copy, so a refusal there is silent and leaves nothing behind.
PuzzleItem* PuzzleItemCreater::Create(bool firm) {
    PuzzleCtrl* ctrl = PuzzleCtrl::Instance();
    if (!ctrl || !ctrl->factoryArea) {
        stage::Log::Warning("PuzzleItemCreater: no PuzzleCtrl with a factoryArea");
        return nullptr;
    }
    stage::GameObject* tmpl = puzzleItemTemplate.Get();
    if (!tmpl) {
        stage::Log::Warning("PuzzleItemCreater: no puzzleItemTemplate on " +
                            GetGameObject()->Path());
        return nullptr;
    }
    if (!ctrl->RoomForPiece()) return nullptr;
    MyPlaySound::Play("小升级");
    stage::GameObject* go = stage::Instantiate(tmpl, ctrl->factoryArea.Get());
    // The template may be an inactive object of the scene, whose copy would be inactive too.
    go->SetActive(true);
    auto* item = go->GetComponent<PuzzleItem>();
    if (!item) {
        stage::Log::Warning("PuzzleItemCreater: " + puzzleItemTemplate.path + " has no PuzzleItem");
        stage::DestroyImmediate(go);
        return nullptr;
    }
    if (!item->key.empty()) go->SetName(item->key);
    // The piece starts where the button is on screen, although its parent is the work area.
    go->GetTransform()->SetPosition(GetTransform()->Position());
    go->GetTransform()->SetLocalScale({1, 1, 1});
    item->ChangeDisplay(firm);
    return item;
}

void PuzzleItemCreater::DragCreate() {
    PuzzleCtrl* ctrl = PuzzleCtrl::Instance();
    // While the handle is busy with another piece, the drag makes nothing.
    if (!ctrl || !ctrl->operatingArmCtrl || ctrl->operatingArmCtrl->Busy()) return;
    stage::PressHold finger;
    if (auto* check = GetGameObject()->GetComponent<DragDirectionCheckBtn>())
        finger = check->Finger();
    if (!finger.Held()) return;
    PuzzleItem* item = Create(false);
    if (!item) return;
    // Set only once a piece exists; the next press clears it.
    dragged_ = true;
    ctrl->OperateStart(item, finger);
    if (auto* scroll = GetGameObject()->GetComponentInParent<stage::ScrollRect>()) {
        scroll->SetEnabled(false);
        stoppedScroll_ = stage::Ref<stage::ScrollRect>(scroll);
    }
}

void PuzzleItemCreater::ClickCreate() {
    PuzzleItem* item = Create(true);
    if (!item) return;
    stage::GameObject* go = item->GetGameObject();
    auto* group = go->GetOrAddComponent<stage::CanvasGroup>();
    // The piece takes no presses while it glides, so it cannot be picked up halfway. The
    // completion callback restores this through a Ref, as the piece may be gone by then.
    group->blocksRaycasts = false;
    stage::Ref<stage::CanvasGroup> g(group);
    stage::Tweens::LocalMove(go->GetTransform(), {0, 0, 0}, kPlaceSeconds)
        .OnComplete(
            [g] {
                // The check waits for the landing instead of running at the tap.
                if (PuzzleCtrl* ctrl = PuzzleCtrl::Instance()) ctrl->FinishCheck();
                if (g) g->blocksRaycasts = true;
            },
            go);
}

}  // namespace wl
