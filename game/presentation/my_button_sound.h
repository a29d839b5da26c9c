#pragma once
// Plays a sound on every click of the object's button and on every pointer-down of its
// PointerDown relay; hooked up 0.1 s after start.
#include <string>

#include "stage/core/type_registry.h"

namespace wl {

class MyButtonSound : public stage::Component {
    STAGE_COMPONENT(MyButtonSound, stage::Component)
public:
    std::string soundName = "click_btn";

    // Deferred from Start: adds the sound to the button and the pointer relay found now.
    void InitInvoke();

protected:
    void Start() override;
};

}  // namespace wl
