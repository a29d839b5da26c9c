#pragma once
// The shared animation presets: in and out pairs for scale, move with flip, move, list move to
// the right, move up, move down, fade and instant fade. Each is built on first access and
// shared afterwards; nothing changes a preset once built.
#include "game/presentation/ui_anim_setting.h"

namespace wl {

class DefaultUIAnim {
public:
    static constexpr float durationTime = 0.7f;

    static const UIAnimSetting& ScaleInAnim();
    static const UIAnimSetting& ScaleOutAnim();
    // Slides in from the left while turning over about x (the turn lasts twice as long).
    static const UIAnimSetting& MoveInAnim();
    static const UIAnimSetting& MoveInAnim2();
    static const UIAnimSetting& MoveOutAnim();
    static const UIAnimSetting& MoveOutAnim2();
    static const UIAnimSetting& ListMoveInRightAnim();
    static const UIAnimSetting& ListMoveOutRightAnim();
    static const UIAnimSetting& MoveUpInAnim();
    static const UIAnimSetting& MoveUpOutAnim();
    static const UIAnimSetting& MoveDownInAnim();
    static const UIAnimSetting& MoveDownOutAnim();
    static const UIAnimSetting& FadeInAnim();
    static const UIAnimSetting& FadeOutAnim();
    static const UIAnimSetting& FadeFastInAnim();
    static const UIAnimSetting& FadeFastOutAnim();
};

}  // namespace wl
