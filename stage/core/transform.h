#pragma once
// Position, rotation and scale of an object relative to its parent.
#include "stage/core/component.h"
#include "stage/core/math.h"
#include "stage/core/type_registry.h"

namespace stage {

// Affine 3D matrix (rotation/scale in m, then translation t).
struct Affine {
    float m[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    Vec3 t;
    Vec3 Apply(Vec3 p) const {
        return {m[0][0] * p.x + m[0][1] * p.y + m[0][2] * p.z + t.x,
                m[1][0] * p.x + m[1][1] * p.y + m[1][2] * p.z + t.y,
                m[2][0] * p.x + m[2][1] * p.y + m[2][2] * p.z + t.z};
    }
    Vec3 ApplyVector(Vec3 p) const {
        return {m[0][0] * p.x + m[0][1] * p.y + m[0][2] * p.z,
                m[1][0] * p.x + m[1][1] * p.y + m[1][2] * p.z,
                m[2][0] * p.x + m[2][1] * p.y + m[2][2] * p.z};
    }
    Affine operator*(const Affine& o) const;
    Affine Inverse() const;
    static Affine TRS(Vec3 position, const Quat& rotation, Vec3 scale);
};

class Transform : public Component {
    STAGE_COMPONENT(Transform, Component)
public:
    virtual Vec3 LocalPosition() const { return localPosition_; }
    virtual void SetLocalPosition(Vec3 p) { localPosition_ = p; }
    Quat LocalRotation() const { return localRotation_; }
    void SetLocalRotation(const Quat& q) { localRotation_ = q; }
    Vec3 LocalEulerAngles() const { return localRotation_.EulerAngles(); }
    void SetLocalEulerAngles(Vec3 degrees) { localRotation_ = Quat::Euler(degrees); }
    Vec3 LocalScale() const { return localScale_; }
    void SetLocalScale(Vec3 s) { localScale_ = s; }

    Vec3 Position() const;
    void SetPosition(Vec3 world);
    Quat Rotation() const;
    void SetRotation(const Quat& world);
    Vec3 EulerAngles() const { return Rotation().EulerAngles(); }
    void SetEulerAngles(Vec3 degrees) { SetRotation(Quat::Euler(degrees)); }
    // World scale, ignoring skew from rotated parents.
    Vec3 LossyScale() const;

    Affine LocalMatrix() const;
    // The local matrix and the rectangle when the parent's rectangle is `parentRect`
    // (a plain transform ignores it and has a zero rectangle).
    Affine LocalMatrixIn(const Rect& parentRect) const;
    virtual Vec3 LocalPositionIn(const Rect& /*parentRect*/) const { return localPosition_; }
    virtual Rect RectIn(const Rect& /*parentRect*/) const { return {}; }
    Affine LocalToWorld() const;
    Affine WorldToLocal() const { return LocalToWorld().Inverse(); }
    Vec3 TransformPoint(Vec3 local) const { return LocalToWorld().Apply(local); }
    Vec3 InverseTransformPoint(Vec3 world) const { return WorldToLocal().Apply(world); }
    Vec3 TransformVector(Vec3 local) const { return LocalToWorld().ApplyVector(local); }
    Vec3 InverseTransformVector(Vec3 world) const { return WorldToLocal().ApplyVector(world); }

    // Hierarchy shortcuts over the object's.
    Transform* Parent() const;
    void SetParent(Transform* parent, bool worldPositionStays = true);
    size_t ChildCount() const;
    Transform* GetChild(size_t index) const;
    Transform* Find(std::string_view path) const;
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling();

    // Copies the local placement (and for rectangles the layout) of another transform.
    virtual void CopyPlacement(const Transform& from) {
        localPosition_ = from.localPosition_;
        localRotation_ = from.localRotation_;
        localScale_ = from.localScale_;
    }

protected:
    Vec3 localPosition_;
    Quat localRotation_;
    Vec3 localScale_{1, 1, 1};
};

// A UI rectangle laid out inside its parent's rectangle by anchors, pivot, anchored
// position and size delta. Its local position is derived from these.
class RectTransform : public Transform {
    STAGE_COMPONENT(RectTransform, Transform)
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 sizeDelta{100, 100};

    Vec2 AnchoredPosition() const { return anchored_.xy(); }
    void SetAnchoredPosition(Vec2 p) {
        anchored_.x = p.x;
        anchored_.y = p.y;
    }
    Vec3 AnchoredPosition3D() const { return anchored_; }
    void SetAnchoredPosition3D(Vec3 p) { anchored_ = p; }

    Vec3 LocalPosition() const override { return LocalPositionIn(ParentRect()); }
    void SetLocalPosition(Vec3 p) override;
    Vec3 LocalPositionIn(const Rect& parentRect) const override;
    Rect RectIn(const Rect& parentRect) const override;

    // The rectangle in local space (relative to the pivot).
    Rect GetRect() const { return RectIn(ParentRect()); }
    Vec2 Size() const { return GetRect().Size(); }
    // Sets sizeDelta so the rectangle gets this size along an axis (0 = x, 1 = y).
    void SetSizeWithCurrentAnchors(int axis, float size);
    // World corners: bottom-left, top-left, top-right, bottom-right.
    void GetWorldCorners(Vec3 out[4]) const;
    // Rectangle of the parent (a zero rectangle when the parent is not a RectTransform).
    Rect ParentRect() const;

    void CopyPlacement(const Transform& from) override {
        Transform::CopyPlacement(from);
        if (auto* r = dynamic_cast<const RectTransform*>(&from)) {
            anchorMin = r->anchorMin;
            anchorMax = r->anchorMax;
            pivot = r->pivot;
            sizeDelta = r->sizeDelta;
            anchored_ = r->anchored_;
        }
    }

private:
    Vec3 anchored_;
};

}  // namespace stage
