#pragma once
// Lv6ShuiGuoGameCtrl ("shui guo": fruit): the fruit plate, a building puzzle on a panel of
// its own. Play shows the panel and starts the puzzle (the PuzzleCtrl among its children);
// the puzzle's next button reports Finish: the panel hides and ShuiGuoGameOver reaches the
// manager, which sets the plate down in the room. Each acts once.
#include "game/common/once.h"
#include "stage/core/component.h"
#include "stage/core/type_registry.h"

namespace wl {

class Lv6ShuiGuoGameCtrl : public stage::Component {
    STAGE_COMPONENT(Lv6ShuiGuoGameCtrl, stage::Component)
public:
    void Play();
    void Finish();

private:
    Once played_, finished_;
};

}  // namespace wl
