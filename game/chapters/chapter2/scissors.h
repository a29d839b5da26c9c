#pragma once
// JianDaoCtrl ("jian dao": scissors): the scissors of the cat doctor chapter. AnimPlay snips
// three times in 1.5 s (the blades open to ∓15° and shut to ±5° each time), dropping a copy
// of pieceTemplate at `export` at each snip; then the blades close to rest. What they cut
// opens by itself (CutOpen, game/interaction/cut_open.h).
#include "stage/core/game_object.h"
#include "stage/core/transform.h"
#include "stage/core/type_registry.h"

namespace wl {

class JianDaoCtrl : public stage::Component {
    STAGE_COMPONENT(JianDaoCtrl, stage::Component)
public:
    static constexpr float kOpenAngle = 15;
    static constexpr float kOpenTime = 0.3f;
    static constexpr float kShutAngle = -5;
    static constexpr float kShutTime = 0.2f;

    stage::Ref<stage::Transform> item1;
    stage::Ref<stage::Transform> item2;
    stage::Ref<stage::GameObject> pieceTemplate;
    stage::Ref<stage::Transform> export_;

    void AnimPlay();
    void Anim1();
    void AnimEnd();
};

}  // namespace wl
