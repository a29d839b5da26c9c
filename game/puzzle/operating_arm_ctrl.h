#pragma once
// The handle of the building puzzle: it carries a working copy of the piece being edited
// under `content` (a child of the grip `hand`), moves it with the finger that pressed the
// piece or the grip, turns it (the dial `rotateBtn`, the turn buttons) and resizes it (the
// slider, the + and - buttons). A press on `bg` ends the edit. A second finger neither moves
// the copy nor ends its drag. Its object carries a ViewItemDisplay.
//   {"type": "OperatingArmCtrl", "hand": "Arm/Hand", "bg": "Arm/Bg",
//    "content": "Arm/Hand/Content", "scaleSlider": "Arm/Slider", "scaleAddBtn": "Arm/Plus",
//    "scaleReduceBtn": "Arm/Minus", "rotateBtn": "Arm/Dial/Knob",
//    "rotateRightBtn": "Arm/Right", "rotateLeftBtn": "Arm/Left", "centerPos": "Arm/Center"}
#include "game/puzzle/puzzle_item.h"
#include "stage/core/component.h"
#include "stage/input/press_hold.h"
#include "stage/tween/tween.h"

namespace stage {
class Slider;
class Button;
}  // namespace stage

namespace wl {

class RotateBtn;

class OperatingArmCtrl : public stage::Component {
    STAGE_COMPONENT(OperatingArmCtrl, stage::Component)
public:
    static constexpr float kFade = 0.2f;
    static constexpr float kScaleStep = 0.1f;
    static constexpr float kTurnStep = 30;
    static constexpr float kCenterSeconds = 0.5f;

    stage::Ref<stage::GameObject> hand;
    stage::Ref<stage::GameObject> bg;
    stage::Ref<stage::GameObject> content;
    stage::Ref<stage::Slider> scaleSlider;
    stage::Ref<stage::Button> scaleAddBtn;
    stage::Ref<stage::Button> scaleReduceBtn;
    stage::Ref<RotateBtn> rotateBtn;
    stage::Ref<stage::Button> rotateRightBtn;
    stage::Ref<stage::Button> rotateLeftBtn;
    stage::Ref<stage::GameObject> centerPos;
    stage::Vec3 lastMousePos{0, 0, 0};
    stage::Tween tweener1, tweener2;
    bool isActive = false;
    bool isDraging = false;
    stage::Ref<PuzzleItem> dragItem;

    // A working copy of `item` under the handle, dragged by `finger` while it is down.
    void PickUp(PuzzleItem* item, const stage::PressHold& finger);
    // Ends the edit: the handle hides; returns the working copy (null when there is none).
    PuzzleItem* PickDown();
    void ViewHide();
    // A press on the grip (while not dragging) drags it with that finger.
    void ClickHand(const stage::PressHold& finger);
    // A finger moves the copy or turns the dial: another finger's press changes nothing.
    bool Busy() const;
    void ClickBG();
    void MoveToCenter();
    void ScaleAdd();
    void ScaleReduce();
    void RotateRight();
    void RotateLeft();

protected:
    void Awake() override;
    void Update() override;

private:
    void StartDrag(const stage::PressHold& finger);
    void EndDrag();
    void FadeControls(bool show, bool instant);
    void Turn(float degrees, stage::Button* button);
    void StepScale(float delta, stage::Button* button);

    stage::PressHold finger_;
};

}  // namespace wl
