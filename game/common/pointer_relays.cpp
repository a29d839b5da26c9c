/*
 * Components that log a pointer callback and invoke their trigger list; listeners are not handed
 * the event data.
 */
#include "game/common/pointer_relays.h"

#include "stage/core/log.h"

namespace wl {

STAGE_REGISTER(PointerDown) {
    t.Field("trigger", &PointerDown::trigger);
}
STAGE_REGISTER(PointerEnter) {
    t.Field("trigger", &PointerEnter::trigger);
}

void PointerDown::OnPointerDown(stage::PointerEventData&) {
    stage::Log::Info("Pointer down");
    trigger.Invoke();
}

void PointerEnter::OnPointerEnter(stage::PointerEventData&) {
    stage::Log::Info("PointerEnter");
    trigger.Invoke();
}

}  // namespace wl
