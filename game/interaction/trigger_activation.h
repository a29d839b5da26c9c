#pragma once
// Drop targets. An object that dragged things can arrive on carries a 2D box collider and a
// TriggerActivation; the arriving thing's owner calls Activation(), which tells OnTrigger's
// listeners what arrived and where. A one-time target retires on its first arrival: the
// component is disabled and its collider goes, so later point queries miss it.
//
// Scene data: {"type": "TriggerActivation", "oneTime": true,
//              "OnTrigger": [{"target": "Canvas/Face", "component": "FaceCtrl", "method": "Wash"}]}
// (authored calls get the arrival position as their argument when they take one).
#include "stage/core/event_list.h"
#include "stage/core/game_object.h"
#include "stage/core/math.h"
#include "stage/core/type_registry.h"

namespace wl {

// Listeners take (position of the check point, the arriving object).
using TriggerEvent = stage::EventListOf<stage::Vec3, stage::GameObject*>;

class TriggerActivation : public stage::Component {
    STAGE_COMPONENT(TriggerActivation, stage::Component)
public:
    // Accept one arrival only.
    bool oneTime = false;
    // Fired on each activation.
    TriggerEvent OnTrigger;

    void Activation(stage::GameObject* go);
    void Activation(stage::Vec3 pos, stage::GameObject* go);
    // Authoring: gives the object a TriggerActivation and a box collider of its sprite's
    // pixel size (100 x 100 without a sprite).
    void EditorInit();
};

}  // namespace wl
