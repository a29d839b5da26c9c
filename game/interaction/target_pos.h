#pragma once
// Authoring markers. TargetPos marks a target position (and with Auto2Root lifts itself to
// be a direct child of the top object of its hierarchy when created); Mark marks a spot and
// does nothing at run time. The spheres they would draw in an authoring view are sized by
// `radius` and `alwaysDisplay`.
#include <string>

#include "stage/core/game_object.h"
#include "stage/core/transform.h"
#include "stage/core/type_registry.h"

namespace wl {

class TargetPos : public stage::Component {
    STAGE_COMPONENT(TargetPos, stage::Component)
public:
    bool Auto2Root = false;
    float radius = 0.2f;
    bool alwaysDisplay = false;

    // A new object "targetPos" with a TargetPos.
    static stage::GameObject* CreateTargetPosGO();
    // A new object `name` under `parent` at local (0, 0, 0) with a TargetPos.
    static stage::Transform* CreateNewTran(const std::string& name, stage::Transform* parent);

protected:
    void Awake() override;
};

class Mark : public stage::Component {
    STAGE_COMPONENT(Mark, stage::Component)
};

}  // namespace wl
