/*
 * Passes an arrival on a drop target to its listeners, closing a one-time target beforehand. Both
 * Activation forms end in the same code; the one registered for calls by name has no position to
 * give and reports zero. EditorInit is separate from that path and just prepares an object as a
 * target.
 */
#include "game/interaction/trigger_activation.h"

#include "game/interaction/step_checks.h"
#include "stage/physics2d/collider2d.h"
#include "stage/ui/image.h"

namespace wl {

STAGE_REGISTER(TriggerActivation) {
    t.Field("oneTime", &TriggerActivation::oneTime)
        .Field("OnTrigger", &TriggerActivation::OnTrigger);
    t.Method("Activation", static_cast<void (TriggerActivation::*)(stage::GameObject*)>(
                               &TriggerActivation::Activation));
    t.Method("EditorInit", &TriggerActivation::EditorInit);
    t.Validate(&StepChecks::DropTarget);
}

void TriggerActivation::Activation(stage::GameObject* go) {
    Activation(stage::Vec3{0, 0, 0}, go);
}

void TriggerActivation::Activation(stage::Vec3 pos, stage::GameObject* go) {
    // Closing comes before the event, so a listener that looks for enabled colliders already finds
    // this target shut.
    if (oneTime) {
        SetEnabled(false);
        if (auto* collider = GetComponent<stage::Collider2D>()) {
            // Off at once (a query later in this frame must miss it), gone at frame end.
            collider->SetEnabled(false);
            stage::Destroy(collider);
        }
    }
    OnTrigger.Invoke(pos, go);
}

void TriggerActivation::EditorInit() {
    stage::Vec2 size{100, 100};
    auto* image = GetComponent<stage::Image>();
    if (image && image->sprite && image->sprite->GetTexture())
        size = {float(image->sprite->GetTexture()->Width()),
                float(image->sprite->GetTexture()->Height())};
    GetGameObject()->GetOrAddComponent<TriggerActivation>();
    // An existing box is resized, not doubled, when this runs again.
    GetGameObject()->GetOrAddComponent<stage::BoxCollider2D>()->size = size;
}

}  // namespace wl
