#pragma once
// The pimple close-up and its towel.
//
// DouDouGameCtrl.Play opens the panel on the pimple; after 1 s the guide hand taps it and a
// tap on btn1 pops it ("痘痘破", "ouch"): the popped pimple springs up, the towel slides in
// and wipes it away (MaoJinAnim), slides back, and the panel closes and sends finMsg. A tap
// before the hint, or a second tap, pops it once.
//   {"type": "DouDouGameCtrl", "display1": "P/Pimple", "display2": "P/Popped", "btn1": "P/Tap",
//    "maoJin": "P/Towel", "maoJinStartPos": "P/TowelHome", "maoJinMovePos": "P/TowelOn"}
// MaoJinAnim.PlayAnim rubs `Image` between startPos and endPos twice ("shua").
#include "game/presentation/my_message.h"
#include "stage/core/math.h"
#include "stage/core/transform.h"

namespace wl {

class MaoJinAnim;

class DouDouGameCtrl : public stage::Component {
    STAGE_COMPONENT(DouDouGameCtrl, stage::Component)
public:
    stage::Ref<stage::Transform> display1;
    stage::Ref<stage::Transform> display2;
    stage::Ref<stage::GameObject> btn1;
    stage::Ref<MaoJinAnim> maoJin;
    stage::Ref<stage::Transform> maoJinStartPos;
    stage::Ref<stage::Transform> maoJinMovePos;
    MyMessage finMsg;

    void Play();
    void Step1();
    void Step2();
    void Step3();
    // Invoked by name as "MaoJinAnim": the towel wipes.
    void WipeTowel();
    void Finish();

    bool IsOpen() const { return open_; }
    int Plays() const { return plays_; }

protected:
    void Start() override;

private:
    void OnTap();
    bool open_ = false;
    bool tappable_ = false;
    int plays_ = 0;
};

class MaoJinAnim : public stage::Component {
    STAGE_COMPONENT(MaoJinAnim, stage::Component)
public:
    stage::Ref<stage::Transform> Image;
    stage::Vec3 startPos;
    stage::Vec3 endPos;

    void PlayAnim();
    void Reset();
    void Sound();
    void ToStart();
    void ToEnd();
};

}  // namespace wl
