#pragma once
// Destroys its object `time` seconds after it starts.
#include "stage/core/type_registry.h"

namespace wl {

class DestroyByTime : public stage::Component {
    STAGE_COMPONENT(DestroyByTime, stage::Component)
public:
    float time = 1.5f;
    void DestorySelf();

protected:
    void Start() override { Invoke("DestorySelf", time); }
};

}  // namespace wl
