#pragma once
// Pointer relays: components that other components add to an object to hear its taps.
#include "stage/core/event_list.h"
#include "stage/input/pointer_events.h"

namespace wl {

class PointerDown : public stage::Component, public stage::PointerDownHandler {
    STAGE_COMPONENT(PointerDown, stage::Component)
public:
    stage::EventList trigger;
    void OnPointerDown(stage::PointerEventData& e) override;
};

class PointerEnter : public stage::Component, public stage::PointerEnterHandler {
    STAGE_COMPONENT(PointerEnter, stage::Component)
public:
    stage::EventList trigger;
    void OnPointerEnter(stage::PointerEventData& e) override;
};

}  // namespace wl
