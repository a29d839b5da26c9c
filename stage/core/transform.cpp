/*
 * Computes where objects stand in the world by combining local placements up the parent chain, and
 * derives a UI rectangle's size and position from its parent's rectangle. Nothing is cached: world
 * values are worked out from the hierarchy at each call, so a change to an ancestor shows at once.
 * World setters convert into the parent's space and store only local values. Rectangles depend on
 * their parents' (top down), while matrices are multiplied towards the root (bottom up).
 */
#include "stage/core/transform.h"

#include "stage/core/game_object.h"

namespace stage {

STAGE_REGISTER(Transform) {}
// Only the layout fields are registered; the anchored position is not a field and is set through
// its setters or CopyPlacement.
STAGE_REGISTER(RectTransform) {
    t.Field("anchorMin", &RectTransform::anchorMin);
    t.Field("anchorMax", &RectTransform::anchorMax);
    t.Field("pivot", &RectTransform::pivot);
    t.Field("sizeDelta", &RectTransform::sizeDelta);
}

// The product applies `o` first, then this: (a * b).Apply(p) equals a.Apply(b.Apply(p)). A
// parent's matrix therefore goes on the left.
Affine Affine::operator*(const Affine& o) const {
    Affine r;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            r.m[i][j] = m[i][0] * o.m[0][j] + m[i][1] * o.m[1][j] + m[i][2] * o.m[2][j];
    r.t = Apply(o.t);
    return r;
}

Affine Affine::Inverse() const {
    const auto& a = m;
    float det = a[0][0] * (a[1][1] * a[2][2] - a[1][2] * a[2][1]) -
                a[0][1] * (a[1][0] * a[2][2] - a[1][2] * a[2][0]) +
                a[0][2] * (a[1][0] * a[2][1] - a[1][1] * a[2][0]);
    Affine r;
    // Tiny scales count as degenerate too: a uniform scale of 0.00005 gives a determinant of
    // 1.25e-13.
    if (std::fabs(det) < 1e-12f) {
        r.t = -t;  // degenerate (zero scale): undo the translation only
        return r;
    }
    float inv = 1.0f / det;
    r.m[0][0] = (a[1][1] * a[2][2] - a[1][2] * a[2][1]) * inv;
    r.m[0][1] = (a[0][2] * a[2][1] - a[0][1] * a[2][2]) * inv;
    r.m[0][2] = (a[0][1] * a[1][2] - a[0][2] * a[1][1]) * inv;
    r.m[1][0] = (a[1][2] * a[2][0] - a[1][0] * a[2][2]) * inv;
    r.m[1][1] = (a[0][0] * a[2][2] - a[0][2] * a[2][0]) * inv;
    r.m[1][2] = (a[0][2] * a[1][0] - a[0][0] * a[1][2]) * inv;
    r.m[2][0] = (a[1][0] * a[2][1] - a[1][1] * a[2][0]) * inv;
    r.m[2][1] = (a[0][1] * a[2][0] - a[0][0] * a[2][1]) * inv;
    r.m[2][2] = (a[0][0] * a[1][1] - a[0][1] * a[1][0]) * inv;
    // The offset has to pass through the inverted matrix as well. With scale 2 and translation 10,
    // local 2 maps to 14; back, 14 * 0.5 - 5 = 2.
    r.t = -r.ApplyVector(t);
    return r;
}

Affine Affine::TRS(Vec3 p, const Quat& q, Vec3 s) {
    Affine r;
    Vec3 cx{1, 0, 0}, cy{0, 1, 0}, cz{0, 0, 1};
    if (q.x != 0 || q.y != 0 || q.z != 0) {  // no rotation leaves the axes exactly as they are
        cx = q * cx;
        cy = q * cy;
        cz = q * cz;
    }
    // Each column is a rotated axis times its own scale, so points are scaled first, then rotated,
    // then moved by `p`.
    r.m[0][0] = cx.x * s.x;
    r.m[0][1] = cy.x * s.y;
    r.m[0][2] = cz.x * s.z;
    r.m[1][0] = cx.y * s.x;
    r.m[1][1] = cy.y * s.y;
    r.m[1][2] = cz.y * s.z;
    r.m[2][0] = cx.z * s.x;
    r.m[2][1] = cy.z * s.y;
    r.m[2][2] = cz.z * s.z;
    r.t = p;
    return r;
}

Affine Transform::LocalMatrix() const {
    return Affine::TRS(LocalPosition(), localRotation_, localScale_);
}

Affine Transform::LocalMatrixIn(const Rect& parentRect) const {
    return Affine::TRS(LocalPositionIn(parentRect), localRotation_, localScale_);
}

Affine Transform::LocalToWorld() const {
    // Rectangles are laid out from the top down, each in its parent's, and the matrices
    // multiplied from the bottom up. The lowest kKept levels keep their parent's rectangle
    // on the way; levels above them (seldom any) find it again.
    constexpr int kKept = 32;
    const Transform* chain[kKept];
    int n = 0;
    const Transform* above = this;
    for (; above && n < kKept; above = above->Parent()) chain[n++] = above;
    Rect parentRect[kKept];
    // The rectangle that the topmost kept level is laid out in; it stays zero at the root or under
    // a plain transform.
    const RectTransform* top = above ? above->GetRectTransform() : nullptr;
    Rect rect = top ? top->GetRect() : Rect{};
    for (int i = n - 1; i >= 0; --i) {
        parentRect[i] = rect;
        rect = chain[i]->RectIn(rect);
    }
    // The chain starts with this transform, so it has at least one entry.
    Affine m = chain[0]->LocalMatrixIn(parentRect[0]);
    for (int i = 1; i < n; ++i) m = chain[i]->LocalMatrixIn(parentRect[i]) * m;
    for (; above; above = above->Parent()) m = above->LocalMatrix() * m;
    return m;
}

Transform* Transform::Parent() const {
    GameObject* o = GetGameObject();
    return o && o->Parent() ? o->Parent()->GetTransform() : nullptr;
}

// The local position is expressed in the parent's space, so the parent's matrix is applied to it,
// not this transform's own.
Vec3 Transform::Position() const {
    Transform* p = Parent();
    return p ? p->TransformPoint(LocalPosition()) : LocalPosition();
}

// SetLocalPosition is virtual: for a RectTransform the result ends up in the anchored position.
void Transform::SetPosition(Vec3 world) {
    Transform* p = Parent();
    SetLocalPosition(p ? p->InverseTransformPoint(world) : world);
}

Quat Transform::Rotation() const {
    Quat q = localRotation_;
    for (Transform* p = Parent(); p; p = p->Parent()) q = p->localRotation_ * q;
    return q;
}

void Transform::SetRotation(const Quat& world) {
    Transform* p = Parent();
    // Rotation() puts the parent's rotation on the left, so its inverse on the left cancels it and
    // leaves `world`.
    localRotation_ = p ? p->Rotation().Inverse() * world : world;
}

Vec3 Transform::LossyScale() const {
    Vec3 s = localScale_;
    for (Transform* p = Parent(); p; p = p->Parent()) s = Vec3::Scale(s, p->localScale_);
    return s;
}

// This and the hierarchy calls below go straight to the game object, so the transform must belong
// to one.
void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    GetGameObject()->SetParent(parent ? parent->GetGameObject() : nullptr, worldPositionStays);
}

size_t Transform::ChildCount() const {
    return GetGameObject()->ChildCount();
}

Transform* Transform::GetChild(size_t index) const {
    GameObject* c = GetGameObject()->Child(index);
    return c ? c->GetTransform() : nullptr;
}

Transform* Transform::Find(std::string_view path) const {
    GameObject* c = GetGameObject()->FindChild(path);
    return c ? c->GetTransform() : nullptr;
}

int Transform::SiblingIndex() const {
    return GetGameObject()->SiblingIndex();
}
void Transform::SetSiblingIndex(int index) {
    GetGameObject()->SetSiblingIndex(index);
}
void Transform::SetAsLastSibling() {
    GetGameObject()->SetAsLastSibling();
}
void Transform::SetAsFirstSibling() {
    GetGameObject()->SetAsFirstSibling();
}

// ---- RectTransform ----

Rect RectTransform::ParentRect() const {
    GameObject* o = GetGameObject();
    GameObject* p = o ? o->Parent() : nullptr;
    if (p)
        if (auto* pr = p->GetRectTransform()) return pr->GetRect();
    return {};
}

// The anchors take a share of the parent's size and sizeDelta is added. Anchors 0 to 1 in a parent
// 800 wide with sizeDelta -20 give 780; pivot 0.5 then puts the left edge at -390.
Rect RectTransform::RectIn(const Rect& pr) const {
    float w = (anchorMax.x - anchorMin.x) * pr.width + sizeDelta.x;
    float h = (anchorMax.y - anchorMin.y) * pr.height + sizeDelta.y;
    return {-pivot.x * w, -pivot.y * h, w, h};
}

// The point between the two anchors, at the pivot's fraction, in the parent's space. With a parent
// from -400 to 400, anchors 0.25 and 0.75 lie at -200 and 200; pivot 0 picks -200, pivot 0.5 picks
// 0.
static Vec2 AnchorReference(const RectTransform& r, const Rect& pr) {
    Vec2 amin{pr.x + r.anchorMin.x * pr.width, pr.y + r.anchorMin.y * pr.height};
    Vec2 amax{pr.x + r.anchorMax.x * pr.width, pr.y + r.anchorMax.y * pr.height};
    return {amin.x + (amax.x - amin.x) * r.pivot.x, amin.y + (amax.y - amin.y) * r.pivot.y};
}

Vec3 RectTransform::LocalPositionIn(const Rect& parentRect) const {
    Vec2 ref = AnchorReference(*this, parentRect);
    return {ref.x + anchored_.x, ref.y + anchored_.y, anchored_.z};
}

// Reverses LocalPositionIn. What is stored is the offset from the anchors, so a later change of
// anchors, pivot or parent size moves the local position.
void RectTransform::SetLocalPosition(Vec3 p) {
    Vec2 ref = AnchorReference(*this, ParentRect());
    anchored_ = {p.x - ref.x, p.y - ref.y, p.z};
}

// Solves RectIn for sizeDelta: 300 wide with anchors 0 to 1 in a parent of 800 stores -500. The
// size holds only until the parent's size or the anchors change.
void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
    Rect pr = ParentRect();
    if (axis == 0)
        sizeDelta.x = size - (anchorMax.x - anchorMin.x) * pr.width;
    else
        sizeDelta.y = size - (anchorMax.y - anchorMin.y) * pr.height;
}

void RectTransform::GetWorldCorners(Vec3 out[4]) const {
    Rect r = GetRect();
    Affine m = LocalToWorld();
    // The rectangle is relative to the pivot, which is the local origin, so its corners can go
    // through the matrix as they are.
    out[0] = m.Apply({r.x, r.y, 0});
    out[1] = m.Apply({r.x, r.y + r.height, 0});
    out[2] = m.Apply({r.x + r.width, r.y + r.height, 0});
    out[3] = m.Apply({r.x + r.width, r.y, 0});
}

}  // namespace stage
