#pragma once
// The scroll (Lv3JuanZhouGameCtrl): the headmaster's scroll opened over the stage, its close
// button shown a moment later (ShowCloseBtn); a press on it closes the scroll, and the
// manager hears JuanZhouGameOver 1.5 s later.
#include "stage/core/transform.h"

namespace wl {

class ViewItemDisplay;

class Lv3JuanZhouGameCtrl : public stage::Component {
    STAGE_COMPONENT(Lv3JuanZhouGameCtrl, stage::Component)
public:
    static constexpr float kCloseBtnDelay = 2;

    stage::Ref<ViewItemDisplay> closeBtn;

    void Play();
    void ShowCloseBtn();
    void Finish();
    // Deferred by name.
    void FinishInvoke();
    int FinishCount() const { return finishCount_; }

protected:
    void Start() override;

private:
    bool played_ = false;
    bool closable_ = false;
    int finishCount_ = 0;
};

}  // namespace wl
