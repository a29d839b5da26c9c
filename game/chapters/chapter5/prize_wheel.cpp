/*
 * Turns a disc by tweens, brings it to rest on a chosen segment and hands out what lies there.
 * Control runs in a ring: Arm binds the button, Run starts an endless turn and a timer,
 * StopWithRandomIndex draws a segment, StopWithIndex works out the angle still to turn, and
 * Stopped either gives the prize and arms again or finishes. Run and Arm both refuse while
 * spinning_ is set or once count reaches kSpins, so Stopped has to update both before the button
 * is bound again.
 */
#include "game/chapters/chapter5/prize_wheel.h"

#include <cmath>

#include "game/chapters/chapter5/bird_ctrl.h"
#include "game/chapters/chapter5/chapter_manager.h"
#include "game/common/my_delay_invoke.h"
#include "game/common/my_play_sound.h"
#include "game/common/pointer_relays.h"
#include "game/presentation/particle_manager.h"
#include "game/presentation/ui_loop_anims.h"
#include "game/presentation/ui_effects.h"
#include "game/presentation/view_item_display.h"
#include "stage/core/game_object.h"
#include "stage/core/log.h"
#include "stage/core/random.h"
#include "stage/tween/sequence.h"
#include "stage/tween/shortcuts.h"

namespace wl {

STAGE_REGISTER(Lv5ZhuanPanGameCtrl) {
    t.Field("zhou", &Lv5ZhuanPanGameCtrl::zhou)
        .Field("m_duration", &Lv5ZhuanPanGameCtrl::m_duration)
        .Field("offsetZ", &Lv5ZhuanPanGameCtrl::offsetZ)
        .Field("AutoStart", &Lv5ZhuanPanGameCtrl::AutoStart)
        .Field("startBtn", &Lv5ZhuanPanGameCtrl::startBtn)
        .Field("items", &Lv5ZhuanPanGameCtrl::items)
        .Field("itemMovePos", &Lv5ZhuanPanGameCtrl::itemMovePos)
        .Field("particle", &Lv5ZhuanPanGameCtrl::particle)
        .Field("count", &Lv5ZhuanPanGameCtrl::count)
        .Field("birdCtrl", &Lv5ZhuanPanGameCtrl::birdCtrl);
    t.Method("Play", &Lv5ZhuanPanGameCtrl::Play)
        .Method("Run", &Lv5ZhuanPanGameCtrl::Run)
        .Method("StopWithRandomIndex", &Lv5ZhuanPanGameCtrl::StopWithRandomIndex)
        .Method("StopWithIndex", &Lv5ZhuanPanGameCtrl::StopWithIndex)
        .Method("StandByNextTime", &Lv5ZhuanPanGameCtrl::StandByNextTime)
        .Method("Finish", &Lv5ZhuanPanGameCtrl::Finish)
        .Method("GaveItem", &Lv5ZhuanPanGameCtrl::GaveItem);
}

namespace {
// fmod keeps the sign of its first argument, so a negative remainder needs a full turn added: -495
// leaves -135, which becomes 225.
float Wrap360(float degrees) {
    float a = std::fmod(degrees, 360.0f);
    return a < 0 ? a + 360 : a;
}

void SwitchParticle(stage::ParticleSystem* p, bool on) {
    if (!p) return;
    if (on) {
        p->GetGameObject()->SetActive(true);
        p->Play();
    } else {
        p->Stop();
        p->GetGameObject()->SetActive(false);
    }
}
}  // namespace

// A segment is 30 degrees wide and the extra 15 is half of one: segment 4 gives -135, wrapped to
// 225. StopWithIndex carries the same numbers in its own formula, so the two must change together.
float Lv5ZhuanPanGameCtrl::RestAngle(int segment) const {
    return Wrap360(-(30.0f * float(segment) + 15));
}

float Lv5ZhuanPanGameCtrl::DiscAngle() const {
    return zhou ? Wrap360(zhou->LocalEulerAngles().z) : 0;
}

// A linear turn of the disc by `by` degrees from where it is; it holds the disc, not the
// wheel, and dies with the disc.
stage::Tween Lv5ZhuanPanGameCtrl::TurnDisc(float by, float seconds) const {
    // Both lambdas test this Ref at every call: without a disc the getter gives 0 and the setter
    // does nothing.
    stage::Ref<stage::Transform> disc = zhou;
    return stage::Tween::To([disc] { return disc ? disc->LocalEulerAngles().z : 0.0f; },
                            [disc](float a) {
                                if (disc) disc->SetLocalEulerAngles({0, 0, a});
                            },
                            by, seconds)
        .SetRelative()
        .SetEase(stage::Ease::Linear)
        .SetTarget(zhou.Get());
}

// The endless spin does not end by itself, and two live tweens would both write the disc's z
// angle, so Run and StopWithIndex clear both handles before they start a turn.
void Lv5ZhuanPanGameCtrl::KillTurns() {
    spin_.Kill();
    stop_.Kill();
}

void Lv5ZhuanPanGameCtrl::Play() {
    GetGameObject()->GetOrAddComponent<ViewItemDisplay>()->Show();
    if (particle) particle->GetGameObject()->SetActive(false);
    MyDelayInvoke::Run(kArmDelay, [this] { Arm(); }, this);
}

void Lv5ZhuanPanGameCtrl::Arm() {
    // The timer set by Play may fire after Run was called by name; this test then leaves the
    // button unbound.
    if (!startBtn || spinning_ || count >= kSpins) return;
    auto& trigger = startBtn->GetGameObject()->GetOrAddComponent<PointerDown>()->trigger;
    // Clearing first keeps one press at one call of Run, however often Arm is reached.
    trigger.RemoveAllListeners();
    trigger.AddListener([this] { Run(); }, this);
    armed_ = true;
    if (UIScaleAnim* pulse = ButtonPulse()) pulse->Play();
}

void Lv5ZhuanPanGameCtrl::Disarm() {
    if (startBtn)
        if (auto* down = startBtn->GetGameObject()->GetComponent<PointerDown>())
            down->trigger.RemoveAllListeners();
    if (armed_)
        if (UIScaleAnim* pulse = ButtonPulse()) pulse->Stop();
    armed_ = false;
}

UIScaleAnim* Lv5ZhuanPanGameCtrl::ButtonPulse() const {
    return startBtn ? startBtn->GetGameObject()->GetComponentInParent<UIScaleAnim>() : nullptr;
}

void Lv5ZhuanPanGameCtrl::Run() {
    if (spinning_ || count >= kSpins) return;  // one spin at a time, three in all
    spinning_ = true;
    Disarm();
    SwitchParticle(particle.Get(), true);
    KillTurns();
    // Endless: each loop turns one more step from where the last ended.
    spin_ = TurnDisc(-offsetZ, m_duration).SetLoops(-1, stage::LoopType::Incremental);
    MyPlaySound::Play(kSpinSound);
    // With the default 30 degrees per 0.1 s, the disc makes 900 degrees, two and a half turns,
    // before the stop begins.
    MyDelayInvoke::Run(kSpinTime, [this] { StopWithRandomIndex(); }, this);
}

void Lv5ZhuanPanGameCtrl::StopWithRandomIndex() {
    // The pick indexes both six-entry tables, so it must stay within 0 to 5.
    const int pick = stage::Random::Range(0, 6);
    int segment = kPrizeSegments[pick];
    // count holds the stops already made, so 2 means the third spin. A pick of 3 then gives
    // segment 7 and bird id 3.
    if (count >= 2) {
        segment = kBirdSegments[pick];
        if (birdCtrl) birdCtrl->id = (segment - 1) / 2;
    }
    StopWithIndex(segment);
    Disarm();  // no press counts while the wheel slows down
}

void Lv5ZhuanPanGameCtrl::StopWithIndex(int index) {
    if (index < 0 || index >= kSegments) {
        stage::Log::Error("Lv5ZhuanPanGameCtrl: no segment " + std::to_string(index));
        return;
    }
    spinning_ = true;
    KillTurns();
    const float start = DiscAngle();
    // Start plus turn is the rest angle less one full turn (375 is 360 + 15), so the disc always
    // goes on at least 375 degrees in the spin's direction. From 105 to segment 4 the turn is
    // -600, ending at -495, which is 225.
    const float turn = -30.0f * float(index) - 375 - start;
    // offsetZ sets only how many steps the turn is cut into, not where it ends. Zero steps, as
    // with an offsetZ of 0 or less, puts the disc in place at once.
    const int steps = offsetZ > 0 ? int(std::abs(std::nearbyint(turn / offsetZ))) : 0;
    if (steps == 0) {
        if (zhou) zhou->SetLocalEulerAngles({0, 0, start + turn});
        Stopped(index);
        return;
    }
    // Dividing the turn again makes whole steps add up to it exactly: -375 at 30 degrees rounds to
    // 12 steps of -31.25.
    const float step = turn / float(steps);
    // For 20 steps of 0.1 s, 17 fast ones take 1.7 s and 3 slow ones 0.6 s. With three steps or
    // fewer there is no fast part.
    const int slow = steps > kSlowSteps ? kSlowSteps : steps;
    const int fast = steps - slow;
    auto sequence = stage::Tweens::Sequence();
    if (fast > 0) sequence.Append(TurnDisc(step * float(fast), m_duration * float(fast)));
    sequence.Append(TurnDisc(step * float(slow), 2 * m_duration * float(slow)))
        .SetTarget(zhou.Get())
        .OnComplete([this, index] { Stopped(index); }, this);
    stop_ = sequence;
}

void Lv5ZhuanPanGameCtrl::Stopped(int index) {
    // Cleared first, because StandByNextTime and Arm do nothing while it is set.
    spinning_ = false;
    lastSegment_ = index;
    if (count > 1) {
        stage::Log::Info("Finish:" + std::to_string(count));
        ++count;
        Finish();
        return;
    }
    stage::Log::Info("Count:" + std::to_string(count));
    ++count;
    GaveItem(index);
    StandByNextTime();
    MyPlaySound::Stop(kSpinSound);
}

void Lv5ZhuanPanGameCtrl::StandByNextTime() {
    // Arm makes the same test, but without it here a call during a spin would still switch the
    // particles off.
    if (spinning_ || count >= kSpins) return;
    Arm();
    SwitchParticle(particle.Get(), false);
}

void Lv5ZhuanPanGameCtrl::Finish() {
    Disarm();
    if (auto* view = GetGameObject()->GetComponent<ViewItemDisplay>()) view->Hide();
    SwitchParticle(particle.Get(), false);
    MyDelayInvoke::Run(
        kFinishDelay, [] { Lv5GameManager::Instance()->ZhuanPanGameOver(); }, this);
}

void Lv5ZhuanPanGameCtrl::GaveItem(int itemIndex) {
    // The index is the segment number, not the pick, so items needs pictures at 0, 2, up to 10. If
    // one is missing, Stopped still goes on to arm the next spin.
    if (itemIndex < 0 || size_t(itemIndex) >= items.size() || !items[size_t(itemIndex)]) {
        stage::Log::Error("Lv5ZhuanPanGameCtrl: no prize picture " + std::to_string(itemIndex));
        return;
    }
    stage::Transform* picture = items[size_t(itemIndex)].Get();
    stage::GameObject* copy = stage::Instantiate(picture->GetGameObject(), GetGameObject());
    stage::Transform* t = copy->GetTransform();
    t->SetPosition(picture->Position());
    t->SetLocalScale({2, 2, 2});
    MyPlaySound::Play(kPrizeSound);
    const stage::Vec3 target = itemMovePos ? itemMovePos->Position() : picture->Position();
    stage::Ref<stage::GameObject> flying(copy);
    auto sparkle = [flying, target] {
        ParticleManager::SmallSuccess(target);
        MyPlaySound::PlayDef(SoundName::Cheer);
        if (flying) MyUGUI::Fade(flying.Get(), 0.0f, 0.5f);
    };
    // The copy moves for 1 s and shrinks for 0.5 s; the last 0.5 s interval covers the fade begun
    // in sparkle, so the copy is destroyed only once it has faded.
    stage::Tweens::Sequence()
        .Append(stage::Tweens::Move(t, target, 1))
        .Append(stage::Tweens::Scale(t, 0.1f, 0.5f))
        .AppendCallback(sparkle, copy)
        .AppendInterval(0.5f)
        .SetTarget(copy)
        .OnComplete([flying] { stage::Destroy(flying.Get()); }, copy);
}

}  // namespace wl
