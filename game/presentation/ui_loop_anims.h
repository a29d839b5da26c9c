#pragma once
// Looping decorations: pulse (UIScaleAnim), float (UIMoveAnim), hop (UIJumpAnim) and blink
// (UIFadeAnim). Each loop is a chain of tweens, each completion starting the next with a
// fresh random duration where the component has a range. Loops run until their object
// goes or they are stopped; disabling does not stop them. A restarted loop begins from
// where the object stands then, and a tween killed to restart never chains on.
//
//   {"type": "UIScaleAnim", "scaleMin": [0.95, 0.95, 1], "scaleMax": [1.05, 1.05, 1],
//    "durationMin": 0.8, "durationMax": 1.2, "ease": "InOutSine"}
//   {"type": "UIMoveAnim", "OffsetY": 25, "timeMin": 3, "timeMax": 5}
#include <string>

#include "stage/core/resources.h"
#include "stage/core/transform.h"
#include "stage/core/type_registry.h"
#include "stage/tween/easing.h"
#include "stage/tween/tween.h"

namespace wl {

// Base of the animations that start by themselves: on start Init(), then Play() when
// `autoStart`.
class UIAnimBase : public stage::Component {
    STAGE_COMPONENT(UIAnimBase, stage::Component)
public:
    bool autoStart = true;
    virtual void Init() {}
    virtual void Play() {}

protected:
    void Start() override;
    // Bumped whenever a loop is restarted or stopped: callbacks of older tweens see a
    // different number and do not chain on.
    unsigned loop_ = 0;
};

// Pulses between `scaleMin` and `scaleMax`.
class UIScaleAnim : public UIAnimBase {
    STAGE_COMPONENT(UIScaleAnim, UIAnimBase)
public:
    stage::Vec3 scaleMin{0.9f, 0.9f, 0.9f};
    stage::Vec3 scaleMax{1.1f, 1.1f, 1.1f};
    float durationMin = 1;
    float durationMax = 1;
    stage::Ease ease = stage::Ease::Linear;
    // Not read.
    bool StopWhenTouch = false;

    void Play() override { ToMax(); }
    void ToMax();
    void ToMin();
    // Ends the pulse, easing back to scale 1.
    void Stop();

private:
    void ScaleTo(stage::Vec3 scale, bool toMax);
    stage::Tween tweener;
};

// Floats up and down by `OffsetY` (and sideways by `OffsetX`) around where it stands.
class UIMoveAnim : public stage::Component {
    STAGE_COMPONENT(UIMoveAnim, stage::Component)
public:
    float OffsetY = 25;
    float startY = 0, endY = 0;
    float OffsetX = 0;
    float startX = 0, endX = 0;
    float timeMin = 3;
    float timeMax = 5;
    bool StartTop = true;
    bool StartLeft = true;
    // Turn to face the direction of travel of the sideways float.
    bool turnChangeAngle = false;

    void Play();
    void FlowTop();
    void FlowDown();
    void FlowLeft();
    void FlowRight();
    void Stop();

protected:
    void Start() override;

private:
    void Flow(bool vertical, float to, void (UIMoveAnim::*next)());
    // The last tween started, and the last vertical one (killed when the float restarts).
    stage::Tween tweener;
    stage::Tween vertical_;
    stage::Vec3 defAngle;
    unsigned loop_ = 0;
};

// Hops in place; with `isLoop` for ever, with an optional sound and particle per hop.
class UIJumpAnim : public UIAnimBase {
    STAGE_COMPONENT(UIJumpAnim, UIAnimBase)
public:
    float durationMin = 1;
    float durationMax = 1;
    float jumpPower = 15;
    bool isLoop = true;
    stage::TemplateRef startLiZiTemplate;
    stage::Ref<stage::Transform> liZiExportPos;
    std::string jumpSoundName;

    void Play() override;
    // One hop without sound, loop or particle.
    void PlayOneTime();
    void Stop();

private:
    stage::Tween Jump();
    void Landed();
    stage::Tween tweener;
};

// Blinks its canvas group between 0 and 1 (or fades out once without `isLoop`).
class UIFadeAnim : public stage::Component {
    STAGE_COMPONENT(UIFadeAnim, stage::Component)
public:
    float duration = 1;
    // Not read: the blink always starts.
    bool AutoStart = true;
    bool isLoop = true;

    void Fade();
    void Show();
    void Init() {}

protected:
    void Start() override { Fade(); }

private:
    void FadeTo(float alpha, void (UIFadeAnim::*next)());
    stage::Tween tweener;
    unsigned loop_ = 0;
};

}  // namespace wl
