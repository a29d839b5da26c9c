#include "stage/ui/canvas_group.h"

#include "stage/core/game_object.h"

namespace stage {

STAGE_REGISTER(CanvasGroup) {
    t.Field("alpha", &CanvasGroup::alpha);
    t.Field("interactable", &CanvasGroup::interactable);
    t.Field("blocksRaycasts", &CanvasGroup::blocksRaycasts);
    t.Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
}

namespace {
// Walks the enabled groups from `object` upwards, stopping after one that ignores its
// parents. `visit` returns false to stop early.
template <class F>
void WalkGroups(const GameObject* object, F&& visit) {
    for (const GameObject* o = object; o; o = o->Parent()) {
        bool stop = false;
        for (const auto& c : o->Components()) {
            // By registered type: this runs for every selectable every frame, too often
            // for dynamic_cast.
            if (!c->Type().IsA(CanvasGroup::StaticType())) continue;
            auto* g = static_cast<const CanvasGroup*>(c.get());
            if (!g->IsAlive() || !g->Enabled()) continue;
            if (!visit(*g)) return;
            if (g->ignoreParentGroups) stop = true;
        }
        if (stop) return;
    }
}
}  // namespace

float CanvasGroup::EffectiveAlpha(const GameObject* object) {
    float a = 1;
    WalkGroups(object, [&](const CanvasGroup& g) {
        a *= g.alpha;
        return true;
    });
    // Clamped once at the end, so alphas of 2 and 0.25 give 0.5, not 0.25.
    return Mathf::Clamp01(a);
}

bool CanvasGroup::BlocksRaycasts(const GameObject* object) {
    bool blocks = true;
    WalkGroups(object, [&](const CanvasGroup& g) {
        blocks = g.blocksRaycasts;
        return blocks;
    });
    return blocks;
}

bool CanvasGroup::Interactable(const GameObject* object) {
    bool on = true;
    WalkGroups(object, [&](const CanvasGroup& g) {
        on = g.interactable;
        return on;
    });
    return on;
}

}  // namespace stage
