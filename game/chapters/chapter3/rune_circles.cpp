/*
 * Runs the black robe trial, in which rune circles are turned upright one after another. Play
 * gives the heroine the robe, StartCircles opens the panel, and Activate arms the circle at index.
 * Each tap goes to Rotate, whose tween end checks the angle and calls Next when the circle is
 * upright; Next lights it and arms the following one. Update keeps the clock that the tap gap and
 * the guide hints are measured against. After the last circle, Finish closes the panel and
 * FinishInvoke reports to Lv3GameManager.
 */
#include "game/chapters/chapter3/rune_circles.h"

#include <algorithm>
#include <cmath>

#include "game/chapters/chapter3/chapter_manager.h"
#include "game/chapters/chapter3/heroine.h"
#include "game/common/my_play_sound.h"
#include "game/common/pointer_relays.h"
#include "game/interaction/guide.h"
#include "game/presentation/ui_effects.h"
#include "game/presentation/panel_switch.h"
#include "game/presentation/view_item_display.h"
#include "stage/core/random.h"
#include "stage/core/time.h"
#include "stage/tween/shortcuts.h"
#include "stage/ui/canvas_group.h"

namespace wl {

STAGE_REGISTER(Lv3HeiPaoGameCtrl) {
    t.Field("faZhens", &Lv3HeiPaoGameCtrl::faZhens)
        .Field("faZhenLights", &Lv3HeiPaoGameCtrl::faZhenLights)
        .Field("peopleCtrl", &Lv3HeiPaoGameCtrl::peopleCtrl);
    t.Method("Play", &Lv3HeiPaoGameCtrl::Play)
        .Method("Finish", &Lv3HeiPaoGameCtrl::Finish)
        .Method("StartCircles", &Lv3HeiPaoGameCtrl::StartCircles)
        .Method("FinishInvoke", &Lv3HeiPaoGameCtrl::FinishInvoke)
        .Method("Rotate", &Lv3HeiPaoGameCtrl::Rotate);
}

void Lv3HeiPaoGameCtrl::Start() {
    // Circles start invisible and deaf to the pointer; Activate undoes both for one circle at a
    // time.
    for (const auto& circle : faZhens)
        if (circle) {
            MyUGUI::FadeImmediate(circle.Get(), 0.0f);
            circle->GetGameObject()->GetOrAddComponent<stage::CanvasGroup>()->blocksRaycasts = false;
        }
    for (const auto& light : faZhenLights)
        if (light) MyUGUI::FadeImmediate(light.Get(), 0.0f);
}

void Lv3HeiPaoGameCtrl::Play() {
    if (played_) return;
    played_ = true;
    if (peopleCtrl) peopleCtrl->ShowFaPao();
    Invoke("StartCircles", 1);
}

void Lv3HeiPaoGameCtrl::StartCircles() {
    isPlaying = true;
    ShowPanel(GetGameObject());
    index = 0;
    // Dating the last hint one full wait back keeps the hint spacing from holding up the first
    // hint.
    lastGuideTime = clock_ - kGuideWait;
    Activate(0);
}

void Lv3HeiPaoGameCtrl::Activate(int i) {
    if (i < 0 || i >= int(faZhens.size()) || !faZhens[i]) return;
    stage::Transform* circle = faZhens[i].Get();
    shownAt_ = clock_;
    circle->GetGameObject()->GetOrAddComponent<PointerDown>()->trigger.AddListener(
        [this, i] {
            // The listener remembers its own circle, so a tap counts only while that circle is the
            // current one.
            if (i == index) Rotate();
        },
        this);
    MyUGUI::Fade(circle, 1.0f, 0.5f);
    circle->GetGameObject()->GetOrAddComponent<stage::CanvasGroup>()->blocksRaycasts = true;
    // The start angle is a whole number of kTurn steps, so the taps keep the circle on the same
    // grid of angles.
    circle->SetLocalEulerAngles({0, 0, kTurn * float(stage::Random::Range(3, 6))});
}

// Brings the angle into the range from 0 to 360: 420 becomes 60, and -60 becomes 300. A missing
// circle or a bad index gives 0.
float Lv3HeiPaoGameCtrl::AngleOf(int i) const {
    if (i < 0 || i >= int(faZhens.size()) || !faZhens[i]) return 0;
    float z = std::fmod(faZhens[i]->LocalEulerAngles().z, 360.0f);
    return z < 0 ? z + 360 : z;
}

void Lv3HeiPaoGameCtrl::Rotate() {
    if (!isPlaying || index >= int(faZhens.size()) || !faZhens[index]) return;
    // Taps closer together than kClickGap are dropped and do not extend the gap.
    if (clock_ - lastClickTime < kClickGap) return;
    lastClickTime = clock_;
    MyPlaySound::Play("小升级");
    stage::Transform* circle = faZhens[index].Get();
    const int at = index;
    const stage::Vec3 to{0, 0, circle->LocalEulerAngles().z + kTurn};
    // FastBeyond360 lets the turn run past a full circle in the same direction; from 300, a target
    // above 360 is not taken the short way back.
    stage::Tweens::LocalRotate(circle, to, kTurnTime, stage::RotateMode::FastBeyond360)
        .OnComplete([this, at] {
            // The circle may have been completed, or the game ended, while the tween ran; at tells
            // which circle this turn belonged to.
            if (at != index || !isPlaying) return;
            const float z = AngleOf(at);
            // Rounding can leave an upright circle slightly to either side of zero, so both 0.01
            // and 359.99 count.
            if (z < 1 || z > 359) {
                MyPlaySound::Play("光魔法");
                Next();
            }
        }, this);
}

void Lv3HeiPaoGameCtrl::Next() {
    stage::Transform* circle = faZhens[index].Get();
    // Removes the rounding left by the tweens, so the finished circle stands exactly upright.
    circle->SetLocalEulerAngles({0, 0, 0});
    if (auto* down = circle->GetGameObject()->GetComponent<PointerDown>()) stage::DestroyImmediate(down);
    circle->GetGameObject()->GetOrAddComponent<stage::CanvasGroup>()->blocksRaycasts = false;
    if (index < int(faZhenLights.size()) && faZhenLights[index]) MyUGUI::Fade(faZhenLights[index].Get(), 1.0f, 0.5f);
    if (Guide* guide = Guide::Instance()) guide->End();
    if (index + 1 >= int(faZhens.size())) {
        // Moving index past the end stops taps and hints during the last second. isPlaying stays
        // true, because Finish refuses to run without it.
        ++index;
        Invoke("Finish", 1);
        return;
    }
    ++index;
    Activate(index);
}

void Lv3HeiPaoGameCtrl::Update() {
    clock_ += stage::Time::DeltaTime();
    if (!isPlaying || index >= int(faZhens.size())) return;
    const float wait = index == 0 ? kFirstGuideWait : kGuideWait;
    // The quiet time counts from the last tap or from the circle's appearance, whichever is later,
    // so a new circle gets its full wait.
    const float quietSince = std::max(lastClickTime, shownAt_);
    if (clock_ - quietSince < wait || clock_ - lastGuideTime < kGuideWait) return;
    lastGuideTime = clock_;
    if (Guide* guide = Guide::Instance()) guide->CreateAt(faZhens[index].Get());
}

void Lv3HeiPaoGameCtrl::Finish() {
    // Clearing isPlaying makes Finish work once, and a call before StartCircles does nothing.
    if (!isPlaying) return;
    isPlaying = false;
    ++finishCount_;
    if (Guide* guide = Guide::Instance()) guide->End();
    HidePanel(GetGameObject());
    Invoke("FinishInvoke", 1);
}

void Lv3HeiPaoGameCtrl::FinishInvoke() {
    Lv3GameManager::Instance()->HeiPaoGameOver();
}

}  // namespace wl
