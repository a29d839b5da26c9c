#pragma once
// FengHeGameCtrl ("feng he": stitching; shangKou: the wound): the stitching panel.
//
// The stitching panel: a close-up of the wound where the needle (a hand game watched by
// itemDrag2Trigger) sews one stitch at a time. Each change of the needle's completion
// hides the wound's stages; Finish closes the panel, shows the stitches on the cat and
// reports to the chapter manager.
//   {"type": "FengHeGameCtrl", "catCtrl": "Canvas/Cat", "itemDrag2Trigger": "Canvas/Sew",
//    "shangKouDisplay": {"displayArray": ["Canvas/Sew/Wound/Open"]}}
#include "game/common/once.h"
#include "game/presentation/item_display_in_order.h"
#include "stage/core/component.h"

namespace wl {

class CatCtrl;
class ItemDrag2Trigger;

class FengHeGameCtrl : public stage::Component {
    STAGE_COMPONENT(FengHeGameCtrl, stage::Component)
public:
    stage::Ref<CatCtrl> catCtrl;
    stage::Ref<ItemDrag2Trigger> itemDrag2Trigger;
    ItemDisplayInOrder shangKouDisplay;

    void Play();
    void Finish();

protected:
    void Start() override;

private:
    Once finished_;
};

}  // namespace wl
