#pragma once
// The loading screen's bar: follows the scene loader's progress, smoothly.
#include "stage/ui/image.h"
#include "stage/ui/text.h"

namespace wl {

class LoadingProgress : public stage::Component {
    STAGE_COMPONENT(LoadingProgress, stage::Component)
public:
    stage::Ref<stage::Image> fill;
    stage::Ref<stage::Text> label;
    // Fraction of the bar per second the display catches up with at most.
    float catchUpSpeed = 2.5f;

protected:
    void Start() override;
    void Update() override;

private:
    float shown_ = 0;
    std::string baseLabel_;
};

}  // namespace wl
