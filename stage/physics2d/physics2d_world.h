#pragma once
// The collider world: one placed shape per enabled collider on an active object, a
// broad phase over them, point and circle queries, and trigger events.
//
// Shapes follow their objects: every query first brings them to the current transforms,
// and AfterUpdate() does the same before it looks for trigger overlaps. Colliders move by
// their transforms only (there are no bodies, forces or collisions that push things).
//
// Trigger events. After the shapes are placed in AfterUpdate(), every pair of overlapping
// colliders of which at least one is a trigger is found (touching edges count; two
// colliders on the same object never pair). Compared with the pairs of the last pass:
//   exit  for a pair that stopped overlapping,
//   enter for a new pair,
//   stay  for a pair that goes on (not on the frame it entered),
// delivered in that order, each group in hierarchy order of the pair, and each event to
// both sides: OnTriggerEnter2D(other) etc. on every live component of each collider's
// object that inherits TriggerHandler2D, enabled or not, while that object is active.
// Events are collected first and delivered afterwards, so a handler may move, disable or
// destroy anything; an event whose receiver died in the meantime is dropped, and a handler
// that throws is logged and the delivery goes on.
// When a collider is disabled, destroyed or its object deactivated, its pairs end at once
// and their exits go out right away (or, during a delivery, right after the events already
// collected): the other side hears of it while the leaving collider can still be read,
// though it may report IsAlive() false (keep a Ref, never the pointer). The leaving side's
// own components hear of it only when its object is still active (the collider alone was
// switched off).
//
// The pair search tests the shapes with Box2D's overlap test (b2TestOverlap) over
// candidates from a b2DynamicTree, instead of Box2D world contacts: sensor contacts in a
// Box2D world need a dynamic body, while these shapes are moved by transforms.
#include <memory>
#include <vector>

#include "stage/core/engine_module.h"
#include "stage/core/math.h"
#include "stage/physics2d/layer_mask.h"

namespace stage {

class Collider2D;

class Physics2DWorld final : public EngineModule {
public:
    Physics2DWorld();
    ~Physics2DWorld() override;

    // The world of the current engine (installed at start-up; see engine_module.h).
    static Physics2DWorld& Get();
    // The world of the current engine when it has one.
    static Physics2DWorld* Find();

    ModulePhase Phase() const override { return ModulePhase::Colliders; }
    void AfterUpdate() override;

    // Places every shape where its object stands now.
    void SyncTransforms();

    // Colliders whose shape contains the point / overlaps the circle, on layers in `mask`,
    // in reverse hierarchy order (see Physics2D::OverlapPointAll).
    std::vector<Collider2D*> OverlapPointAll(Vec2 point, LayerMask mask);
    std::vector<Collider2D*> OverlapCircleAll(Vec2 center, float radius, LayerMask mask);

    // Layers that queries use when the caller names none; all layers at first.
    LayerMask DefaultQueryMask() const { return defaultQueryMask_; }
    void SetDefaultQueryMask(LayerMask mask) { defaultQueryMask_ = mask; }

    // Colliders in the world now.
    size_t ColliderCount() const;

    // Called by Collider2D as it is switched on and off.
    void Add(Collider2D& collider);
    void Remove(Collider2D& collider);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    LayerMask defaultQueryMask_ = LayerMask::All();
};

}  // namespace stage
