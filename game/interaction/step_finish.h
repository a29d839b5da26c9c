#pragma once
// The completion check of a group of drop targets: when every ItemFinish of its subtree has
// had its item arrive, it plays the cheer sound and sends its finish message.
#include <vector>

#include "game/presentation/my_message.h"
#include "stage/core/component.h"
#include "stage/core/type_registry.h"

namespace wl {

class ItemFinish;

class StepFinish : public stage::Component {
    STAGE_COMPONENT(StepFinish, stage::Component)
public:
    // Every ItemFinish of the subtree, collected once at start.
    std::vector<stage::Ref<ItemFinish>> items;
    MyMessage finishMessage;

    // Called by each ItemFinish of the subtree when its item has arrived.
    void FinishCheck();

protected:
    void Start() override;
};

}  // namespace wl
