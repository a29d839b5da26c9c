#pragma once
// The standard easing functions, by name. Scene data names them ("OutBack"); tweens use
// them to shape their progress. Every function maps 0 to 0 and 1 to 1; Back and Elastic
// leave 0..1 on the way.
#include <string_view>

#include "stage/core/type_registry.h"

namespace stage {

enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InElastic,
    OutElastic,
    InOutElastic,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
};

namespace Easing {
// Overshoot of the Back family.
constexpr float kBackOvershoot = 1.70158f;

// Eased progress for progress `t` (0..1). `overshoot` is used by the Back family only.
float Evaluate(Ease ease, float t, float overshoot = kBackOvershoot);
// The ease's name ("OutBack").
const char* Name(Ease ease);
// False (and `out` unchanged) for an unknown name.
bool FromName(std::string_view name, Ease& out);
}  // namespace Easing

}  // namespace stage

STAGE_ENUM(stage::Ease, {"Linear", 0}, {"InSine", 1}, {"OutSine", 2}, {"InOutSine", 3},
           {"InQuad", 4}, {"OutQuad", 5}, {"InOutQuad", 6}, {"InCubic", 7}, {"OutCubic", 8},
           {"InOutCubic", 9}, {"InQuart", 10}, {"OutQuart", 11}, {"InOutQuart", 12},
           {"InQuint", 13}, {"OutQuint", 14}, {"InOutQuint", 15}, {"InExpo", 16}, {"OutExpo", 17},
           {"InOutExpo", 18}, {"InCirc", 19}, {"OutCirc", 20}, {"InOutCirc", 21}, {"InElastic", 22},
           {"OutElastic", 23}, {"InOutElastic", 24}, {"InBack", 25}, {"OutBack", 26},
           {"InOutBack", 27}, {"InBounce", 28}, {"OutBounce", 29}, {"InOutBounce", 30})
