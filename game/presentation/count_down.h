#pragma once
// A countdown that shows its items one per second ("3", "2", "1", ...) with a beep each,
// then sends its finish message and event one second after the last item.
#include "game/presentation/item_display_in_order.h"
#include "game/presentation/my_message.h"
#include "stage/core/component.h"
#include "stage/core/event_list.h"

namespace wl {

class CountDown : public stage::Component {
    STAGE_COMPONENT(CountDown, stage::Component)
public:
    ItemDisplayInOrder itemDisplayInOrder;
    MyMessage finishMessage;
    stage::EventList finishEvent;

    void Play();
    // Invoked by name, one per second after Play.
    void ShowNext();
    void Finish();

protected:
    void Start() override;
};

}  // namespace wl
