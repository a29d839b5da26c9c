#pragma once
// The arrival test of a dragged thing: a point query against 2D colliders at its check
// point. The owner embeds a MyTriggerCheck, calls InitWithGO() once with its own object,
// adds its listener to InTriggerEvent, and calls Check() every frame while the thing moves.
//
// A check runs only when the check point has moved more than DetectionErrorValue since the
// last one (the first compares with the world origin). Each hit that is a target fires
// InTriggerEvent, on every check that meets it, not only on entering; any other hit, or no
// hit, runs the out action, which fires OutTriggerEvent once per leaving. The record starts
// inside, so the first check that finds nothing fires OutTriggerEvent. Hits are walked in
// query order (topmost first), so the last hit decides the state.
//
// Scene data (a field of the owner):
//   "check": {"targetTriggers": ["Canvas/Face"], "checkPoint": "Canvas/Towel/Tip",
//             "castLayerMask": ["Targets"], "DetectionErrorValue": 0.2,
//             "OutTriggerEvent": [{"target": ..., "component": ..., "method": ...}]}
// With `targetTriggers` empty any object with a TriggerActivation is a target, and a
// non-empty `castLayerMask` limits the query.
#include <vector>

#include "game/interaction/trigger_activation.h"
#include "stage/core/event_list.h"
#include "stage/core/game_object.h"
#include "stage/core/transform.h"
#include "stage/physics2d/layer_mask.h"

namespace wl {

struct MyTriggerCheck {
    STAGE_RECORD(MyTriggerCheck)

    // Whether the last check ended on a target (internal).
    bool isInTrigger = true;
    // Accepted targets; empty: any object with a TriggerActivation.
    std::vector<stage::Ref<stage::GameObject>> targetTriggers;
    // Layers queried, only when `targetTriggers` is empty and the mask is not.
    stage::LayerMask castLayerMask;
    // The point tested; the owner's object when unset.
    stage::Ref<stage::Transform> checkPoint;
    // (check-point position, target) on every check that meets a target.
    TriggerEvent InTriggerEvent;
    // When a check finds no target after one that did.
    stage::EventList OutTriggerEvent;
    // Check-point position at the last check (internal).
    stage::Vec3 lastPos{0, 0, 0};
    // Minimum movement of the check point between two checks, world units.
    float DetectionErrorValue = 0.2f;

    // Once, with the owner's object: defaults the check point and gives every listed target
    // a TriggerActivation and a box collider (its rectangle's size when it has an image,
    // else 100 x 100; an existing collider is resized).
    void InitWithGO(stage::GameObject* parent);
    void Check();

    // The colliders' objects under `point`, in query order; `mask` is used when not empty.
    static std::vector<stage::Ref<stage::GameObject>> HitsAt(stage::Vec3 point,
                                                             stage::LayerMask mask);

private:
    bool IsTarget(const stage::GameObject* go) const;
    void In(stage::Vec3 p, stage::GameObject* go);
    void Out();
};

}  // namespace wl
