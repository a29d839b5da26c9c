/*
 * Sends the message configured in scene data once, from Start, ignoring its result.
 */
#include "game/presentation/my_game_start.h"

namespace wl {

STAGE_REGISTER(MyGameStart) {
    t.Field("myMessage", &MyGameStart::myMessage);
}

void MyGameStart::Start() {
    myMessage.SendMessage();
}

}  // namespace wl
