#pragma once
// 2D colliders: box, circle and polygon shapes on an object, for point queries and trigger
// events (see physics2d.h and physics2d_world.h).
//
// A shape is given in the object's local space (for UI objects: UI units, relative to the
// pivot) and follows the object's full world transform every frame: position, rotation,
// scale and the parents' ones. Boxes and polygons are mapped point by point, so even a
// skewing parent is followed exactly; a circle stays a circle whose radius grows with the
// larger of the two scaled axes.
//
// Only an enabled collider on an object that is active in the hierarchy takes part in
// queries and trigger events. Switch one off with SetEnabled(false). The owner is
// GetGameObject().
//
// Zero sizes fit the object: a box of size (0, 0), a circle of radius 0 and a polygon
// without points take the object's UI rectangle (its size, half its smaller side, its
// corners) on a UI object, and a 1 x 1 square (radius 0.5) on a plain one. Fitted shapes
// follow the rectangle as it changes. Boxes and circles are centred on the object's origin
// (the pivot) plus `offset`, also when fitted.
#include <string>
#include <vector>

#include "stage/core/component.h"
#include "stage/core/math.h"
#include "stage/core/type_registry.h"
#include "stage/physics2d/layer_mask.h"

namespace stage {

class Collider2D;

// Inherit next to Component to hear about the trigger overlaps of the object's colliders:
//   class TrashCan : public stage::Component, public stage::TriggerHandler2D { ... };
// See Physics2DWorld for when the calls come.
class TriggerHandler2D {
public:
    virtual ~TriggerHandler2D() = default;
    virtual void OnTriggerEnter2D(Collider2D* /*other*/) {}
    virtual void OnTriggerStay2D(Collider2D* /*other*/) {}
    virtual void OnTriggerExit2D(Collider2D* /*other*/) {}
};

// A collider's shape in its object's local space: a circle, or convex pieces.
struct LocalShape2D {
    enum class Kind { None, Circle, Pieces };
    Kind kind = Kind::None;
    Vec2 center;
    float radius = 0;
    std::vector<Vec2> vertices;   // the pieces one after the other, counter-clockwise
    std::vector<int> pieceSizes;  // vertex count of each piece (3..8)

    void Clear() {
        kind = Kind::None;
        center = {};
        radius = 0;
        vertices.clear();
        pieceSizes.clear();
    }
    bool operator==(const LocalShape2D&) const = default;
};

class Collider2D : public Component {
    STAGE_COMPONENT(Collider2D, Component)
public:
    bool isTrigger = false;
    std::string layer = "Default";

    // Number of `layer` (Default when the name cannot be registered).
    int LayerIndex() const;
    // Whether the world point lies on the shape (edges included), as the object stands
    // now. False when the collider is off.
    bool OverlapPoint(Vec2 worldPoint) const;
    // Whether both colliders are on and their shapes overlap now (touching edges count).
    bool IsTouching(const Collider2D* other) const;
    // World-space bounding rectangle of the shape as the object stands now (a zero
    // rectangle at the object's position when the shape is empty).
    Rect Bounds() const;

    virtual void GetLocalShape(LocalShape2D& out) const = 0;

protected:
    // Registration with the world; subclasses cannot take these hooks over.
    void OnEnable() final;
    void OnDisable() final;
};

class BoxCollider2D final : public Collider2D {
    STAGE_COMPONENT(BoxCollider2D, Collider2D)
public:
    Vec2 size;  // (0, 0): fit the object
    Vec2 offset;

    void GetLocalShape(LocalShape2D& out) const override;
};

class CircleCollider2D final : public Collider2D {
    STAGE_COMPONENT(CircleCollider2D, Collider2D)
public:
    float radius = 0;  // 0: fit the object
    Vec2 offset;

    void GetLocalShape(LocalShape2D& out) const override;
};

// A simple polygon (convex or not, either winding); it is cut into convex pieces. Points
// that cross each other are logged and then filled as a fan from the first point.
class PolygonCollider2D final : public Collider2D {
    STAGE_COMPONENT(PolygonCollider2D, Collider2D)
public:
    std::vector<Vec2> points;  // empty: fit the object
    Vec2 offset;

    void GetLocalShape(LocalShape2D& out) const override;

private:
    mutable std::vector<Vec2> cachedPoints_;
    mutable LocalShape2D cachedShape_;
    mutable bool cached_ = false;
};

}  // namespace stage
