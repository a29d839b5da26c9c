#pragma once
// Steps that move their target: off (or back onto) the screen, and along an authored path.
#include "game/interaction/ui_interactive_item.h"
#include "game/presentation/direction.h"
#include "stage/core/event_list.h"
#include "stage/tween/tween.h"

namespace wl {

// Slides the target 1.5 screen widths (in world units) away in `direction` over 1 s ("chuxian"), or with
// `isOut` false jumps there and slides back to where it stood ("daojuchuxian"); then
// advances. Up moves down the world's y and Down moves up, as authored content expects.
// Played again while sliding, the old slide stops where it is and the new one starts.
class MoveOutScreen : public UIInteractiveItem {
    STAGE_COMPONENT(MoveOutScreen, UIInteractiveItem)
public:
    Direction direction = Direction::Right;
    bool isOut = true;
    void SetEnable(bool value) override;

    // The off-screen point for `p` (z dropped).
    static stage::Vec2 OffScreen(stage::Vec2 p, Direction direction);

private:
    stage::Tween slide_;
};

// Replays the target's PathAnimation and advances when the path ends or `duration` seconds
// after it started (the path's own duration when negative), whichever comes first: the
// step advances once per play.
class PathMove : public UIInteractiveItem {
    STAGE_COMPONENT(PathMove, UIInteractiveItem)
public:
    float duration = -1;
    void Init() override;
    void SetEnable(bool value) override;
    void NextStep() override;
};

}  // namespace wl
