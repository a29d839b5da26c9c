#pragma once
// Turns an animation setting into the tweens of one UI item, relative to the item's captured
// rest state (position, rotation, scale, alpha). Each call returns the started tween, or a
// dead handle when the part is disabled or the change was applied at once.
//
// "UI position" is the 3D anchored position of a UI rectangle; a plain object (no
// RectTransform) uses its local position instead, so such items animate too.
#include "game/presentation/ui_anim_setting.h"
#include "stage/core/transform.h"
#include "stage/tween/tween.h"

namespace wl {

class UIAnimatorSample {
public:
    static stage::Tween Move(stage::Transform* target, stage::Vec3 startPosition,
                             const UIAnimSetting& animation, bool instantAnimation);
    static stage::Tween Rotate(stage::Transform* target, stage::Vec3 startRotation,
                               const UIAnimSetting& animation, bool instantAnimation);
    static stage::Tween Scale(stage::Transform* target, stage::Vec3 startScale,
                              const UIAnimSetting& animation, bool instantAnimation);
    static stage::Tween Fade(stage::Transform* target, float startAlpha,
                             const UIAnimSetting& animation, bool instantAnimation);

    // The off-screen point the move part comes from or goes to: a full root-canvas width or
    // height (plus the item's size beyond its pivot) away from the centre.
    static stage::Vec3 GetTargetPosition(const stage::Transform* target,
                                         const UIAnimSetting& animation, stage::Vec3 startPosition);

    // ---- UI position of rectangles and plain objects ----
    static stage::Vec3 UIPosition(const stage::Transform* t);
    static void SetUIPosition(stage::Transform* t, stage::Vec3 position);
    // Tweens the UI position (anchored for rectangles, local otherwise); target: `t`.
    static stage::Tween TweenUIPosition(stage::Transform* t, stage::Vec3 end, float duration);
};

}  // namespace wl
