/*
 * Zooms the model and the background of the photo screen and saves the picture. Start() ties the
 * touch area and the slider to this component; both inputs end in scaleValue, a blend position
 * that ApplyScales() turns into one scale per transform. ScaleChangeIncrease() and
 * ScaleChangeDecrease() bypass scaleValue and step the current scales directly, so the next drag
 * or slider move overwrites their result.
 */
#include "game/photo/screen_shot_scale.h"

#include <algorithm>
#include <filesystem>

#include "game/common/my_play_sound.h"
#include "stage/core/log.h"
#include "stage/core/math.h"
#include "stage/core/run_state.h"
#include "stage/platform/paths.h"
#include "stage/render/renderer.h"

namespace wl {

STAGE_REGISTER(ScreenShotItemPos) {
    t.Field("Item", &ScreenShotItemPos::Item);
    t.Field("PosA", &ScreenShotItemPos::PosA);
    t.Field("PosB", &ScreenShotItemPos::PosB);
}

STAGE_REGISTER(ScreenShotScale) {
    t.Field("peopleTran", &ScreenShotScale::peopleTran);
    t.Field("ItemArray", &ScreenShotScale::ItemArray);
    t.Field("bgTran", &ScreenShotScale::bgTran);
    t.Field("scaleMin", &ScreenShotScale::scaleMin);
    t.Field("scaleMax", &ScreenShotScale::scaleMax);
    t.Field("peopleScaleMin", &ScreenShotScale::peopleScaleMin);
    t.Field("peopleScaleMax", &ScreenShotScale::peopleScaleMax);
    t.Field("changeValue", &ScreenShotScale::changeValue);
    t.Field("scaleValue", &ScreenShotScale::scaleValue);
    t.Field("touchArea", &ScreenShotScale::touchArea);
    t.Field("scaleSlider", &ScreenShotScale::scaleSlider);
    t.Method("ScaleValueChange", &ScreenShotScale::ScaleValueChange);
    t.Method("ScaleChange", &ScreenShotScale::ScaleChange);
    t.Method("ScaleChangeIncrease", &ScreenShotScale::ScaleChangeIncrease);
    t.Method("ScaleChangeDecrease", &ScreenShotScale::ScaleChangeDecrease);
    t.Method("CaptureScreenshot", &ScreenShotScale::CaptureScreenshot);
}

namespace {
stage::Ref<ScreenShotScale> g_instance;
STAGE_RUN_STATE_RESET(ScreenShotScaleInstance) {
    g_instance = nullptr;
}

// Zooming is flat: x and y get the same factor and z keeps its value.
void SetScaleXY(stage::Transform* t, float s) {
    stage::Vec3 scale = t->LocalScale();
    t->SetLocalScale({s, s, scale.z});
}
}  // namespace

ScreenShotScale* ScreenShotScale::instance() {
    return g_instance.Get();
}

void ScreenShotScale::Awake() {
    g_instance = this;
}

void ScreenShotScale::OnDestroy() {
    // If a newer component has taken over the reference, it stays.
    if (g_instance.Get() == this) g_instance = nullptr;
}

void ScreenShotScale::Start() {
    if (touchArea) touchArea->OnTouch.AddListener([this](stage::Vec3 d) { ScaleChange(d); }, this);
    if (scaleSlider)
        scaleSlider->onValueChanged.AddListener([this](float v) { ScaleValueChange(v); }, this);
}

void ScreenShotScale::ApplyScales() {
    if (peopleTran) SetScaleXY(peopleTran.Get(), stage::Mathf::Lerp(peopleScaleMin, peopleScaleMax, scaleValue));
    if (bgTran) SetScaleXY(bgTran.Get(), stage::Mathf::Lerp(scaleMin, scaleMax, scaleValue));
}

// Takes the slider value as it comes, without clamping, so the slider's own range has to be 0 to 1
// to keep scales and items between their limits.
void ScreenShotScale::ScaleValueChange(float value) {
    MyPlaySound::Play("咔");
    scaleValue = value;
    ApplyScales();
    for (const auto& entry : ItemArray) {
        // An entry with an unset reference is skipped; the others still move.
        if (!entry.Item || !entry.PosA || !entry.PosB) continue;
        stage::Vec3 a = entry.PosA->GetTransform()->Position();
        stage::Vec3 b = entry.PosB->GetTransform()->Position();
        // World positions, read anew on each change, so marks that have moved are followed. At
        // value 0.25 the item stands a quarter of the way from PosA to PosB.
        entry.Item->GetTransform()->SetPosition(a + (b - a) * value);
    }
}

void ScreenShotScale::ScaleChange(stage::Vec3 delta) {
    MyPlaySound::Play("咔");
    // A drag of 500 units covers the whole range. From 0.5, a delta.y of 100 gives 0.7; one of 400
    // would give 1.3 and is held at 1. Items and the slider handle are not touched here.
    scaleValue = std::clamp(scaleValue + delta.y / 500.0f, 0.0f, 1.0f);
    ApplyScales();
}

// Steps from the present scale and stops at the upper limits. The background takes half the
// model's step: value 100 with changeValue 0.001 adds 0.1 to the model and 0.05 to the background.
void ScreenShotScale::ScaleChangeIncrease(float value) {
    if (peopleTran)
        SetScaleXY(peopleTran.Get(),
                   std::min(peopleScaleMax, peopleTran->LocalScale().x + changeValue * value));
    if (bgTran)
        SetScaleXY(bgTran.Get(), std::min(scaleMax, bgTran->LocalScale().x + changeValue * value * 0.5f));
}

void ScreenShotScale::ScaleChangeDecrease(float value) {
    if (peopleTran)
        SetScaleXY(peopleTran.Get(),
                   std::max(peopleScaleMin, peopleTran->LocalScale().x + changeValue * value * 0.5f));
    if (bgTran)
        SetScaleXY(bgTran.Get(), std::max(scaleMin, bgTran->LocalScale().x + changeValue * value));
}

bool ScreenShotScale::CaptureScreenshot() {
    stage::Renderer* renderer = stage::Renderer::Get();
    if (!renderer) {
        stage::Log::Warning("ScreenShotScale: no renderer to capture");
        return false;
    }
    // The name is fixed, so each capture goes to the same path.
    return renderer->SaveScreenshot((std::filesystem::path(stage::Paths::DataDir()) / "Photo.png").string());
}

}  // namespace wl
