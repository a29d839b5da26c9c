#pragma once
// A drop target that counts towards the StepFinish above it: when its item arrives (its
// TriggerActivation, added when missing, fires) it is finished, retires as a target and tells
// the StepFinish to check the group. Only the first arrival counts.
#include "stage/core/component.h"
#include "stage/core/event_list.h"
#include "stage/core/type_registry.h"

namespace wl {

class ItemFinish : public stage::Component {
    STAGE_COMPONENT(ItemFinish, stage::Component)
public:
    bool isFinish = false;
    stage::EventList TriggerEvent;

    // The arrival: finished, TriggerEvent, the target's TriggerActivation and collider go,
    // the nearest StepFinish above checks its group, and "Show" goes to the own object.
    void Finish();

protected:
    void Start() override;
};

}  // namespace wl
