#pragma once
// Two small effects of the painting games: a thing that pops when touched (ClickBoom) and
// a thing that keeps turning towards a fresh random rotation (PL_RandomRotate).
#include <string>

#include "game/presentation/my_message.h"
#include "stage/core/math.h"
#include "stage/core/resources.h"

namespace wl {

// Pops on the first tap, or on a finger sliding onto it: shrinks to 0.1 in 0.5 s and
// vanishes, leaves a copy of effectTemplate where it stood, plays soundName and sends
// finMessage. Later touches do nothing.
class ClickBoom : public stage::Component {
    STAGE_COMPONENT(ClickBoom, stage::Component)
public:
    static constexpr float kShrinkScale = 0.1f;
    static constexpr float kShrinkTime = 0.5f;

    stage::TemplateRef effectTemplate;
    std::string soundName;
    MyMessage finMessage;

    // What the pointer relays call.
    void Boom();
    bool IsTriggered() const { return isTrigger; }

protected:
    void Start() override;

private:
    bool isTrigger = false;
};

// Turns towards a random rotation, picking a new one every rotateEverySecond seconds; each
// frame it moves the frame's duration (as a fraction) of the way there.
class PL_RandomRotate : public stage::Component {
    STAGE_COMPONENT(PL_RandomRotate, stage::Component)
public:
    float rotateEverySecond = 1;

    const stage::Quat& Target() const { return rotTarget; }

protected:
    void Start() override;
    void Update() override;

private:
    void PickTarget();

    stage::Quat rotTarget;
    float nextPick_ = 0;
};

}  // namespace wl
