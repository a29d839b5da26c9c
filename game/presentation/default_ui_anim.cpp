/*
 * Builds the shared animation presets from four small helpers, each enabling just the parts it
 * needs (move, move with rotation, scale or fade) and leaving the rest of the setting at its
 * defaults. The WL_PRESET macro turns each table row into an accessor that returns one constant
 * object.
 */
#include "game/presentation/default_ui_anim.h"

namespace wl {

using stage::Ease;
using Type = UIAnimSettingType;

namespace {

constexpr float kDuration = DefaultUIAnim::durationTime;

UIAnimSetting MoveOnly(Type type, UIMoveDirection direction, Ease ease) {
    UIAnimSetting s(type);
    s.move.enabled = true;
    s.move.moveDirection = direction;
    s.move.ease = ease;
    s.move.duration = kDuration;
    return s;
}

// Starts from the plain move and adds a half turn about x. The turn takes 0.7 * 2 = 1.4 against
// 0.7 for the move, so it is still running when the move has ended.
UIAnimSetting MoveAndFlip(Type type, Ease moveEase, Ease rotateEase) {
    UIAnimSetting s = MoveOnly(type, UIMoveDirection::Left, moveEase);
    s.rotate.enabled = true;
    s.rotate.rotation = {180, 0, 0};
    s.rotate.ease = rotateEase;
    s.rotate.duration = kDuration * 2;
    return s;
}

UIAnimSetting ScaleOnly(Type type, Ease ease) {
    UIAnimSetting s(type);
    s.scale.enabled = true;
    s.scale.scale = {0, 0, 0};
    s.scale.ease = ease;
    s.scale.duration = kDuration;
    return s;
}

// The duration is a parameter so that the fast fades can pass 0 and the normal ones 0.7.
UIAnimSetting FadeOnly(Type type, float duration) {
    UIAnimSetting s(type);
    s.fade.enabled = true;
    s.fade.ease = Ease::Linear;
    s.fade.duration = duration;
    return s;
}

}  // namespace

// The function-local static is built on the first call and lives until the program ends, so
// callers may keep the reference. It also avoids depending on the initialization order of other
// source files.
#define WL_PRESET(Name, ...)                             \
    const UIAnimSetting& DefaultUIAnim::Name() {         \
        static const UIAnimSetting preset = __VA_ARGS__; \
        return preset;                                   \
    }

// The In moves and scales use Out easings, which slow down on arrival, and their Out partners use
// In easings, which speed up on leaving. The turn in MoveOutAnim and the fades are linear.
WL_PRESET(ScaleInAnim, ScaleOnly(Type::In, Ease::OutBack))
WL_PRESET(ScaleOutAnim, ScaleOnly(Type::Out, Ease::InBack))
WL_PRESET(MoveInAnim, MoveAndFlip(Type::In, Ease::OutSine, Ease::OutBack))
WL_PRESET(MoveInAnim2, MoveOnly(Type::In, UIMoveDirection::Left, Ease::OutSine))
WL_PRESET(MoveOutAnim, MoveAndFlip(Type::Out, Ease::InQuart, Ease::Linear))
WL_PRESET(MoveOutAnim2, MoveOnly(Type::Out, UIMoveDirection::Left, Ease::InQuart))
WL_PRESET(ListMoveInRightAnim, MoveOnly(Type::In, UIMoveDirection::Right, Ease::OutCubic))
WL_PRESET(ListMoveOutRightAnim, MoveOnly(Type::Out, UIMoveDirection::Right, Ease::InQuart))
WL_PRESET(MoveUpInAnim, MoveOnly(Type::In, UIMoveDirection::Top, Ease::OutCubic))
WL_PRESET(MoveUpOutAnim, MoveOnly(Type::Out, UIMoveDirection::Top, Ease::InQuart))
WL_PRESET(MoveDownInAnim, MoveOnly(Type::In, UIMoveDirection::Bottom, Ease::OutCubic))
WL_PRESET(MoveDownOutAnim, MoveOnly(Type::Out, UIMoveDirection::Bottom, Ease::InQuart))
WL_PRESET(FadeInAnim, FadeOnly(Type::In, kDuration))
WL_PRESET(FadeOutAnim, FadeOnly(Type::Out, kDuration))
WL_PRESET(FadeFastInAnim, FadeOnly(Type::In, 0))
WL_PRESET(FadeFastOutAnim, FadeOnly(Type::Out, 0))

#undef WL_PRESET

}  // namespace wl
