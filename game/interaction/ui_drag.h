#pragma once
// General drag components.
//
// UIDragFSM: dragged by the event system's drag events; the object sits under the finger
// and may test for drop targets (the first collider hit carrying a TriggerActivation is
// activated with `mainGO`) on each drag event, every frame, or where the drag ends. With
// `TopLayerWhenDrag` it is drawn on top (moved under the canvas) while dragged; with
// `ResetPosWhenDragEnd` it goes back to its rest position afterwards.
//   {"type": "UIDragFSM", "isTriggerWithDragEnd": true, "ResetPosWhenDragEnd": true,
//    "UseStartPos": true, "TopLayerWhenDrag": true}
// UIDragAbility: a press starts the drag, which lasts while that finger is down; the object
// draws above its canvas's siblings (sorting order 2) meanwhile.
#include "stage/core/transform.h"
#include "stage/input/pointer_events.h"
#include "stage/input/press_hold.h"
#include "stage/physics2d/layer_mask.h"

namespace stage {
class Canvas;
}

namespace wl {

class UIDragFSM : public stage::Component,
                  public stage::BeginDragHandler,
                  public stage::DragHandler,
                  public stage::EndDragHandler {
    STAGE_COMPONENT(UIDragFSM, stage::Component)
public:
    bool isDraging = false;
    bool isTriggerWithDraging = false;
    bool isTriggerWithDragEnd = false;
    bool isTriggerWithHover = false;
    stage::Ref<stage::Transform> Point;
    stage::Ref<stage::GameObject> mainGO;
    bool TopLayerWhenDrag = false;
    bool ResetPosWhenDragEnd = false;
    bool UseStartPos = false;
    bool followMouse = false;
    stage::LayerMask castLayerMask;

    // Following the finger whose press is the newest still down, until it is lifted.
    void FollowMouseStart();
    void FollowMouseEnd();
    void TriggerCheck();
    void TriggerCheck(stage::Vec3 position);

    void OnBeginDrag(stage::PointerEventData& e) override;
    void OnDrag(stage::PointerEventData& e) override;
    void OnEndDrag(stage::PointerEventData& e) override;

protected:
    void Start() override;
    void Update() override;

private:
    stage::Ref<stage::RectTransform> parentTran;
    stage::Ref<stage::Canvas> parentCanvas;
    int siblingIndex_ = 0;
    stage::Vec3 defaultPos{0, 0, 0};
    stage::PressHold finger_;
};

class UIDragAbility : public stage::Component {
    STAGE_COMPONENT(UIDragAbility, stage::Component)
public:
    static constexpr int kDragSortingOrder = 2;

    bool isEnable = true;

    bool isDraging() const { return m_isDraging; }
    void Touch();
    void SetEnable(bool value);

protected:
    void Start() override;
    void Update() override;

private:
    void StopDrag();

    bool m_isDraging = false;
    stage::Ref<stage::Canvas> canvas;
    stage::PressHold finger_;
};

}  // namespace wl
