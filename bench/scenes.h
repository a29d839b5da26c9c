#pragma once
// Scenes the benches share: the UI bench scene (2,000 images and 200 texts) and the Demo
// scene with its particles going.
#include <string>

#include "stage/core/engine.h"
#include "stage/core/game_object.h"
#include "stage/core/scene_manager.h"
#include "stage/core/transform.h"
#include "stage/engine_modules.h"
#include "stage/render/assets.h"
#include "stage/ui/canvas.h"
#include "stage/ui/canvas_group.h"
#include "stage/ui/image.h"
#include "stage/ui/text.h"

namespace bench {

// 20 panels of 100 images and 10 texts each, spread over a 1920 x 1080 canvas.
inline void BuildUiScene() {
    using namespace stage;
    Engine::Current().Scenes().LoadSceneFromJson("Bench", R"({"objects": []})");
    GameObject* canvas = GameObject::Create("Canvas", nullptr, ObjectKind::Rect);
    canvas->AddComponent<Canvas>();
    canvas->AddComponent<CanvasScaler>();
    auto star = Assets::LoadSprite("common/star");
    for (int p = 0; p < 20; ++p) {
        GameObject* panel =
            GameObject::Create("Panel" + std::to_string(p), canvas, ObjectKind::Rect);
        panel->GetRectTransform()->SetAnchoredPosition(
            {-800.0f + float(p % 5) * 400, -400.0f + float(p / 5) * 270});
        panel->AddComponent<CanvasGroup>()->alpha = 0.9f;
        for (int i = 0; i < 100; ++i) {
            GameObject* o = GameObject::Create("Img", panel, ObjectKind::Rect);
            auto* rt = o->GetRectTransform();
            rt->sizeDelta = {40, 40};
            rt->SetAnchoredPosition({float(i % 10) * 36 - 160, float(i / 10) * 24 - 110});
            auto* img = o->AddComponent<Image>();
            if (i % 4) img->sprite = star;
            if (i % 7 == 0) {
                img->type = ImageType::Filled;
                img->fillAmount = 0.6f;
            }
        }
        for (int t = 0; t < 10; ++t) {
            GameObject* o = GameObject::Create("Text", panel, ObjectKind::Rect);
            o->GetRectTransform()->sizeDelta = {360, 40};
            o->GetRectTransform()->SetAnchoredPosition({0, float(t) * 26 - 120});
            auto* text = o->AddComponent<Text>();
            text->text = "第" + std::to_string(p * 10 + t) + "关 Level " + std::to_string(t);
            text->fontSize = 24;
        }
    }
}

// The engine's modules as a headless run has them, without a sound device; the renderer is
// added apart.
inline void InstallModules(stage::Engine& engine) {
    stage::ModuleOptions modules;
    modules.audioOutput = stage::AudioOutput::None;
    stage::InstallModules(engine, modules);
}

// Loads the Demo scene and runs a second of it (art loaded, texts rendered, sparkles going).
inline bool LoadDemoScene(stage::Engine& engine) {
    if (!engine.Scenes().LoadScene("Demo")) return false;
    engine.StepFrames(60);
    return true;
}

}  // namespace bench
