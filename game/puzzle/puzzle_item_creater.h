#pragma once
// A palette button of the building puzzle (in the palette's scroll list, with a
// DragDirectionCheckBtn, added when missing): a drag across the list (along it, it scrolls;
// either way when there is no list) makes a loose working
// copy of `puzzleItemTemplate` under that finger, moved with the handle; a tap places a firm
// piece in the middle of the work area (0.5 s glide, then the finish check).
//   {"type": "PuzzleItemCreater", "puzzleItemTemplate": "Lv3/Apple"}
// The template is a resource path ("Lv3/<key>") or an object of the scene.
#include "stage/core/component.h"
#include "stage/core/resources.h"
#include "stage/input/pointer_events.h"
#include "stage/input/press_hold.h"

namespace stage {
class ScrollRect;
}

namespace wl {

class PuzzleItem;

class PuzzleItemCreater : public stage::Component,
                          public stage::PointerDownHandler,
                          public stage::PointerClickHandler {
    STAGE_COMPONENT(PuzzleItemCreater, stage::Component)
public:
    static constexpr float kPlaceSeconds = 0.5f;

    stage::TemplateRef puzzleItemTemplate;

    void OnPointerDown(stage::PointerEventData& e) override;
    void OnPointerClick(stage::PointerEventData& e) override;
    // The drag out of the list (the finger of the press on the button).
    void DragCreate();
    void ClickCreate();

protected:
    void Start() override;
    void Update() override;

private:
    PuzzleItem* Create(bool firm);

    bool dragged_ = false;  // this press made a piece: its click makes none
    stage::PressHold finger_;
    stage::Ref<stage::ScrollRect> stoppedScroll_;
};

}  // namespace wl
