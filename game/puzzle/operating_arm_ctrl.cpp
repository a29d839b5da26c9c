/*
 * Runs one edit at a time on a copy of a piece, from PickUp to PickDown. While the finger is down
 * Update carries the grip along; once it lifts, the slider and dial fade in and act on the copy or
 * on its parent content. isActive spans the whole edit and isDraging one drag within it. The edit
 * normally ends through PuzzleCtrl::OperateEnd, which calls PickDown and moves the copy's
 * placement to the original piece.
 */
#include "game/puzzle/operating_arm_ctrl.h"

#include "game/common/my_play_sound.h"
#include "game/common/pointer_relays.h"
#include "game/interaction/pointer_input.h"
#include "game/interaction/touch_readers.h"
#include "game/presentation/ui_effects.h"
#include "game/presentation/view_item_display.h"
#include "game/puzzle/puzzle_ctrl.h"
#include "stage/core/log.h"
#include "stage/core/transform.h"
#include "stage/tween/shortcuts.h"
#include "stage/ui/button.h"
#include "stage/ui/canvas_group.h"
#include "stage/ui/slider.h"

namespace wl {

STAGE_REGISTER(OperatingArmCtrl) {
    t.Field("hand", &OperatingArmCtrl::hand)
        .Field("bg", &OperatingArmCtrl::bg)
        .Field("content", &OperatingArmCtrl::content)
        .Field("scaleSlider", &OperatingArmCtrl::scaleSlider)
        .Field("scaleAddBtn", &OperatingArmCtrl::scaleAddBtn)
        .Field("scaleReduceBtn", &OperatingArmCtrl::scaleReduceBtn)
        .Field("rotateBtn", &OperatingArmCtrl::rotateBtn)
        .Field("rotateRightBtn", &OperatingArmCtrl::rotateRightBtn)
        .Field("rotateLeftBtn", &OperatingArmCtrl::rotateLeftBtn)
        .Field("centerPos", &OperatingArmCtrl::centerPos);
    t.Method("ViewHide", &OperatingArmCtrl::ViewHide)
        .Method("ClickBG", &OperatingArmCtrl::ClickBG)
        .Method("MoveToCenter", &OperatingArmCtrl::MoveToCenter)
        .Method("ScaleAdd", &OperatingArmCtrl::ScaleAdd)
        .Method("ScaleReduce", &OperatingArmCtrl::ScaleReduce)
        .Method("RotateRight", &OperatingArmCtrl::RotateRight)
        .Method("RotateLeft", &OperatingArmCtrl::RotateLeft);
}

namespace {

stage::CanvasGroup* GroupOf(stage::Component* c) {
    return c ? c->GetGameObject()->GetOrAddComponent<stage::CanvasGroup>() : nullptr;
}

// The dial the knob turns on: the knob's parent, else the knob.
stage::Component* DialOf(RotateBtn* knob) {
    if (!knob) return nullptr;
    stage::Transform* parent = knob->GetTransform()->Parent();
    return parent ? static_cast<stage::Component*>(parent) : knob;
}

// Raycasts switch at once, whatever the duration: controls fading out stop taking presses
// immediately, and those fading in take them from the start. A missing group or a zero duration
// gives a dead handle.
stage::Tween FadeGroup(stage::CanvasGroup* g, float to, float seconds) {
    if (!g) return {};
    g->blocksRaycasts = to > 0;
    if (seconds <= 0) {
        g->alpha = to;
        return {};
    }
    // The group may be destroyed while the tween runs, so both callbacks go through a reference
    // they can test.
    stage::Ref<stage::CanvasGroup> ref(g);
    return stage::TweenFloat(
        g, [ref] { return ref ? ref->alpha : 0.0f; },
        [ref](float v) {
            if (ref) ref->alpha = v;
        },
        to, seconds);
}

}  // namespace

void OperatingArmCtrl::Awake() {
    if (hand)
        hand->GetOrAddComponent<PointerDown>()->trigger.AddListener(
            [this] {
                // The trigger passes no finger, so the newest press is taken; without one the grip
                // stays put.
                stage::PressHold finger;
                if (finger.TakeNewest()) ClickHand(finger);
            },
            this);
    if (bg) bg->GetOrAddComponent<PointerDown>()->trigger.AddListener([this] { ClickBG(); }, this);
    if (scaleSlider)
        scaleSlider->onValueChanged.AddListener(
            [this](float v) {
                // StepScale relies on this handler to pass the slider's new value on to the copy.
                if (dragItem) dragItem->ScaleChange(v);
            },
            this);
    if (rotateBtn)
        rotateBtn->onValueChanged.AddListener(
            [this](float v) {
                // The dial's value replaces the whole local turn, including any steps the turn
                // buttons added.
                if (content) content->GetTransform()->SetLocalEulerAngles({0, 0, v});
            },
            this);
    if (scaleAddBtn) scaleAddBtn->onClick.AddListener([this] { ScaleAdd(); }, this);
    if (scaleReduceBtn) scaleReduceBtn->onClick.AddListener([this] { ScaleReduce(); }, this);
    if (rotateRightBtn) rotateRightBtn->onClick.AddListener([this] { RotateRight(); }, this);
    if (rotateLeftBtn) rotateLeftBtn->onClick.AddListener([this] { RotateLeft(); }, this);
}

// The original piece is only read here; OperateStart hides it afterwards. Without an item, hand or
// content nothing changes.
void OperatingArmCtrl::PickUp(PuzzleItem* item, const stage::PressHold& finger) {
    if (!item || !content || !hand) {
        stage::Log::Warning(item ? "OperatingArmCtrl: no hand or content" : "item is null");
        return;
    }
    // Removes what an earlier edit left under content at once, so the new copy is alone there.
    for (stage::GameObject* child : content->Children()) stage::DestroyImmediate(child);
    GetGameObject()->SetActive(true);
    GetGameObject()->GetOrAddComponent<ViewItemDisplay>()->Show();

    stage::Transform* piece = item->GetTransform();
    // Grip on the piece, content at the grip's origin and copy at the content's origin: together
    // they put the copy exactly over the original.
    hand->GetTransform()->SetPosition(piece->Position());
    content->GetTransform()->SetLocalPosition({0, 0, 0});
    // The copy stands upright in the content, which takes the piece's turn (the dial's).
    stage::Quat turn = piece->Rotation();
    // Turns the world rotation into one relative to the content's parent: with the parent at 30
    // degrees and the piece at 90, content gets 60 and the copy shows 90 again.
    if (stage::Transform* hp = content->GetTransform()->Parent())
        turn = hp->Rotation().Inverse() * turn;
    content->GetTransform()->SetLocalRotation(turn);
    stage::GameObject* copyGo = stage::Instantiate(item->GetGameObject(), content.Get());
    copyGo->SetActive(true);
    copyGo->SetName(item->GetGameObject()->Name());
    stage::Transform* ct = copyGo->GetTransform();
    ct->SetLocalPosition({0, 0, 0});
    ct->SetLocalRotation({});
    // TakePlacement copies the local scale back the same way, so an edit without resizing leaves
    // the piece's scale unchanged.
    ct->SetLocalScale(piece->LocalScale());
    dragItem = stage::Ref<PuzzleItem>(copyGo->GetComponent<PuzzleItem>());
    if (dragItem) {
        // This flag keeps the copy out of PuzzleCtrl::Pieces, so it is neither counted nor deleted
        // as a loose piece. The contacts cloned from the original are dropped.
        dragItem->isActive = true;
        dragItem->collisionGOs.clear();
        dragItem->ChangeDisplay(item->isFirm);
    }

    isActive = true;
    StartDrag(finger);
    FadeControls(false, true);
    if (rotateBtn) rotateBtn->ResetPos();
    // Set without notifying, since the slider only has to show the copy's scale, not apply it
    // again.
    if (scaleSlider && dragItem) scaleSlider->SetValueWithoutNotify(dragItem->scaleValue);
}

// The copy still hangs under content when it is returned, and the caller has to destroy it. With
// dragItem cleared, later slider changes no longer reach it.
PuzzleItem* OperatingArmCtrl::PickDown() {
    ViewHide();
    isActive = false;
    EndDrag();
    PuzzleItem* copy = dragItem.Get();
    dragItem = {};
    return copy;
}

void OperatingArmCtrl::ViewHide() {
    GetGameObject()->GetOrAddComponent<ViewItemDisplay>()->Hide();
}

// PuzzleCtrl::OperateStart asks this too, before it lets another piece be picked up.
bool OperatingArmCtrl::Busy() const {
    return isActive && (isDraging || (rotateBtn && rotateBtn->Turning()));
}

void OperatingArmCtrl::ClickHand(const stage::PressHold& finger) {
    if (!isActive || Busy()) return;
    StartDrag(finger);
    FadeControls(false, false);
}

void OperatingArmCtrl::ClickBG() {
    if (!isActive || Busy()) return;
    // Ending through PuzzleCtrl brings the original piece back with the new placement; PickDown
    // alone would leave it hidden.
    if (PuzzleCtrl* ctrl = PuzzleCtrl::Instance()) ctrl->OperateEnd();
}

void OperatingArmCtrl::MoveToCenter() {
    if (!hand || !centerPos) return;
    stage::Tweens::Move(hand->GetTransform(), centerPos->GetTransform()->Position(), kCenterSeconds)
        .OnComplete(
            [this] {
                if (PuzzleCtrl* ctrl = PuzzleCtrl::Instance()) ctrl->OperateEnd();
                // OperateEnd normally clears both flags through PickDown; these lines cover the
                // case without a PuzzleCtrl instance.
                isActive = false;
                isDraging = false;
            },
            this);
}

// A finger already lifted starts no drag. Recording its position here keeps the grip from jumping
// in the first Update.
void OperatingArmCtrl::StartDrag(const stage::PressHold& finger) {
    finger_ = finger;
    isDraging = finger_.Held();
    lastMousePos = PointerInput::World(finger_.Position());
}

void OperatingArmCtrl::EndDrag() {
    if (!isDraging) return;
    isDraging = false;
    finger_.Drop();
}

void OperatingArmCtrl::Update() {
    if (!isActive || !isDraging || !hand) return;
    // The finger's last move counts, also in the frame it was lifted in.
    stage::Vec3 now = PointerInput::World(finger_.Position());
    stage::Transform* grip = hand->GetTransform();
    // Moving by the difference keeps the finger's offset to the grip: a finger going from x 2 to
    // 2.5 shifts the grip by 0.5, wherever it was held.
    grip->SetPosition(grip->Position() + (now - lastMousePos));
    lastMousePos = now;
    if (finger_.Held()) return;
    EndDrag();
    FadeControls(true, false);
    // A firm copy stays open for turning and resizing. A loose one ends the edit right away, and
    // OperateEnd then has loose pieces deleted.
    if (dragItem && !dragItem->isFirm)
        if (PuzzleCtrl* ctrl = PuzzleCtrl::Instance()) ctrl->OperateEnd();
}

// The running fades are killed first, or an old and a new one would write the same alpha in turn.
void OperatingArmCtrl::FadeControls(bool show, bool instant) {
    tweener1.Kill();
    tweener2.Kill();
    float to = show ? 1.0f : 0.0f, seconds = instant ? 0.0f : kFade;
    tweener1 = FadeGroup(GroupOf(scaleSlider.Get()), to, seconds);
    tweener2 = FadeGroup(GroupOf(DialOf(rotateBtn.Get())), to, seconds);
}

void OperatingArmCtrl::StepScale(float delta, stage::Button* button) {
    MyPlaySound::Play("doudou");
    if (button) MyUGUI::Spring(button->GetTransform(), 0.2f);
    if (!dragItem) return;
    // Going through the slider keeps its handle and the copy in step: from 1.0 one press asks for
    // 1.1, and the slider's handler applies it.
    if (scaleSlider)
        scaleSlider->SetValue(dragItem->scaleValue + delta);
    else
        dragItem->ScaleChange(dragItem->scaleValue + delta);
}

void OperatingArmCtrl::Turn(float degrees, stage::Button* button) {
    MyPlaySound::Play("doudou");
    if (button) MyUGUI::Spring(button->GetTransform(), 0.2f);
    if (!content) return;
    stage::Transform* t = content->GetTransform();
    stage::Vec3 e = t->LocalEulerAngles();
    // The step is added to the present angle, and the copy turns along as a child of content; the
    // dial itself is not moved.
    t->SetLocalEulerAngles({e.x, e.y, e.z + degrees});
}

void OperatingArmCtrl::ScaleAdd() {
    StepScale(kScaleStep, scaleAddBtn.Get());
}
void OperatingArmCtrl::ScaleReduce() {
    StepScale(-kScaleStep, scaleReduceBtn.Get());
}
void OperatingArmCtrl::RotateRight() {
    // Right subtracts and left adds the same step: from 90 degrees a right press gives 60 and a
    // left press returns to 90.
    Turn(-kTurnStep, rotateRightBtn.Get());
}
void OperatingArmCtrl::RotateLeft() {
    Turn(kTurnStep, rotateLeftBtn.Get());
}

}  // namespace wl
