#pragma once
// A thing that fades itself in when it receives "AnimPlay": a plaster, a stitch or a dab of
// medicine appearing where a tool touched. Its object's canvas group (added when missing)
// goes to alpha 1 over fadeTime; it is usually authored at alpha 0.
//   {"type": "FadeInSelf"}                      (over 0.5 s)
//   {"type": "FadeInSelf", "fadeTime": 1}
// A tool that also does something of its own derives from it, overrides AnimPlay and calls
// FadeInSelf::AnimPlay where the fade belongs.
#include "stage/core/component.h"
#include "stage/core/type_registry.h"

namespace wl {

class FadeInSelf : public stage::Component {
    STAGE_COMPONENT(FadeInSelf, stage::Component)
public:
    float fadeTime = 0.5f;

    virtual void AnimPlay();
};

}  // namespace wl
