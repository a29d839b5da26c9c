/*
 * Plays the snips as calls by name on a fixed timetable, each one dropping a piece and handing the
 * two blades to the shared TwoArmPinch helpers.
 */
#include "game/chapters/chapter2/scissors.h"

#include "game/common/my_play_sound.h"
#include "game/common/object_tools.h"
#include "game/presentation/two_arm_pinch.h"

namespace wl {

STAGE_REGISTER(JianDaoCtrl) {
    t.Field("item1", &JianDaoCtrl::item1)
        .Field("item2", &JianDaoCtrl::item2)
        .Field("pieceTemplate", &JianDaoCtrl::pieceTemplate)
        .Field("export", &JianDaoCtrl::export_);
    t.Method("AnimPlay", &JianDaoCtrl::AnimPlay)
        .Method("Anim1", &JianDaoCtrl::Anim1)
        .Method("AnimEnd", &JianDaoCtrl::AnimEnd);
}

void JianDaoCtrl::AnimPlay() {
    Anim1();
    // 0.5 s is one whole snip, kOpenTime 0.3 + kShutTime 0.2; if those change, these delays must
    // follow.
    Invoke("Anim1", 0.5f);
    Invoke("Anim1", 1.0f);
    Invoke("AnimEnd", 1.5f);
}

void JianDaoCtrl::Anim1() {
    MyPlaySound::Play("剪子");
    // Without a template or an export the blades still snip, only no piece falls.
    if (pieceTemplate && export_) {
        if (stage::GameObject* piece =
                ObjectTools::CreateEntity(pieceTemplate.Get(), export_.Get()))
            piece->SetActive(true);
    }
    TwoArmPinch::Snip(item1, item2, kOpenAngle, kOpenTime, kShutAngle, kShutTime);
}

void JianDaoCtrl::AnimEnd() {
    TwoArmPinch::Turn(item1.Get(), item2.Get(), 0, kShutTime);
}

}  // namespace wl
