#pragma once
// Small effects around drop targets: pictures that swap when something arrives on the
// target (DisplayChangeWithTrigger), and items that pulse while they can be dragged onto
// their targets again and again (RepeatedlyDragItemToChange).
#include <vector>

#include "stage/core/resources.h"
#include "stage/core/transform.h"

namespace wl {

// Shows tranArray1 until the nearest TriggerActivation on its object or above fires, then
// tranArray2 instead (canvas-group alphas, at once). Without tranArray1 and with at least
// two children, child 0 is shown before and child 1 after.
class DisplayChangeWithTrigger : public stage::Component {
    STAGE_COMPONENT(DisplayChangeWithTrigger, stage::Component)
public:
    std::vector<stage::Ref<stage::Transform>> tranArray1;
    std::vector<stage::Ref<stage::Transform>> tranArray2;

    // What the drop target's hits call.
    void OnTrigger();

protected:
    void Start() override;
};

// Items (the children of DragItemParent) that may be dragged onto the targets under
// TargetParent again and again. Play() opens the targets (their colliders on, their canvas
// groups taking the pointer) and, with useAnim, makes the items pulse until AnimStop().
// ShowHint() shows the guide hand's drag from the first item to the first target still open;
// with guideWhenIdle, Play() shows it at once and again after every kHintIdle seconds
// without a press, until AnimStop() or no target is left open.
class RepeatedlyDragItemToChange : public stage::Component {
    STAGE_COMPONENT(RepeatedlyDragItemToChange, stage::Component)
public:
    static constexpr float kHintIdle = 5;

    stage::Ref<stage::Transform> DragItemParent;
    stage::Ref<stage::Transform> TargetParent;
    // Nothing reads it.
    stage::TemplateRef particleTemplate;
    bool useAnim = true;
    bool guideWhenIdle = false;
    // Where the hint points when no target is open (a tap there as a last resort).
    stage::Ref<stage::Transform> guidePos;

    void Play();
    void AnimStop();
    bool IsAnimPlaying() const { return isAnimPlaying; }
    // The first target whose collider is on (null when none).
    stage::Transform* FirstOpenTarget() const;
    void ShowHint();

protected:
    void Update() override;

private:
    void StartPulse();

    bool hinting_ = false;
    float idle_ = 0;

    bool isAnimPlaying = false;
};

}  // namespace wl
