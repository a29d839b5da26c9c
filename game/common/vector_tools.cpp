/*
 * Picks the nearest transform that carries a 2D collider, and turns a transform to face another in
 * the plane.
 */
#include "game/common/vector_tools.h"

#include <cmath>
#include <numbers>

#include "stage/physics2d/collider2d.h"

namespace wl {

stage::Transform* VectorTools::GetClosestTran(const stage::Transform* t,
                                              const std::vector<stage::Transform*>& set) {
    if (!t) return nullptr;
    stage::Vec3 from = t->Position();
    stage::Transform* best = nullptr;
    float bestDistance = 0;
    for (stage::Transform* e : set) {
        if (!e || !e->IsAlive() || !e->GetGameObject()->GetComponent<stage::Collider2D>()) continue;
        float d = stage::Vec3::Distance(from, e->Position());
        // The null test accepts the first candidate whatever its distance; the strict comparison
        // then keeps the earlier element on a tie.
        if (!best || d < bestDistance) {
            best = e;
            bestDistance = d;
        }
    }
    return best;
}

void Transform2D::LookAt(stage::Transform* t, const stage::Transform* target) {
    if (!t || !target) return;
    stage::Vec3 p = t->Position();
    stage::Vec3 q = target->Position();
    stage::Vec2 dir = (q.xy() - p.xy()).Normalized();
    // The unsigned angle to the right direction; 0 when the points coincide.
    float a = 0;
    // Rounding can push dir.x just past 1, where acos gives NaN, hence the clamp.
    if (dir.SqrLength() > 0)
        a = std::acos(stage::Mathf::Clamp(dir.x, -1.0f, 1.0f)) * 180.0f / std::numbers::pi_v<float>;
    // The arc cosine cannot tell up from down: straight up and straight down both give 90, and the
    // height test turns the latter into 270.
    t->SetEulerAngles({0, 0, p.y > q.y ? 360.0f - a : a});
}

}  // namespace wl
