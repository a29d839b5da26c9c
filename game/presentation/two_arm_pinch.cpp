/*
 * Turns two arms in opposite directions about z, and chains two such turns into a snip.
 */
#include "game/presentation/two_arm_pinch.h"

#include "stage/tween/shortcuts.h"

namespace wl {

// With an angle of 20, `first` goes to -20 and `second` to 20. A null arm is skipped and its tween
// stays default.
TwoArmPinch::Turns TwoArmPinch::Turn(stage::Transform* first, stage::Transform* second, float angle,
                                     float time) {
    Turns turns;
    if (first) turns.first = stage::Tweens::LocalRotate(first, {0, 0, -angle}, time);
    if (second) turns.second = stage::Tweens::LocalRotate(second, {0, 0, angle}, time);
    return turns;
}

void TwoArmPinch::Snip(const stage::Ref<stage::Transform>& first,
                       const stage::Ref<stage::Transform>& second, float angle, float time,
                       float thenAngle, float thenTime) {
    if (!first || !second) return;
    // Both turns last equally long, so the second arm's end stands for both. An arm gone by then
    // is skipped by Turn.
    Turn(first.Get(), second.Get(), angle, time)
        .second.OnComplete([first, second, thenAngle, thenTime] {
            Turn(first.Get(), second.Get(), thenAngle, thenTime);
        });
}

}  // namespace wl
