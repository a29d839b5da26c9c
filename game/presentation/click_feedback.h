#pragma once
// Feedback on a press: MyButtonClickAnim plays a sound, punches the scale up and back and
// bursts a small effect at the button, at most once every 0.5 s, and can lock the button for
// a while after each click; BtnClickEffect springs a target on each click of the button.
//
//   {"type": "MyButtonClickAnim"}                        "ok", scale 1.3, small-success stars
//   {"type": "MyButtonClickAnim", "useScale": false, "particleName": "", "disableTime": 1}
//   {"type": "BtnClickEffect", "target": "Canvas/Panel/Icon"}
//
// Both hook up after start: the button's clicks, or without a button the presses heard by a
// PointerDown relay (added when missing).
#include <limits>
#include <string>

#include "stage/core/transform.h"
#include "stage/core/type_registry.h"
#include "stage/tween/tween.h"

namespace wl {

class MyButtonClickAnim : public stage::Component {
    STAGE_COMPONENT(MyButtonClickAnim, stage::Component)
public:
    // Seconds after an accepted click in which further clicks give no feedback.
    static constexpr float kQuietTime = 0.5f;

    bool useScale = true;
    std::string clickSoundName = "ok";
    // "SmallSuccess": the small-success effect; another name: ParticleManager.Show by name;
    // empty: none.
    std::string particleName = "SmallSuccess";
    // Seconds the button stays locked after each click (0: never locked).
    float disableTime = 0;
    float lastClickTime = std::numeric_limits<float>::lowest();

    // Called 0.1 s after start: hooks BtnClick to the button or the pointer relay.
    void Init();
    void BtnClick();

protected:
    void Start() override;

private:
    bool hooked_ = false;
    stage::Tween punch_;
};

class BtnClickEffect : public stage::Component {
    STAGE_COMPONENT(BtnClickEffect, stage::Component)
public:
    // Springs on each click; the own transform when unset.
    stage::Ref<stage::Transform> target;

    void Click();

protected:
    void Start() override;
};

}  // namespace wl
