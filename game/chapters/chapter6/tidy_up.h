#pragma once
// Lv6ZhengLiGameCtrl ("zheng li": tidying up): the room tidied by magic. Play fades the
// magic sign (fuHao) in, taking the pointer, and starts the wand's steps (mofabangUI);
// ZhengLiStart (the wand on the sign) moves them on and fades the sign away. Then, counted
// from that moment: at 1 s the pen flies from the floor to the desk (Pen), at 4 s the four
// books fly to their places on the shelf and the paper balls shrink away (Shu, ZhiTuan),
// at 7 s Finish: the success burst, the cheer and ZhengLiGameOver to the manager. Each
// acts once; a wand dropped twice casts once.
//   {"type": "Lv6ZhengLiGameCtrl", "fuHao": "...", "shu1": "...", "shuMovePos1": "...",
//    "pen": "...", "penPos0": "...", "penPos1": "...", "penPos2": "...",
//    "penLiZi": {"object": "...", "component": "ParticleSystem"}, "zhiTuan1": "...",
//    "finishLiZi": {...}, "mofabangUI": {"object": "...", "component": "UIInteractiveManager"}}
#include <array>

#include "game/common/once.h"
#include "stage/core/component.h"
#include "stage/core/transform.h"
#include "stage/render/particle_system.h"

namespace wl {

class UIInteractiveManager;

class Lv6ZhengLiGameCtrl : public stage::Component {
    STAGE_COMPONENT(Lv6ZhengLiGameCtrl, stage::Component)
public:
    static constexpr float kSignFade = 0.5f;
    static constexpr float kPenAt = 1;
    static constexpr float kBooksAt = 4;
    static constexpr float kFinishAt = 7;
    static constexpr float kFly = 1;          // each flight
    static constexpr float kPenSparkle = 2.2f;  // from the pen's first flight to its sparkle's end

    stage::Ref<stage::Transform> fuHao;
    stage::Ref<stage::Transform> shu1, shu2, shu3, shu4;
    stage::Ref<stage::Transform> shuMovePos1, shuMovePos2, shuMovePos3, shuMovePos4;
    stage::Ref<stage::Transform> pen;
    stage::Ref<stage::Transform> penPos0, penPos1, penPos2;
    stage::Ref<stage::ParticleSystem> penLiZi;
    stage::Ref<stage::Transform> zhiTuan1, zhiTuan2, zhiTuan3;
    stage::Ref<stage::Transform> zhiZhuWang;
    stage::Ref<stage::ParticleSystem> finishLiZi;
    stage::Ref<UIInteractiveManager> mofabangUI;

    void Play();
    void ZhengLiStart();
    void Finish();
    // Deferred calls by name.
    void Pen();
    void PenFly();
    void PenSparkleOff();
    void Shu();
    void ShuFly();
    void ZhiTuan();

    bool Started() const { return started_.Done(); }
    bool Finished() const { return finished_.Done(); }

private:
    std::array<stage::Transform*, 4> Books() const;
    std::array<stage::Transform*, 4> Places() const;

    Once played_, started_, finished_;
};

}  // namespace wl
