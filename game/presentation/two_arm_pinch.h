#pragma once
// Two arms that turn about their pivots in opposite directions, as the legs of tweezers or
// the blades of scissors do: the first arm to -angle, the second to +angle (local z, over
// `time`). Angle 0 brings both back to rest. An arm that is null is left out.
//
//   TwoArmPinch::Turn(left, right, 5, 0.1f);                  // close a little
//   TwoArmPinch::Snip(left, right, 15, 0.3f, -5, 0.2f);       // open wide, then shut
#include "stage/core/object.h"
#include "stage/core/transform.h"
#include "stage/tween/tween.h"

namespace wl {

class TwoArmPinch {
public:
    struct Turns {
        stage::Tween first;
        stage::Tween second;
        void Kill() {
            first.Kill();
            second.Kill();
        }
    };

    // Both arms to their angles at once (the first's turn is made first).
    static Turns Turn(stage::Transform* first, stage::Transform* second, float angle, float time);
    // Turn to `angle` over `time`, then, once there, to `thenAngle` over `thenTime`. Nothing
    // happens unless both arms are there. The second turn follows the second arm's first:
    // with the second arm destroyed meanwhile the first stays at `angle`; with the first
    // destroyed the second still takes it.
    static void Snip(const stage::Ref<stage::Transform>& first,
                     const stage::Ref<stage::Transform>& second, float angle, float time,
                     float thenAngle, float thenTime);
};

}  // namespace wl
