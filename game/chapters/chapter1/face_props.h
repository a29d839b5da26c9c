#pragma once
// Small props of the face-care chapter.
//
// PaoPaoItem: foam that bubbles up while something scrubs (AnimPlay, sound "doudou"): its
// particle system when set, else its own ViewItemDisplay; AnimStop puts it away.
// XiMianNaiCtrl: a tool that plays its sound (SoundName) when used.
#include <string>

#include "stage/core/transform.h"

namespace stage {
class ParticleSystem;
}

namespace wl {

class PaoPaoItem : public stage::Component {
    STAGE_COMPONENT(PaoPaoItem, stage::Component)
public:
    stage::Ref<stage::ParticleSystem> particle;

    void AnimPlay();
    void AnimStop();
};

class XiMianNaiCtrl : public stage::Component {
    STAGE_COMPONENT(XiMianNaiCtrl, stage::Component)
public:
    std::string SoundName;
    void PlaySound();
};

}  // namespace wl
