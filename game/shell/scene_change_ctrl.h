#pragma once
// Buttons that change scenes.
#include "stage/core/type_registry.h"

namespace wl {

class SceneChangeCtrl : public stage::Component {
    STAGE_COMPONENT(SceneChangeCtrl, stage::Component)
public:
    void ToMap();
    void ToStart();
};

// Reloads the active scene when the button on its object is clicked.
class ReloadScene : public stage::Component {
    STAGE_COMPONENT(ReloadScene, stage::Component)
protected:
    void Start() override;
};

}  // namespace wl
