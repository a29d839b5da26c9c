#pragma once
// The guide hand: shows young players what to do. A hand that taps on a spot (with a ring
// under it), a hand that glides from a thing to where it must go, a bouncing arrow, or a
// particle ring. One per scene, reached through Guide::Instance(); the pictures are the
// scene's (content/resources/Templates/Guide.json is the shared one).
//
// Each call shows one picture and restarts its animation; nothing is queued. The hint hides
// by itself (six taps, the end of a glide, the arrow fading out) or on End(), which a press
// (of any pointer) inside ClickPosition also runs while the guide is enabled.
#include "stage/core/math.h"
#include "stage/core/object.h"
#include "stage/core/transform.h"
#include "stage/core/type_registry.h"
#include "stage/input/pointer_events.h"

namespace wl {

class Guide : public stage::Component {
    STAGE_COMPONENT(Guide, stage::Component)
public:
    // Taps shown before the tapping hand hides by itself.
    static constexpr int kTapCount = 6;
    // Seconds of a glide from start to end.
    static constexpr float kGlideTime = 0.5f;
    // Height of the arrow's bounce in UI units, whatever the arrow's position.
    static constexpr float kArrowBounce = 30;

    // The hand picture, moved to the guide position.
    stage::Ref<stage::Transform> hand;
    // The part of the hand that rocks to show a tap (a child of the hand).
    stage::Ref<stage::Transform> finger;
    // A ring under the tapping hand.
    stage::Ref<stage::Transform> circle;
    // An invisible UI rectangle moved to the guide position; a press inside it ends the hint.
    stage::Ref<stage::Transform> ClickPosition;
    // The arrow picture (faded through its canvas group).
    stage::Ref<stage::Transform> arrow;
    // A particle ring for the particle hint.
    stage::Ref<stage::Transform> particleCircle;
    // Unused.
    float speed = 0;

    // The guide of the current scene, or null.
    static Guide* Instance() { return instance_.Get(); }

    // Tapping hand at a world position (or a transform's).
    void CreateAt(stage::Vec3 startPos);
    void CreateAt(stage::Transform* start);
    // Hand gliding from start to end in 0.5 s, hidden on arrival.
    void CreateAt(stage::Vec3 startPos, stage::Vec3 endPos);
    void CreateAt(stage::Transform* start, stage::Transform* end);
    // Bouncing arrow that fades in, stays 2 s and fades out.
    void CreateArrowAt(stage::Vec3 startPos);
    void CreateArrowAt(stage::Transform* start);
    // Particle ring at a position for 1 s.
    void CreateParticleAt(stage::Vec3 startPos);
    // Hides the hand, the arrow and the ring at once (the particle ring is left alone).
    void End();

    // Tap cycles shown since the tapping hand last started.
    int DisplayCount() const { return displayCount; }

protected:
    void Awake() override;

private:
    void OnPress(const stage::PointerPressed& press);
    void TapCycle(unsigned generation);
    void StopTaps();
    bool PressInsideClickPosition(stage::Vec2 screen) const;
    void PlaceClickPosition(stage::Vec3 pos);

    static inline stage::Ref<Guide> instance_;

    stage::Vec3 startRotate{0, 0, 30};
    stage::Vec3 endRotate{0, 0, -30};
    int displayCount = 0;
    float clickTime = 0.1f;
    // Bumped by every new hint and by End(): callbacks of older tap cycles and glides see a
    // different number and stop.
    unsigned generation_ = 0;
};

// Logs "Pointer enter" when the pointer enters its object; nothing else.
class GuideClickPos : public stage::Component, public stage::PointerEnterHandler {
    STAGE_COMPONENT(GuideClickPos, stage::Component)
public:
    void OnPointerEnter(stage::PointerEventData& e) override;
};

}  // namespace wl
