#pragma once
// ZhaYanCtrl ("zha yan": blink) and YanYaoShuiAnim ("yan yao shui": eye drops).
//
// The cat's eyes: blinking (ZhaYanCtrl) and the eye-drop bottle (YanYaoShuiAnim).
//
// ZhaYanCtrl closes the eyelid (a vertically filled image, origin at the top) by filling it
// over openingTime, opens it again closedTime later and, at the moment it is closed,
// schedules the next blink timeMin..timeMax seconds ahead; it blinks for as long as it
// lives.
//   {"type": "ZhaYanCtrl", "yanPi": "Canvas/Cat/Eyelid"}
// YanYaoShuiAnim.Play tips the bottle, lets two drops fall, tips it back, shows the eye's
// effect at 2.3 s and sends finMsg at 2.5 s.
#include "game/presentation/my_message.h"
#include "stage/core/transform.h"
#include "stage/tween/tween.h"
#include "stage/ui/image.h"

namespace wl {

class CatCtrl;

class ZhaYanCtrl : public stage::Component {
    STAGE_COMPONENT(ZhaYanCtrl, stage::Component)
public:
    stage::Ref<stage::Image> yanPi;
    float openingTime = 0.2f;
    float closedTime = 0.1f;
    float timeMin = 3;
    float timeMax = 5;

    // The next blink after `delay` seconds (a blink already waiting is dropped).
    void ZhaYan(float delay);
    // Authoring: the eyelid (the own image when none is set) filled vertically from the top.
    void EditorInit();
    // Blinks begun (the lid started to close).
    int Blinks() const { return blinks_; }

protected:
    void Start() override;

private:
    void Closed();

    stage::Tween tween_;
    int blinks_ = 0;
};

class YanYaoShuiAnim : public stage::Component {
    STAGE_COMPONENT(YanYaoShuiAnim, stage::Component)
public:
    stage::Ref<stage::Transform> body;
    stage::Ref<stage::Transform> water1;
    stage::Ref<stage::Transform> water2;
    // Not read.
    stage::Ref<stage::Transform> pos2;
    stage::Ref<CatCtrl> catCtrl;
    MyMessage finMsg;

    void Play();
    // Steps invoked by name.
    void Effect();
    void Finish();

protected:
    void Start() override;
};

}  // namespace wl
