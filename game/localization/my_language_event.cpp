/*
 * Sends a language event by writing its name into one shared record and broadcasting that on the
 * engine's bus.
 */
#include "game/localization/my_language_event.h"

#include "stage/core/engine.h"
#include "stage/core/run_state.h"

namespace wl {

MyLanguageEvent MyLanguageEvent::e;
STAGE_RUN_STATE_RESET(SharedLanguageEvent) {
    MyLanguageEvent::e = MyLanguageEvent();
}

void MyLanguageEvent::Trigger(const std::string& name) {
    e.EventName = name;
    stage::Engine::Current().Bus().Broadcast(e);
}

}  // namespace wl
