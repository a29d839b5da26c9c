#pragma once
// The orthographic camera the scene is seen through. Optional: without one the view is
// centred at the origin with the default size.
#include "stage/core/component.h"
#include "stage/core/math.h"
#include "stage/core/type_registry.h"

namespace stage {

class Camera : public Component {
    STAGE_COMPONENT(Camera, Component)
public:
    static constexpr float kDefaultOrthographicSize = 5.4f;

    // Half the height of the view in world units.
    float orthographicSize = kDefaultOrthographicSize;
    // What the frame is cleared to.
    Color backgroundColor{0, 0, 0, 1};

    // The first enabled camera on an active object (the one enabled earliest); null if none.
    static Camera* Main();

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace stage
