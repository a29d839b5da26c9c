#pragma once
// The black-robe trial (Lv3HeiPaoGameCtrl): the heroine puts on the robe, then the rune
// circles are turned into place one at a time. Each circle starts turned by 135, 180 or
// 225 degrees; every tap turns it a further 45 degrees (taps closer than kClickGap count
// once); upright, its light comes on and the next circle takes the taps. The guide hand
// shows the circle to tap after 1 s (first circle) or 5 s (the others) without a tap since
// the circle came, and again every 5 s.
#include <vector>

#include "stage/core/transform.h"

namespace wl {

class Lv3PeopleCtrl;

class Lv3HeiPaoGameCtrl : public stage::Component {
    STAGE_COMPONENT(Lv3HeiPaoGameCtrl, stage::Component)
public:
    static constexpr float kClickGap = 0.3f;
    static constexpr float kTurn = 45;
    static constexpr float kTurnTime = 0.25f;
    static constexpr float kFirstGuideWait = 1;
    static constexpr float kGuideWait = 5;

    std::vector<stage::Ref<stage::Transform>> faZhens;
    std::vector<stage::Ref<stage::Transform>> faZhenLights;
    stage::Ref<Lv3PeopleCtrl> peopleCtrl;
    float lastGuideTime = 0;
    int index = 0;
    bool isPlaying = false;
    float lastClickTime = -1;

    void Play();
    void Finish();
    // Deferred by name.
    void StartCircles();
    void FinishInvoke();

    // The current circle's turn (taps on it go here).
    void Rotate();
    // Local z angle of circle i in [0, 360).
    float AngleOf(int i) const;
    int FinishCount() const { return finishCount_; }

protected:
    void Start() override;
    void Update() override;

private:
    void Activate(int i);
    void Next();

    float clock_ = 0;
    float shownAt_ = 0;  // when the current circle came
    bool played_ = false;
    int finishCount_ = 0;
};

}  // namespace wl
