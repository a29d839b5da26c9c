#pragma once
// The animated game title of the start scene: the title fills in from the left while a
// sparkle sweeps across it.
#include "stage/core/component.h"
#include "stage/core/transform.h"
#include "stage/core/type_registry.h"
#include "stage/ui/image.h"

namespace wl {

class TitleDisplay : public stage::Component {
    STAGE_COMPONENT(TitleDisplay, stage::Component)
public:
    // Revealed by its fill amount.
    stage::Ref<stage::Image> title;
    // Sweeps along x to movePos.
    stage::Ref<stage::Transform> effect;
    stage::Ref<stage::Transform> movePos;

    void Play();

protected:
    void Awake() override;
};

}  // namespace wl
