/*
 * Forwards the free query functions to the current engine's Physics2DWorld. Queries look it up
 * with Find(), so without a world they return no hits. Overloads without a mask fetch the default
 * one first, and the single-hit versions take the front of the full list.
 */
#include "stage/physics2d/physics2d.h"

#include "stage/physics2d/physics2d_world.h"

namespace stage::Physics2D {
namespace {
Collider2D* First(const std::vector<Collider2D*>& hits) {
    // Relies on the world's sorting: the front hit is the last in hierarchy order.
    return hits.empty() ? nullptr : hits.front();
}
}  // namespace

LayerMask DefaultQueryMask() {
    Physics2DWorld* world = Physics2DWorld::Find();
    // Falls back to the value a new world starts with.
    return world ? world->DefaultQueryMask() : LayerMask::All();
}

void SetDefaultQueryMask(LayerMask mask) {
    Physics2DWorld::Get().SetDefaultQueryMask(mask);
}

std::vector<Collider2D*> OverlapPointAll(Vec2 worldPoint, LayerMask mask) {
    Physics2DWorld* world = Physics2DWorld::Find();
    return world ? world->OverlapPointAll(worldPoint, mask) : std::vector<Collider2D*>{};
}

std::vector<Collider2D*> OverlapPointAll(Vec2 worldPoint) {
    return OverlapPointAll(worldPoint, DefaultQueryMask());
}

Collider2D* OverlapPoint(Vec2 worldPoint, LayerMask mask) {
    // Costs as much as the full query, since all hits are collected and sorted first.
    return First(OverlapPointAll(worldPoint, mask));
}
Collider2D* OverlapPoint(Vec2 worldPoint) {
    return First(OverlapPointAll(worldPoint));
}

std::vector<Collider2D*> OverlapCircleAll(Vec2 center, float radius, LayerMask mask) {
    Physics2DWorld* world = Physics2DWorld::Find();
    return world ? world->OverlapCircleAll(center, radius, mask) : std::vector<Collider2D*>{};
}

std::vector<Collider2D*> OverlapCircleAll(Vec2 center, float radius) {
    return OverlapCircleAll(center, radius, DefaultQueryMask());
}

Collider2D* OverlapCircle(Vec2 center, float radius, LayerMask mask) {
    return First(OverlapCircleAll(center, radius, mask));
}
Collider2D* OverlapCircle(Vec2 center, float radius) {
    return First(OverlapCircleAll(center, radius));
}

}  // namespace stage::Physics2D
