#pragma once
// The wand trial (Lv3MagicWandGameCtrl): a close-up panel where the star dust is dragged
// onto each star of the wand (the panel's RepeatedlyDragItemToChange, its end reported to
// Finish); the manager then gives the heroine her wand.
#include "stage/core/transform.h"

namespace wl {

class Lv3MagicWandGameCtrl : public stage::Component {
    STAGE_COMPONENT(Lv3MagicWandGameCtrl, stage::Component)
public:
    void Play();
    // Once, however often the drag game reports.
    void Finish();
    int FinishCount() const { return finishCount_; }

private:
    int finishCount_ = 0;
};

}  // namespace wl
