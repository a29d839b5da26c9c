/*
 * Turns the position of a moving point into in and out events. InitWithGO makes the listed targets
 * findable by a point query; Check then decides whether the point has moved enough, queries the
 * colliders under it and passes each hit to In or Out, which share isInTrigger.
 */
#include "game/interaction/my_trigger_check.h"

#include <algorithm>

#include "stage/physics2d/collider2d.h"
#include "stage/physics2d/physics2d.h"
#include "stage/ui/image.h"

namespace wl {

STAGE_REGISTER(MyTriggerCheck) {
    t.Field("targetTriggers", &MyTriggerCheck::targetTriggers)
        .Field("castLayerMask", &MyTriggerCheck::castLayerMask)
        .Field("checkPoint", &MyTriggerCheck::checkPoint)
        .Field("InTriggerEvent", &MyTriggerCheck::InTriggerEvent)
        .Field("OutTriggerEvent", &MyTriggerCheck::OutTriggerEvent)
        .Field("DetectionErrorValue", &MyTriggerCheck::DetectionErrorValue);
}

void MyTriggerCheck::InitWithGO(stage::GameObject* parent) {
    if (!checkPoint && parent) checkPoint = parent->GetTransform();
    for (const auto& target : targetTriggers) {
        stage::GameObject* go = target.Get();
        if (!go) continue;
        go->GetOrAddComponent<TriggerActivation>();
        auto* box = go->GetOrAddComponent<stage::BoxCollider2D>();
        stage::RectTransform* rect = go->GetRectTransform();
        if (go->GetComponent<stage::Image>() && rect)
            box->size = rect->Size();
        else
            box->size = {100, 100};
    }
}

std::vector<stage::Ref<stage::GameObject>> MyTriggerCheck::HitsAt(stage::Vec3 point,
                                                                  stage::LayerMask mask) {
    std::vector<stage::Collider2D*> hits =
        mask.Empty() ? stage::Physics2D::OverlapPointAll(point.xy())
                     : stage::Physics2D::OverlapPointAll(point.xy(), mask);
    std::vector<stage::Ref<stage::GameObject>> objects;
    objects.reserve(hits.size());
    // References rather than plain pointers, because a listener may destroy an object while Check
    // is still walking the list.
    for (stage::Collider2D* c : hits) objects.emplace_back(c->GetGameObject());
    return objects;
}

bool MyTriggerCheck::IsTarget(const stage::GameObject* go) const {
    // Only a list without entries opens the test to any TriggerActivation. A list whose references
    // have all become empty accepts nothing.
    if (targetTriggers.empty()) return go->GetComponent<TriggerActivation>() != nullptr;
    return std::any_of(targetTriggers.begin(), targetTriggers.end(),
                       [go](const auto& t) { return t.Get() == go; });
}

void MyTriggerCheck::Check() {
    if (!checkPoint) return;
    stage::Vec3 p = checkPoint->Position();
    // lastPos stays put when a check is skipped, so small moves add up: with a limit of 0.2, a
    // move of 0.15 is skipped and a second one in the same direction, 0.30 in total, is tested.
    if (stage::Vec3::Distance(lastPos, p) <= DetectionErrorValue) return;
    lastPos = p;
    // With listed targets the query covers all layers and IsTarget does the filtering.
    stage::LayerMask mask = targetTriggers.empty() ? castLayerMask : stage::LayerMask::None();
    auto hits = HitsAt(p, mask);
    if (hits.empty()) {
        Out();
        return;
    }
    // Target then other object fires In and Out within one check and ends outside; the reverse
    // order ends inside.
    for (const auto& hit : hits) {
        stage::GameObject* go = hit.Get();
        if (!go) continue;  // destroyed by an earlier listener
        if (IsTarget(go))
            In(p, go);
        else
            Out();
    }
}

void MyTriggerCheck::In(stage::Vec3 p, stage::GameObject* go) {
    isInTrigger = true;
    InTriggerEvent.Invoke(p, go);
}

void MyTriggerCheck::Out() {
    if (!isInTrigger) return;
    // Cleared before the event, so a listener that runs into Out again does not fire it twice for
    // one leaving.
    isInTrigger = false;
    OutTriggerEvent.Invoke();
}

}  // namespace wl
