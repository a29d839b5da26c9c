#pragma once
// Starts every sequence below an object: 0.1 s after its start ("InvokeStart"), Play() on
// each UIInteractiveManager found on targetParent and its active descendants (none on a
// missing or inactive parent).
//   {"type": "UIBtnAllPlay", "targetParent": "Canvas/Tools/HairBand"}
#include "stage/core/game_object.h"
#include "stage/core/type_registry.h"

namespace wl {

class UIBtnAllPlay : public stage::Component {
    STAGE_COMPONENT(UIBtnAllPlay, stage::Component)
public:
    static constexpr float kStartDelay = 0.1f;

    stage::Ref<stage::GameObject> targetParent;

    void InvokeStart();
    // How many sequences the last InvokeStart played.
    int Played() const { return played_; }

protected:
    void Start() override;

private:
    int played_ = 0;
};

}  // namespace wl
