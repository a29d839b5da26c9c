/*
 * Two steps that start their motion in SetEnable(true) and advance when it is over. MoveOutScreen
 * hangs the advance on its tween; PathMove lets the path's onComplete and a timer race, and its
 * NextStep() lets just the first through.
 */
#include "game/interaction/move_steps.h"

#include "game/common/my_play_sound.h"
#include "game/interaction/path_animation.h"
#include "game/interaction/step_checks.h"
#include "stage/core/log.h"
#include "stage/core/transform.h"
#include "stage/platform/screen.h"
#include "stage/tween/shortcuts.h"

namespace wl {

STAGE_REGISTER(MoveOutScreen) {
    t.Field("direction", &MoveOutScreen::direction).Field("isOut", &MoveOutScreen::isOut);
}
STAGE_REGISTER(PathMove) {
    t.Field("duration", &PathMove::duration);
    t.Validate(&StepChecks::Path);
}

// On a 1920 x 1080 screen d is 1.5 * 1920 / 100 = 28.8 units, so x = 2 goes to 30.8 for Right. A
// direction not listed gives p back, and the slide then has no distance to cover.
stage::Vec2 MoveOutScreen::OffScreen(stage::Vec2 p, Direction direction) {
    // 1.5 screen widths: screen pixels x 0.01 on the 1080-pixel-high reference screen, the
    // same in world units on any screen (pixels alone fall short on a small one).
    const float d = 1.5f * float(stage::Screen::Width()) / stage::Screen::PixelsPerWorldUnit();
    switch (direction) {
        case Direction::Left:
            return p - stage::Vec2{d, 0};
        case Direction::Right:
            return p + stage::Vec2{d, 0};
        case Direction::Up:
            return p - stage::Vec2{0, d};
        case Direction::Down:
            return p + stage::Vec2{0, d};
        default:
            return p;
    }
}

void MoveOutScreen::SetEnable(bool value) {
    UIInteractiveItem::SetEnable(value);
    if (!value) return;
    stage::GameObject* target = This();
    if (!target) return;
    stage::Log::Info("MoveOutScreen");
    // Stopped before the position is read, so p is where the old slide left the target.
    slide_.Kill(false);
    stage::Transform* t = target->GetTransform();
    const stage::Vec2 p = t->Position().xy();
    const stage::Vec2 q = OffScreen(p, direction);
    stage::Vec2 end = q;
    if (isOut) {
        MyPlaySound::Play("chuxian");
    } else {
        t->SetPosition({q.x, q.y, 0});
        end = p;
        MyPlaySound::Play("daojuchuxian");
    }
    slide_ = stage::Tweens::Move(t, {end.x, end.y, 0}, 1).OnComplete(EndOfThisPlay(), this);
}

void PathMove::Init() {
    UIInteractiveItem::Init();
    stage::GameObject* target = This();
    if (!target) return;
    auto* path = target->GetComponent<PathAnimation>();
    if (!path) {
        stage::Log::Warning("PathMove: " + target->Name() + " has no PathAnimation");
        return;
    }
    // Emptying the list first keeps a repeated Init() from adding a second listener; it also drops
    // listeners bound to this path earlier.
    path->onComplete = {};
    path->onComplete.AddListener(
        [this] {
            stage::Log::Info("dopath finish");
            // A run that ends while the step is not current (played by someone else) is not
            // this step's to report.
            if (Enabled()) NextStep();
        },
        this);
    if (duration < 0) duration = path->duration;
}

void PathMove::SetEnable(bool value) {
    UIInteractiveItem::SetEnable(value);
    if (!value) return;
    stage::GameObject* target = This();
    if (!target) return;
    if (auto* path = target->GetComponent<PathAnimation>()) path->Restart(true);
    // The timer advances the step even when the path does not report its end, for instance because
    // it was killed on the way.
    Invoke("NextStep", duration);
}

void PathMove::NextStep() {
    if (!AdvanceOnce()) return;
    // When the path ends first the timer is still pending; left alone it could advance a later
    // play of this step.
    CancelInvoke("NextStep");
    UIInteractiveItem::NextStep();
}

}  // namespace wl
