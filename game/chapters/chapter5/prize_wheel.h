#pragma once
// Lv5ZhuanPanGameCtrl: the prize wheel of chapter 5 (zhuan pan: turntable; zhou: its disc).
//
// Twelve segments of `offsetZ` degrees; segment i rests under the pointer when the disc's z
// angle is -(30 i + 15) modulo 360. Play shows the wheel and, 1 s later, binds Run to the
// spin button's press. Run spins the disc at -offsetZ per m_duration and 3 s later stops it
// on a segment drawn at random: the first two spins on a prize segment {0, 2, ..., 10}, the
// third on a bird segment {1, 3, ..., 11}, which sets the bird's id to (segment - 1) / 2.
// The last three steps of the stop take twice as long. After each of the first two stops
// the prize of the segment flies off (GaveItem) and the button is bound again; after the
// third the wheel finishes and, 1 s later, the manager's ZhuanPanGameOver runs.
//
// The button is bound only while the wheel waits for a press: a press while it spins or
// slows down, and any press after the third spin, does nothing. A pulse (UIScaleAnim) on the
// button or above it plays only while it waits, so it never asks for a press that does nothing. Run called by name at such
// a time does nothing either (a spin never doubles, and there are never more than three).
#include <vector>

#include "stage/core/transform.h"
#include "stage/core/type_registry.h"
#include "stage/render/particle_system.h"
#include "stage/tween/tween.h"

namespace wl {

class Lv5BirdCtrl;
class UIScaleAnim;

class Lv5ZhuanPanGameCtrl : public stage::Component {
    STAGE_COMPONENT(Lv5ZhuanPanGameCtrl, stage::Component)
public:
    static constexpr int kSegments = 12;
    static constexpr int kSpins = 3;
    static constexpr float kArmDelay = 1;  // from Play to the first binding
    static constexpr float kSpinTime = 3;  // from the press to the stop
    static constexpr float kFinishDelay = 1;
    static constexpr int kSlowSteps = 3;
    static constexpr int kPrizeSegments[6] = {0, 2, 4, 6, 8, 10};
    static constexpr int kBirdSegments[6] = {1, 3, 5, 7, 9, 11};
    static constexpr const char* kSpinSound = "转盘";
    static constexpr const char* kPrizeSound = "daojuchuxian";

    stage::Ref<stage::Transform> zhou;
    float m_duration = 0.1f;
    float offsetZ = 30;
    bool AutoStart = true;  // not read
    stage::Ref<stage::Transform> startBtn;
    std::vector<stage::Ref<stage::Transform>> items;
    stage::Ref<stage::Transform> itemMovePos;
    stage::Ref<stage::ParticleSystem> particle;
    int count = 0;
    stage::Ref<Lv5BirdCtrl> birdCtrl;

    void Play();
    void Run();
    void StopWithRandomIndex();
    void StopWithIndex(int index);
    void StandByNextTime();
    void Finish();
    void GaveItem(int itemIndex);

    // The disc's z angle at rest on `segment`, in 0..360.
    float RestAngle(int segment) const;
    // The disc's z angle now, in 0..360.
    float DiscAngle() const;
    bool IsSpinning() const { return spinning_; }
    bool IsArmed() const { return armed_; }
    // The segment of the last stop (-1 before the first).
    int LastSegment() const { return lastSegment_; }

private:
    void Arm();
    void Disarm();
    UIScaleAnim* ButtonPulse() const;
    void Stopped(int index);
    stage::Tween TurnDisc(float by, float seconds) const;
    void KillTurns();

    stage::Tween spin_;
    stage::Tween stop_;
    bool spinning_ = false;
    bool armed_ = false;
    int lastSegment_ = -1;
};

}  // namespace wl
