/*
 * Shows each hint by moving its picture into place, killing the tweens left from the previous use
 * and starting new ones. Taps and glides are chains of tween callbacks that carry the generation
 * number current at their start; once generation_ has moved on, a late callback does nothing. They
 * finish through End(), which a press inside ClickPosition reaches as well, by way of the engine's
 * event bus. The arrow and the particle ring run on their own timers instead: a delayed fade and a
 * tagged delayed call. Pictures may be missing from the scene, so the helpers accept null.
 */
#include "game/interaction/guide.h"

#include <string>

#include "game/common/my_delay_invoke.h"
#include "game/presentation/coordinate_conversion.h"
#include "stage/core/engine.h"
#include "stage/core/game_object.h"
#include "stage/core/log.h"
#include "stage/core/run_state.h"
#include "stage/platform/screen.h"
#include "stage/render/particle_system.h"
#include "stage/tween/shortcuts.h"
#include "stage/tween/tween_manager.h"
#include "stage/ui/canvas.h"
#include "stage/ui/canvas_group.h"
#include "stage/ui/ui_tweens.h"

namespace wl {

STAGE_REGISTER(Guide) {
    t.Field("hand", &Guide::hand)
        .Field("finger", &Guide::finger)
        .Field("circle", &Guide::circle)
        .Field("ClickPosition", &Guide::ClickPosition)
        .Field("arrow", &Guide::arrow)
        .Field("particleCircle", &Guide::particleCircle)
        .Field("speed", &Guide::speed);
    // The casts pick the single-transform overloads, so the two-point glide cannot be reached by
    // the name "CreateAt".
    t.Method("CreateAt", static_cast<void (Guide::*)(stage::Transform*)>(&Guide::CreateAt))
        .Method("CreateArrowAt",
                static_cast<void (Guide::*)(stage::Transform*)>(&Guide::CreateArrowAt))
        .Method("CreateParticleAt", &Guide::CreateParticleAt)
        .Method("End", &Guide::End);
}

STAGE_REGISTER(GuideClickPos) {}

namespace {

// With complete set, a tween jumps to its end value before it goes; without it, the target stays
// as it is now.
void KillTweens(const stage::Object* target, bool complete) {
    if (target) stage::TweenManager::Get().KillTarget(target, complete);
}

void SetActive(stage::Transform* t, bool active) {
    if (t && t->GetGameObject()->ActiveSelf() != active) t->GetGameObject()->SetActive(active);
}

void PlaceAndShow(stage::Transform* t, stage::Vec3 pos) {
    if (!t) return;
    t->SetPosition(pos);
    SetActive(t, true);
}

bool Present(const stage::Transform* t, const char* what) {
    if (!t) stage::Log::Warning(std::string("Guide: no ") + what);
    return t != nullptr;
}

}  // namespace

void Guide::Awake() {
    // The function-local static registers the reset once, however many guides awake. The reset
    // clears the static instance_, which would otherwise carry over from one run to the next.
    static const bool resets = stage::RunState::Register([] { instance_ = nullptr; });
    (void)resets;
    // The guide that awakes last becomes the instance.
    instance_ = this;
    stage::Engine::Current().Bus().Subscribe<stage::PointerPressed>(
        [this](stage::PointerPressed& press) { OnPress(press); }, this);
    SetActive(hand.Get(), false);
    SetActive(circle.Get(), false);
    SetActive(arrow.Get(), false);
}

// ---- Tapping hand ------------------------------------------------------------------------

void Guide::CreateAt(stage::Vec3 startPos) {
    if (!Present(hand.Get(), "hand")) return;
    displayCount = 0;
    PlaceAndShow(hand.Get(), startPos);
    PlaceAndShow(circle.Get(), startPos);
    // Killed without completing: a glide still under way would otherwise carry the hand on, or
    // jump it, to its old end instead of leaving it at startPos.
    KillTweens(hand.Get(), false);
    StopTaps();
    // generation_ must be read after StopTaps() has raised it; an older number would make
    // TapCycle() return at once and no tap would show.
    TapCycle(generation_);
    PlaceClickPosition(startPos);
}

void Guide::CreateAt(stage::Transform* start) {
    if (Present(start, "position to tap")) CreateAt(start->Position());
}

// Raising the number silences callbacks still to come, and the kill stops the rocking itself. The
// finger keeps its present angle, from which the next rotation starts.
void Guide::StopTaps() {
    ++generation_;
    KillTweens(finger.Get(), false);
}

// One call is one tap: 0.1 s to startRotate, 0.1 s to endRotate, then the method calls itself
// again. After six taps, about 1.2 s, the seventh call finds displayCount at 6 and ends the hint.
void Guide::TapCycle(unsigned generation) {
    if (generation != generation_) return;
    if (displayCount >= kTapCount) {
        End();
        return;
    }
    // Without a finger nothing rocks and no tap is counted, so the hand and ring stay up until
    // End() is called.
    if (!finger) return;
    stage::Tweens::LocalRotate(finger.Get(), startRotate, clickTime)
        .OnComplete(
            [this, generation] {
                // Checked again because a new hint may have started, or the finger been destroyed,
                // during the first rotation.
                if (generation != generation_ || !finger) return;
                stage::Tweens::LocalRotate(finger.Get(), endRotate, clickTime)
                    .OnComplete([this, generation] { TapCycle(generation); }, this);
                ++displayCount;
            },
            this);
}

// ---- Gliding hand ------------------------------------------------------------------------

void Guide::CreateAt(stage::Vec3 startPos, stage::Vec3 endPos) {
    if (!Present(hand.Get(), "hand")) return;
    // A glide replaces a tapping hint: its taps would otherwise end the glide.
    StopTaps();
    SetActive(circle.Get(), false);
    PlaceAndShow(hand.Get(), startPos);
    KillTweens(hand.Get(), false);
    // Taken after StopTaps(), so this glide holds the newest number. If another tap or glide hint
    // starts before arrival, the comparison fails and the old glide cannot hide the new hint.
    const unsigned generation = generation_;
    stage::Tweens::Move(hand.Get(), endPos, kGlideTime)
        .SetEase(stage::Ease::Linear)
        .OnComplete(
            [this, generation] {
                if (generation == generation_) End();
            },
            this);
    PlaceClickPosition(startPos);
}

void Guide::CreateAt(stage::Transform* start, stage::Transform* end) {
    if (Present(start, "glide start") && Present(end, "glide end"))
        CreateAt(start->Position(), end->Position());
}

// ---- Arrow -------------------------------------------------------------------------------

void Guide::CreateArrowAt(stage::Vec3 startPos) {
    if (!Present(arrow.Get(), "arrow")) return;
    displayCount = 0;
    stage::Transform* a = arrow.Get();
    PlaceAndShow(a, startPos);
    // Not completed, since finishing an old punch would put the arrow back at its earlier spot
    // after it has just been placed.
    KillTweens(a, false);
    // The bounce's punch is a plain offset of kArrowBounce (30) UI units straight up, turned
    // into the arrow's local units: the same size wherever the arrow stands and whatever
    // canvas it is on (taking the arrow's position into the offset would make it grow with
    // the distance from the origin). Elasticity 5 acts as 1: it swings as far below.
    float bounce = kArrowBounce * CoordinateConversion::UIDistance2World;
    // The tween works in the parent's local space. A bounce of 0.3 world units under a parent with
    // a Y scale of 0.01 becomes 30 local units. A zero scale is left out to avoid dividing by it.
    if (stage::Transform* parent = a->Parent(); parent && parent->LossyScale().y != 0)
        bounce /= parent->LossyScale().y;
    stage::Tweens::PunchPosition(a, {0, bounce, 0}, 3, 4, 5).SetEase(stage::Ease::Linear);
    auto* group = a->GetGameObject()->GetOrAddComponent<stage::CanvasGroup>();
    // An earlier arrow's fade-out may still be waiting out its 2 s delay and would dim the new
    // arrow too early.
    KillTweens(group, false);
    stage::Ref<stage::CanvasGroup> groupRef(group);
    // Fade in 0.5 s, hold 2 s, fade out 0.5 s: 3 s in all. The object stays active at alpha 0. The
    // Ref guards against the group being destroyed before the callback runs.
    stage::Tweens::Fade(group, 1, 0.5f).OnComplete([groupRef] {
        if (groupRef) stage::Tweens::Fade(groupRef.Get(), 0, 0.5f).SetDelay(2);
    });
    PlaceClickPosition(startPos);
}

void Guide::CreateArrowAt(stage::Transform* start) {
    if (Present(start, "arrow position")) CreateArrowAt(start->Position());
}

// ---- Particle ring -----------------------------------------------------------------------

void Guide::CreateParticleAt(stage::Vec3 startPos) {
    if (!Present(particleCircle.Get(), "particleCircle")) return;
    PlaceAndShow(particleCircle.Get(), startPos);
    for (auto* ps :
         particleCircle->GetGameObject()->GetComponentsInChildren<stage::ParticleSystem>()) {
        // Stopping first makes a ring that is still playing start over.
        ps->Stop();
        ps->Play();
    }
    PlaceClickPosition(startPos);
    // A new ring replaces the pending hide of the last one.
    const std::string tag = "Guide.particleCircle." + std::to_string(InstanceId());
    // A ring shown at 0 s and again at 0.6 s hides at 1.6 s, not at 1 s. The instance id in the
    // tag keeps one guide from cancelling another's hide.
    MyDelayInvoke::Kill({tag});
    // The callback holds the ring rather than the guide, so it does not depend on the guide still
    // existing.
    stage::Ref<stage::Transform> ring = particleCircle;
    MyDelayInvoke::Run(1.0f, tag, [ring] { SetActive(ring.Get(), false); });
}

// ---- Ending ------------------------------------------------------------------------------

void Guide::End() {
    // Raised before the completing kills below, so that a glide or tap callback they set off finds
    // an old number; otherwise it could call End() again or start another rotation.
    ++generation_;
    KillTweens(hand.Get(), true);
    SetActive(hand.Get(), false);
    KillTweens(finger.Get(), true);
    // The punch is completed so that the arrow comes to rest at its own spot. Its group's fade is
    // only killed, because completing the fade-in would lead to the callback that starts the
    // delayed fade-out.
    KillTweens(arrow.Get(), true);
    if (arrow)
        if (auto* group = arrow->GetGameObject()->GetComponent<stage::CanvasGroup>())
            KillTweens(group, false);
    SetActive(arrow.Get(), false);
    KillTweens(circle.Get(), true);
    SetActive(circle.Get(), false);
}

// ---- Press on the guided spot ------------------------------------------------------------

void Guide::PlaceClickPosition(stage::Vec3 pos) {
    if (ClickPosition) ClickPosition->SetPosition(pos);
}

bool Guide::PressInsideClickPosition(stage::Vec2 screen) const {
    const stage::RectTransform* spot = ClickPosition ? ClickPosition->GetRectTransform() : nullptr;
    if (!spot) return false;
    const stage::Canvas* canvas = stage::Canvas::FindCanvasAbove(GetGameObject());
    // The press as a point of the guide's canvas, then tested in the spot's own plane
    // directly, without projecting it through the camera a second time.
    const auto ui = CoordinateConversion::Screen2UI(stage::Vec3(screen), canvas);
    // When the press cannot be converted to a canvas point, it is tested in screen space instead.
    if (!ui) return stage::Screen::RectangleContainsScreenPoint(spot, screen);
    const stage::Vec3 world = canvas->GetRectTransform()->TransformPoint(stage::Vec3(*ui));
    // Going into the spot's local space takes its scale and rotation into account: for a centred
    // 100-wide spot scaled by 2, a press 80 units to the side becomes 40 and lies inside the half
    // width of 50.
    const stage::Vec3 local = spot->InverseTransformPoint(world);
    return spot->GetRect().Contains(local.xy());
}

void Guide::OnPress(const stage::PointerPressed& press) {
    // The subscription is made in Awake and is not tied to enabling, so a disabled guide has to
    // turn presses away here.
    if (!IsActiveAndEnabled() || !PressInsideClickPosition(press.position)) return;
    stage::Log::Info("点上了");
    End();
}

void GuideClickPos::OnPointerEnter(stage::PointerEventData&) {
    stage::Log::Info("Pointer enter");
}

}  // namespace wl
