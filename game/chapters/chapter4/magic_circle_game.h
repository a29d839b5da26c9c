#pragma once
// Lv4FaZhenGame: chapter 4's magic-circle game ("fa zhen": magic circle), on an object with
// a ViewItemDisplay (the panel).
//
// Play shows the panel and a second later (PlayInvoke) opens its drag game: the wand is
// dragged onto the circle's stars one after the other, each lighting up, while the guide
// hand shows the next drag whenever the child waits (the drag game's own hint). Its
// end calls DragFinish (once): the glow fades in, and every `duration` seconds the circle
// turns faster (Step1 to Step3: speed1, speed2, speed3); Step4 clears the dark background
// and sends the shrinking circle onto the bear (faZhenMoveTarget), where it fades out in a
// sparkle; Finish hides the panel and tells the chapter's manager (FaZhenGameOver).
#include "game/common/once.h"
#include "stage/core/transform.h"

namespace wl {

class RepeatedlyDragItemToChange;

class Lv4FaZhenGame : public stage::Component {
    STAGE_COMPONENT(Lv4FaZhenGame, stage::Component)
public:
    stage::Ref<RepeatedlyDragItemToChange> repeatedlyDragItemToChange;
    stage::Ref<stage::Transform> faZhen;
    stage::Ref<stage::Transform> faZhenLight;
    stage::Ref<stage::Transform> faZhenMoveTarget;
    stage::Ref<stage::Transform> BlackBG;
    float speed1 = 10;
    float speed2 = 30;
    float speed3 = 70;
    float duration = 1.5f;

    static constexpr float kShowDelay = 1;
    static constexpr float kFlight = 1;
    static constexpr float kFade = 0.5f;
    static constexpr float kFlightScale = 0.1f;

    void Play();
    void DragFinish();
    // Deferred calls by name.
    void PlayInvoke();
    void Step1();
    void Step2();
    void Step3();
    void Step4();
    void Finish();

    // 0 while charging, then the stage reached (1 to 3 the speeds, 4 the flight, 5 done).
    int SpinStage() const { return stage_; }
    bool Arrived() const { return arrived_; }
    // The drag game is complete (DragFinish has run).
    bool Charged() const { return dragFinished_.Done(); }

private:
    void SetSpeed(float speed, int stage);

    Once played_, opened_, dragFinished_, finished_;
    bool arrived_ = false;
    int stage_ = 0;
};

}  // namespace wl
