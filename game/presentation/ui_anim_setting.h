#pragma once
// An animation setting for one UI item: which of move, rotate, scale and fade are used, in
// which direction, with which easing, delay and duration. In-settings end at the item's
// rest state, out-settings start from it, state-settings add to it.
#include "stage/core/math.h"
#include "stage/core/type_registry.h"
#include "stage/tween/animation_curve.h"
#include "stage/tween/easing.h"
#include "stage/tween/shortcuts.h"

namespace wl {

enum class UIAnimSettingType { In = 0, Out = 1, State = 2 };
enum class UIEaseType { Ease = 0, AnimationCurve = 1 };
enum class UIMoveDirection {
    Left = 0,
    Right = 1,
    Top = 2,
    Bottom = 3,
    TopLeft = 4,
    TopCenter = 5,
    TopRight = 6,
    MiddleLeft = 7,
    MiddleCenter = 8,
    MiddleRight = 9,
    BottomLeft = 10,
    BottomCenter = 11,
    BottomRight = 12,
    CustomPosition = 13,
};

// The fields every part shares.
struct UIAnimPart {
    bool enabled = false;
    UIAnimSettingType animationType = UIAnimSettingType::In;
    UIEaseType easeType = UIEaseType::Ease;
    stage::Ease ease = stage::Ease::Linear;
    stage::AnimationCurve animationCurve;
    float startDelay = 0;
    float duration = 0.5f;

    // Eases `tween` by `ease` or, with UIEaseType::AnimationCurve, by the curve (an empty
    // curve is logged and `ease` is used instead).
    void ApplyEase(stage::Tween& tween) const;
    bool operator==(const UIAnimPart&) const = default;
};

struct UIMoveSetting : UIAnimPart {
    STAGE_RECORD(UIMoveSetting)
    UIMoveDirection moveDirection = UIMoveDirection::Left;
    stage::Vec3 customPosition;
    bool operator==(const UIMoveSetting&) const = default;
};

struct UIRotateSetting : UIAnimPart {
    STAGE_RECORD(UIRotateSetting)
    stage::Vec3 rotation;  // Euler angles, degrees
    stage::RotateMode rotateMode = stage::RotateMode::FastBeyond360;
    bool operator==(const UIRotateSetting&) const = default;
};

struct UIScaleSetting : UIAnimPart {
    STAGE_RECORD(UIScaleSetting)
    stage::Vec3 scale;
    bool operator==(const UIScaleSetting&) const = default;
};

struct UIFadeSetting : UIAnimPart {
    STAGE_RECORD(UIFadeSetting)
    float alpha = 1;
    bool operator==(const UIFadeSetting&) const = default;
};

struct UIAnimSetting {
    STAGE_RECORD(UIAnimSetting)

    UIAnimSettingType animationType = UIAnimSettingType::In;
    UIMoveSetting move;
    UIRotateSetting rotate;
    UIScaleSetting scale;
    UIFadeSetting fade;

    UIAnimSetting() : UIAnimSetting(UIAnimSettingType::In) {}
    // Every part disabled and of the setting's type.
    explicit UIAnimSetting(UIAnimSettingType type);

    bool operator==(const UIAnimSetting&) const = default;
    bool AnyEnabled() const {
        return move.enabled || rotate.enabled || scale.enabled || fade.enabled;
    }
};

}  // namespace wl

STAGE_ENUM(wl::UIAnimSettingType, {"In", 0}, {"Out", 1}, {"State", 2})
STAGE_ENUM(wl::UIEaseType, {"Ease", 0}, {"AnimationCurve", 1})
STAGE_ENUM(wl::UIMoveDirection, {"Left", 0}, {"Right", 1}, {"Top", 2}, {"Bottom", 3},
           {"TopLeft", 4}, {"TopCenter", 5}, {"TopRight", 6}, {"MiddleLeft", 7},
           {"MiddleCenter", 8}, {"MiddleRight", 9}, {"BottomLeft", 10}, {"BottomCenter", 11},
           {"BottomRight", 12}, {"CustomPosition", 13})
