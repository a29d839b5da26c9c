#pragma once
// Sends its message when the scene starts: it starts the scene's first component.
#include "game/presentation/my_message.h"
#include "stage/core/component.h"

namespace wl {

class MyGameStart : public stage::Component {
    STAGE_COMPONENT(MyGameStart, stage::Component)
public:
    MyMessage myMessage;

protected:
    void Start() override;
};

}  // namespace wl
