#pragma once
// Drives the presentation showcase scene: the panel appears in its groups, the guide hand
// taps the button, a press on the button bursts success particles and the hand then glides
// the way a drag would go. Every step waits for the player, as a tutorial does.
#include "game/presentation/view_display.h"
#include "stage/core/transform.h"
#include "stage/ui/button.h"

namespace demo {

class PresentationShowcase : public stage::Component {
    STAGE_COMPONENT(PresentationShowcase, stage::Component)
public:
    stage::Ref<wl::ViewDisplay> panel;
    stage::Ref<stage::Button> button;
    stage::Ref<stage::Transform> glideFrom;
    stage::Ref<stage::Transform> glideTo;
    // Seconds between the panel's show and the first hint.
    float hintDelay = 1.5f;

    void ShowHint();
    void OnButton();
    void ShowGlide();

protected:
    void Start() override;

private:
    int presses_ = 0;
};

}  // namespace demo
