#pragma once
// Lv7ClickItem: a thing hidden in chapter 7's picture (it carries an ObjectInfo naming its
// kind). Its first press while the game runs is its only one: a thing the bar waits for
// makes its "doudou" and flies to its slot; any other shakes and plays the error sound.
// Presses before the game starts are ignored and do not use it up.
#include "game/common/once.h"
#include "stage/input/pointer_events.h"
#include "stage/render/particle_system.h"

namespace wl {

class Lv7ClickItem : public stage::Component, public stage::PointerDownHandler {
    STAGE_COMPONENT(Lv7ClickItem, stage::Component)
public:
    // Played on the press; the first child's particle system when not set.
    stage::Ref<stage::ParticleSystem> particle;

    void ParticleStop();
    bool Used() const { return pressed_.Done(); }
    void OnPointerDown(stage::PointerEventData& e) override;

private:
    stage::ParticleSystem* Particle() const;
    Once pressed_;
};

}  // namespace wl
