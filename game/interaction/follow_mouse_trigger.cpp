// FollowMouse: trigger-mode evaluation, its effects, sounds and progress, and the
// authoring helpers.
#include "game/common/destroy_by_time.h"
#include "game/common/my_play_sound.h"
#include "game/common/object_tools.h"
#include "game/interaction/follow_mouse.h"
#include "game/interaction/my_trigger_check.h"
#include "game/interaction/trigger_activation.h"
#include "stage/core/log.h"
#include "stage/core/time.h"
#include "stage/physics2d/collider2d.h"
#include "stage/render/particle_system.h"

namespace wl {

// Null entries are skipped and an existing collider is kept whatever its size. A target listed
// twice still gets one collider, because the second pass finds the one added by the first.
void FollowMouse::GiveTargetsColliders() {
    if (!isTriggerCheck) return;
    for (const auto& t : targetTriggers) {
        stage::GameObject* go = t ? t->GetGameObject() : nullptr;
        if (!go || go->GetComponent<stage::Collider2D>()) continue;
        auto* activation = go->GetComponent<TriggerActivation>();
        if (activation && !activation->Enabled()) continue;  // a retired one-time target
        go->AddComponent<stage::BoxCollider2D>();  // size (0, 0): fits the rectangle
    }
}

void FollowMouse::TriggerCheck() {
    stage::GameObject* target = This();
    // Point wins over the dragged thing. With neither there is no check at all, so Miss() does not
    // run either.
    stage::Transform* point = Point ? Point.Get() : target ? target->GetTransform() : nullptr;
    if (point) TriggerCheck(point->Position());
}

void FollowMouse::TriggerCheck(stage::Vec3 position) {
    stage::Log::Info("TriggerCheck 1 Time");
    // With an empty list, anything under the point that carries a TriggerActivation counts,
    // filtered by castLayerMask; otherwise the list itself is the filter and castLayerMask is not
    // used.
    const bool anyTarget = targetTriggers.empty();
    auto hits =
        MyTriggerCheck::HitsAt(position, anyTarget ? castLayerMask : stage::LayerMask::None());
    bool found = false;
    // Tells a step that is left during this pass from one already disabled before it: a check
    // started on a disabled step still goes through its hits.
    const bool wasEnabled = Enabled();
    for (const auto& hit : hits) {
        // A hit may advance the step; a step that has been left does no more.
        if (wasEnabled && !Enabled()) break;
        if (!hit) continue;
        auto* activation = hit->GetComponent<TriggerActivation>();
        if (anyTarget) {
            if (activation) {
                Hit(position, activation);
                found = true;
            }
        } else {
            for (const auto& t : targetTriggers) {
                if (!t || t.Get() != hit->GetTransform()) continue;
                // A listed target without a TriggerActivation sends nothing but still counts as
                // found, so it holds back Miss() and can end the pass under oneTriggerOneTime.
                if (activation)
                    Hit(position, activation);
                else
                    stage::Log::Warning("FollowMouse: target " + hit->Name() +
                                        " has no TriggerActivation");
                found = true;
            }
        }
        if (found && oneTriggerOneTime) break;
    }
    if (!found) Miss();
}

void FollowMouse::Hit(stage::Vec3 p, TriggerActivation* activation) {
    activation->Activation(p, GetGameObject());
    const float now = stage::Time::Now();
    // Effect and sound share this clock while the message below has its own, so one hit may cause
    // both, either or neither.
    if (now > lastCreateTime + triggerEffectCreateInterval) {
        stage::Log::Info("Create Effect");
        lastCreateTime = now;
        CreateTriggerEffect();
        CancelInvoke();  // keeps a pending sound stop from cutting the new sound
        MyPlaySound::Play(triggerSound);
    }
    if (now > lastSendTime + triggerDurationTime / 10) {
        lastSendTime = now;
        InTriggerMessage.SendMessage();
        if (useTriggerValue) {
            // Progress counts messages sent, not hits. Ten additions of 0.1f from 0 reach 1; with
            // triggerDurationTime 1 the messages are over 0.1 s apart, so nine gaps make the
            // quickest finish a little over 0.9 s.
            triggerValue += 0.1f;
            if (triggerValue >= 1) NextStep();
        }
    }
    // Scheduled after the CancelInvoke() above, which would otherwise drop this hit's own
    // ActionEnd.
    if (InTriggerWaitTime > 0) {
        inAction = true;
        Invoke("ActionEnd", InTriggerWaitTime);
    }
}

void FollowMouse::CreateTriggerEffect() {
    stage::GameObject* original = triggerEffectTemplate.Get();
    if (!original) return;
    stage::GameObject* parent = isEffectTop ? GetGameObject()->Root() : GetGameObject()->Parent();
    stage::GameObject* effect = ObjectTools::CreateEntity(original, parent);
    if (!effect) return;
    // Without an export point the effect appears at this component's own object, not at the
    // position that was checked.
    effect->GetTransform()->SetPosition(triggerExportPoint ? triggerExportPoint->Position()
                                                           : GetTransform()->Position());
    effect->SetActive(true);
    effect->GetOrAddComponent<stage::ParticleSystem>()->Play();
    effect->GetOrAddComponent<DestroyByTime>()->time = triggerEffectLife;
}

void FollowMouse::Miss() {
    // The delay bridges short gaps: a miss at 10.1 s stops the sound at 10.6 s, unless a hit that
    // starts a new sound comes first and cancels the stop.
    Invoke("StopTriggerSoundInvoke", 0.5f);
    OutTriggerMessage.SendMessage();
}

void FollowMouse::StopTriggerSoundInvoke() {
    if (!triggerSound.empty()) MyPlaySound::Stop(triggerSound);
}

void FollowMouse::AddPoint() {
    // Returns early only when both points are set; otherwise one new child takes both roles,
    // replacing whichever was set.
    if (Point && triggerExportPoint) return;
    stage::GameObject* point =
        stage::GameObject::Create("Point", GetGameObject(), stage::ObjectKind::Rect);
    point->GetTransform()->SetLocalPosition({0, 0, 0});
    point->GetTransform()->SetLocalScale({1, 1, 1});
    Point = point->GetTransform();
    triggerExportPoint = point->GetTransform();
}

stage::GameObject* FollowMouse::AddTriggerActivation() {
    stage::GameObject* go =
        stage::GameObject::Create("TriggerActivation", GetGameObject(), stage::ObjectKind::Rect);
    go->GetRectTransform()->SetAnchoredPosition3D({0, 0, 0});
    go->GetTransform()->SetLocalScale({1, 1, 1});
    // Having its own collider, this target is passed over by GiveTargetsColliders() and keeps the
    // 100 x 100 size.
    go->AddComponent<stage::BoxCollider2D>()->size = {100, 100};
    go->AddComponent<TriggerActivation>();
    targetPosGO = go;
    targetTriggers = {go->GetTransform()};
    return go;
}

}  // namespace wl
