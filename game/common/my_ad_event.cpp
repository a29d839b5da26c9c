/*
 * Each trigger overwrites the name in one shared record and broadcasts it; a run-state reset
 * restores a blank record.
 */
#include "game/common/my_ad_event.h"

#include "stage/core/engine.h"
#include "stage/core/run_state.h"

namespace wl {

MyADEvent MyADEvent::e;
STAGE_RUN_STATE_RESET(SharedADEvent) {
    MyADEvent::e = MyADEvent();
}

void MyADEvent::Trigger(const std::string& name) {
    e.EventName = name;
    stage::Engine::Current().Bus().Broadcast(e);
}

}  // namespace wl
