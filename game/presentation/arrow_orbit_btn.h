#pragma once
// ArrowOrbitBtn: a gesture traced with one finger over a row of arrows, in order. The first
// arrow blinks while it waits; each arrow lights when the finger reaches it (the sound
// "箭头音效" on every second one); reaching the last sends finishMessage, fades the gesture out
// and destroys it. Lifting the finger before that darkens every arrow and starts again.
//
// One finger traces: the press that starts the gesture is followed; other fingers going
// down, up or over the arrows change nothing. Only the arrow due next lights (sliding back
// over an earlier one does not skip ahead).
#include <vector>

#include "game/presentation/my_message.h"
#include "stage/core/component.h"
#include "stage/core/type_registry.h"
#include "stage/input/pointer_events.h"

namespace wl {

class ArrowOrbitBtn;

// Put on each arrow by the gesture: hands presses and pointer entries on to it.
class ArrowOrbitArrow : public stage::Component,
                        public stage::PointerDownHandler,
                        public stage::PointerEnterHandler {
    STAGE_COMPONENT(ArrowOrbitArrow, stage::Component)
public:
    int index = 0;
    bool enterEnabled = false;
    bool downEnabled = false;
    stage::Ref<ArrowOrbitBtn> gesture;

    void OnPointerDown(stage::PointerEventData& e) override;
    void OnPointerEnter(stage::PointerEventData& e) override;
};

class ArrowOrbitBtn : public stage::Component {
    STAGE_COMPONENT(ArrowOrbitBtn, stage::Component)
public:
    static constexpr const char* kTemplate = "ArrowOrbitBtn";
    static constexpr const char* kRoundTemplate = "ArrowOrbitRoundBtn";

    stage::Ref<stage::Transform> btnParent;
    std::vector<stage::Ref<stage::GameObject>> btns;
    MyMessage finishMessage;
    int currentIndex = -1;
    bool isFlicker = true;

    static ArrowOrbitBtn* Create(stage::Vec3 position, stage::Transform* parent);
    static ArrowOrbitBtn* CreateRound(stage::Vec3 position, stage::Transform* parent);

    void Restart() { ActiveNext(); }
    void Cancel();
    void DisplaySelf();
    void ActiveNext();
    void SetEnable(int index, bool value);
    void Finish();
    void FlickerStart() { isFlicker = true; }
    void FlickerEnd() { isFlicker = false; }
    bool Finished() const { return finished_; }

    // From the arrows: a press on one, a pointer over one.
    void ArrowPressed(int index, int pointerId);
    void ArrowEntered(int index, int pointerId);

protected:
    void Start() override;
    void Update() override;

private:
    void Press(int pointerId);
    int finger_ = -1;         // the pointer tracing the gesture; -1 none
    bool finished_ = false;
};

}  // namespace wl
