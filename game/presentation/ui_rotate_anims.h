#pragma once
// Turning decorations: a rock between two angles with random pauses (UILoopRotateAnim), a
// wobble every few seconds (UIPunchRotationAnim) and an endless spin (UIRotate).
//
//   {"type": "UILoopRotateAnim", "angleZMin": -10, "angleZMax": 10, "m_duration": 0.5}
//   {"type": "UIRotate", "offsetZ": 30, "m_duration": 0.1}   clockwise, 300 degrees a second
#include "stage/core/type_registry.h"
#include "stage/tween/tween.h"

namespace wl {

class UILoopRotateAnim : public stage::Component {
    STAGE_COMPONENT(UILoopRotateAnim, stage::Component)
public:
    float m_duration = 0.5f;
    float delayMin = 3;
    float delayMax = 5;
    float angleZMin = 0;
    float angleZMax = 0;
    bool AutoStart = true;

    void ToLeft();
    void ToRight();

protected:
    void Start() override;

private:
    void TurnTo(float angleZ, bool left);
    stage::Tween tweener;
    unsigned loop_ = 0;
};

class UIPunchRotationAnim : public stage::Component {
    STAGE_COMPONENT(UIPunchRotationAnim, stage::Component)
public:
    bool autoStart = true;

    // A wobble after `delay` seconds, then again every 3..5 s.
    void Punch(float delay);
    void Stop();

protected:
    void Start() override;

private:
    stage::Tween tweener;
    unsigned loop_ = 0;
};

class UIRotate : public stage::Component {
    STAGE_COMPONENT(UIRotate, stage::Component)
public:
    float m_duration = 0.1f;
    // Degrees turned clockwise per `m_duration` (negative: anticlockwise).
    float offsetZ = 30;
    bool AutoStart = true;

    void PlayAnim();
    void SetSpeedAndRestart(float offsetZ);
    void Stop();

protected:
    void Start() override;
};

}  // namespace wl
