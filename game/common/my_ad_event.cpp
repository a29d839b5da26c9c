#include "game/common/my_ad_event.h"

#include "stage/core/engine.h"

namespace wl {

MyADEvent MyADEvent::e;

void MyADEvent::Trigger(const std::string& name) {
    e.EventName = name;
    stage::Engine::Current().Bus().Broadcast(e);
}

}  // namespace wl
