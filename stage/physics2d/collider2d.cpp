/*
 * Turns collider settings into local shapes and answers point, touch and bounds queries on them.
 * Each GetLocalShape clears its output and fills in a circle or convex pieces, taking the size
 * from FitRect when none is set. The queries get a fresh world shape from CurrentShape on each
 * call. Enabling a collider adds it to the Physics2DWorld and disabling removes it.
 */
#include "stage/physics2d/collider2d.h"

#include <cmath>

#include "stage/core/content_limits.h"
#include "stage/core/game_object.h"
#include "stage/core/log.h"
#include "stage/core/transform.h"
#include "stage/physics2d/convex_pieces.h"
#include "stage/physics2d/internal/world_shape.h"
#include "stage/physics2d/physics2d_world.h"

namespace stage {

STAGE_REGISTER(Collider2D) {
    t.Field("isTrigger", &Collider2D::isTrigger).Field("layer", &Collider2D::layer);
}
STAGE_REGISTER(BoxCollider2D) {
    t.Field("size", &BoxCollider2D::size).Field("offset", &BoxCollider2D::offset);
}
STAGE_REGISTER(CircleCollider2D) {
    t.Field("radius", &CircleCollider2D::radius).Field("offset", &CircleCollider2D::offset);
}
STAGE_REGISTER(PolygonCollider2D) {
    t.Field("points", &PolygonCollider2D::points, FieldBounds::Length(limits::kPolygonPoints))
        .Field("offset", &PolygonCollider2D::offset);
}

namespace {

// The object's rectangle for fitted shapes; the unit square around the origin otherwise.
Rect FitRect(const Component& c) {
    if (RectTransform* r = c.GetRectTransform()) return r->GetRect();
    return {-0.5f, -0.5f, 1, 1};
}

// The corners run counter-clockwise from lo, as LocalShape2D requires; this holds while lo is
// below and left of hi.
void SetQuad(LocalShape2D& out, Vec2 lo, Vec2 hi) {
    out.kind = LocalShape2D::Kind::Pieces;
    out.vertices = {{lo.x, lo.y}, {hi.x, lo.y}, {hi.x, hi.y}, {lo.x, hi.y}};
    out.pieceSizes = {4};
}

}  // namespace

// ---- Collider2D ----

int Collider2D::LayerIndex() const {
    int index = Physics2D::NameToLayer(layer);
    return index < 0 ? 0 : index;
}

void Collider2D::OnEnable() {
    Physics2DWorld::Get().Add(*this);
}

void Collider2D::OnDisable() {
    // Find can return null, and then there is no world to leave.
    if (Physics2DWorld* world = Physics2DWorld::Find()) world->Remove(*this);
}

bool Collider2D::OverlapPoint(Vec2 worldPoint) const {
    if (!IsActiveAndEnabled()) return false;
    physics2d::WorldShape shape;
    physics2d::CurrentShape(*this, shape);
    return shape.TestPoint(worldPoint);
}

bool Collider2D::IsTouching(const Collider2D* other) const {
    if (!other || other == this || !IsActiveAndEnabled() || !other->IsActiveAndEnabled())
        return false;
    physics2d::WorldShape a, b;
    physics2d::CurrentShape(*this, a);
    physics2d::CurrentShape(*other, b);
    return a.Overlaps(b);
}

// Unlike OverlapPoint and IsTouching, this does not ask whether the collider is enabled.
Rect Collider2D::Bounds() const {
    physics2d::WorldShape shape;
    physics2d::CurrentShape(*this, shape);
    if (shape.Empty()) {
        Transform* t = GetTransform();
        Vec2 p = t ? t->Position().xy() : Vec2{};
        return {p.x, p.y, 0, 0};
    }
    return shape.Bounds();
}

// ---- Shapes ----

void BoxCollider2D::GetLocalShape(LocalShape2D& out) const {
    out.Clear();
    // Negative sizes count as positive, which keeps lo below hi: size (4, -2) with offset (1, 0)
    // gives the corners (-1, -1) and (3, 1).
    Vec2 half{std::fabs(size.x) * 0.5f, std::fabs(size.y) * 0.5f};
    // Both sides must be zero to fit the object; a size of (4, 0) stays a flat box.
    if (size.x == 0 && size.y == 0) half = FitRect(*this).Size() * 0.5f;
    SetQuad(out, offset - half, offset + half);
}

void CircleCollider2D::GetLocalShape(LocalShape2D& out) const {
    out.Clear();
    out.kind = LocalShape2D::Kind::Circle;
    out.center = offset;
    out.radius = std::fabs(radius);
    if (radius == 0) {
        Vec2 s = FitRect(*this).Size();
        // The smaller side decides, so a 100 x 40 rectangle gives radius 20.
        out.radius = std::min(std::fabs(s.x), std::fabs(s.y)) * 0.5f;
    }
}

void PolygonCollider2D::GetLocalShape(LocalShape2D& out) const {
    out.Clear();
    if (points.empty()) {
        Rect r = FitRect(*this);
        SetQuad(out, r.Min() + offset, r.Max() + offset);
        return;
    }
    // The points are compared by value, so edits in place are noticed. They are stored before the
    // cut succeeds or fails, so a crossing outline is logged once per change and not on every
    // call.
    if (!cached_ || cachedPoints_ != points) {
        cachedPoints_ = points;
        cached_ = true;
        cachedShape_.Clear();
        cachedShape_.kind = LocalShape2D::Kind::Pieces;
        if (!physics2d::ConvexPieces(points, cachedShape_.vertices, cachedShape_.pieceSizes)) {
            GameObject* o = GetGameObject();
            Log::Warning("PolygonCollider2D on '" + (o ? o->Path() : std::string()) +
                         "': the points cross each other; the shape is filled as a fan");
        }
    }
    out = cachedShape_;
    // The cache holds the shape without the offset, so moving the offset needs no new cut.
    for (Vec2& v : out.vertices) v += offset;
}

}  // namespace stage
