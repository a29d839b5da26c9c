/*
 * Two independent components. ClickBoom ties Boom to two pointer relays in Start, and a flag that
 * is never reset lets only the first call through. PL_RandomRotate keeps a target rotation and the
 * time of the next pick: Update first renews the target if it is due, then turns part of the way
 * towards it.
 */
#include "game/interaction/small_effects.h"

#include <cmath>

#include "game/common/my_play_sound.h"
#include "game/common/object_tools.h"
#include "game/common/pointer_relays.h"
#include "game/presentation/ui_effects.h"
#include "stage/core/game_object.h"
#include "stage/core/random.h"
#include "stage/core/time.h"
#include "stage/core/transform.h"
#include "stage/tween/shortcuts.h"

namespace wl {

STAGE_REGISTER(ClickBoom) {
    t.Field("effectTemplate", &ClickBoom::effectTemplate)
        .Field("soundName", &ClickBoom::soundName)
        .Field("finMessage", &ClickBoom::finMessage);
    t.Method("Boom", &ClickBoom::Boom);
}

STAGE_REGISTER(PL_RandomRotate) {
    t.Field("rotateEverySecond", &PL_RandomRotate::rotateEverySecond);
}

// ---- ClickBoom ---------------------------------------------------------------------------

void ClickBoom::Start() {
    auto boom = [this] { Boom(); };
    // One touch can set off both relays, entering and pressing; the flag in Boom makes that a
    // single pop.
    GetGameObject()->GetOrAddComponent<PointerDown>()->trigger.AddListener(boom, this);
    GetGameObject()->GetOrAddComponent<PointerEnter>()->trigger.AddListener(boom, this);
}

void ClickBoom::Boom() {
    if (isTrigger) return;
    // Set before any effect starts, so a touch during the shrinking cannot pop it again.
    isTrigger = true;
    // The callback runs 0.5 s later, when the object may be gone, hence a reference that can be
    // tested.
    stage::Ref<stage::GameObject> go(GetGameObject());
    stage::Tweens::Scale(GetTransform(), kShrinkScale, kShrinkTime).OnComplete([go] {
        if (go) MyUGUI::FadeImmediate(go.Get(), 0.0f);
    });
    if (stage::GameObject* effect = effectTemplate.Get()) {
        stage::Transform* parent = GetTransform()->Parent();
        if (stage::GameObject* copy = ObjectTools::CreateEntity(effect, parent)) {
            // The copy hangs from this object's parent, so it does not shrink along with it.
            copy->GetTransform()->SetLocalScale({1, 1, 1});
            copy->GetTransform()->SetPosition(GetTransform()->Position());
        }
    }
    MyPlaySound::Play(soundName);
    finMessage.SendMessage();
}

// ---- PL_RandomRotate ---------------------------------------------------------------------

void PL_RandomRotate::Start() {
    PickTarget();
    nextPick_ = stage::Time::Now() + rotateEverySecond;
}

void PL_RandomRotate::PickTarget() {
    // Uniform over all rotations (Shoemake's method).
    const float u1 = stage::Random::Value(), u2 = stage::Random::Value(),
                u3 = stage::Random::Value();
    // The squares of a and b add up to 1, so the quaternion has unit length without normalising:
    // u1 = 0.36 gives a = 0.8 and b = 0.6.
    const float a = std::sqrt(1 - u1), b = std::sqrt(u1);
    const float t2 = 2 * stage::kPi * u2, t3 = 2 * stage::kPi * u3;
    rotTarget = stage::Quat{a * std::sin(t2), a * std::cos(t2), b * std::sin(t3), b * std::cos(t3)};
}

void PL_RandomRotate::Update() {
    // A non-positive interval picks once, at start.
    if (rotateEverySecond > 0 && stage::Time::Now() >= nextPick_) {
        PickTarget();
        // Counts from the time that was due and not from now, so late frames do not add up: a pick
        // due at 1.0 and made at 1.02 is followed by one at 2.0.
        nextPick_ += rotateEverySecond;
    }
    stage::Transform* t = GetTransform();
    // The fraction is of what remains, so the turn slows down as it nears the target: a frame of
    // 0.02 s covers 2% of the angle left.
    t->SetRotation(stage::Quat::Slerp(t->Rotation(), rotTarget, stage::Time::DeltaTime()));
}

}  // namespace wl
