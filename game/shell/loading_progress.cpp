/*
 * Shows the scene loader's progress as a horizontal fill and a rounded percentage, and limits how
 * fast the shown value may rise.
 */
#include "game/shell/loading_progress.h"

#include <algorithm>

#include "game/shell/my_scene_loader.h"
#include "stage/core/time.h"

namespace wl {

STAGE_REGISTER(LoadingProgress) {
    t.Field("fill", &LoadingProgress::fill)
        .Field("label", &LoadingProgress::label)
        .Field("catchUpSpeed", &LoadingProgress::catchUpSpeed);
}

void LoadingProgress::Start() {
    if (fill) {
        fill->type = stage::ImageType::Filled;
        fill->fillMethod = stage::FillMethod::Horizontal;
        fill->fillOrigin = 0;
        fill->SetFillAmount(0);
    }
    // Kept as a prefix, because Update rewrites the label each frame.
    if (label) baseLabel_ = label->text;
}

void LoadingProgress::Update() {
    MySceneLoader* loader = MySceneLoader::SceneLoaderInstance.Get();
    float target = loader ? loader->Progress : 0;
    float step = catchUpSpeed * stage::Time::UnscaledDeltaTime();
    // At 2.5 per second a 0.02 s frame adds at most 0.05, so a jump from 0 to 1 takes 20 frames; a
    // lower target is taken at once.
    shown_ = std::min(target, shown_ + step);
    if (target < shown_) shown_ = target;
    if (fill) fill->SetFillAmount(shown_);
    if (!label) return;
    const std::string percent = std::to_string(int(shown_ * 100 + 0.5f)) + "%";
    label->text = baseLabel_.empty() ? percent : baseLabel_ + "  " + percent;
}

}  // namespace wl
