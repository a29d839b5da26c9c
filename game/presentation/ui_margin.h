#pragma once
// Pushes a UI element away from a notch, once on start and only on a notch screen.
#include "game/presentation/direction.h"
#include "stage/core/component.h"
#include "stage/core/type_registry.h"

namespace wl {

class UIMargin : public stage::Component {
    STAGE_COMPONENT(UIMargin, stage::Component)
public:
    // The edge the element sits at: left and right move it inwards by 64, down moves it up
    // by 64, up moves it down by 25.
    Direction direction = Direction::Up;

    static bool IsBangScreen();

protected:
    void Start() override;
};

}  // namespace wl
