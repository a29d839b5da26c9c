#pragma once
// A 1920 x 1080 canvas, UI boxes on it, and watches over the tweens of items, for the tests
// of the view displays, the animation presets and the UI effects.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "stage/core/game_object.h"
#include "stage/core/time.h"
#include "stage/core/transform.h"
#include "stage/platform/screen.h"
#include "stage/tween/tween_manager.h"
#include "stage/ui/canvas.h"
#include "stage/ui/canvas_group.h"
#include "tests/support/harness.h"

namespace wl::testing {

class ViewTest : public ::testing::Test {
protected:
    stage::GameObject* Canvas() {
        if (!canvas_) {
            canvas_ = stage::GameObject::Create("Canvas", nullptr, stage::ObjectKind::Rect);
            canvas_->AddComponent<stage::Canvas>();
            canvas_->AddComponent<stage::CanvasScaler>();
        }
        return canvas_.Get();
    }

    // A UI box at `pos` (UI units) under `parent` (the canvas when null).
    stage::GameObject* Box(const std::string& name, stage::GameObject* parent = nullptr,
                           stage::Vec2 pos = {}, stage::Vec2 size = {100, 100}) {
        auto* o =
            stage::GameObject::Create(name, parent ? parent : Canvas(), stage::ObjectKind::Rect);
        o->GetRectTransform()->sizeDelta = size;
        o->GetRectTransform()->SetAnchoredPosition(pos);
        return o;
    }

    static float Alpha(stage::GameObject* o) {
        auto* g = o->GetComponent<stage::CanvasGroup>();
        return g ? g->alpha : 1.0f;
    }
    static bool Blocks(stage::GameObject* o) {
        auto* g = o->GetComponent<stage::CanvasGroup>();
        return !g || g->blocksRaycasts;
    }
    static float ScaleX(stage::GameObject* o) { return o->GetTransform()->LocalScale().x; }

    // Loads CanvasScene(children), which must load without a problem, and runs its first frame.
    void LoadCanvas(const std::string& children);

    // Steps frame by frame for `seconds`, noting for each watched object the game time of the
    // first frame in which one of its transform's tweens had started.
    std::map<std::string, float> StartTimes(const std::vector<stage::GameObject*>& watched,
                                            float seconds) {
        std::map<std::string, float> out;
        const int frames = int(seconds * 60.0f + 0.5f);
        for (int f = 0; f < frames; ++f) {
            h.Frames(1);
            for (stage::GameObject* o : watched) {
                if (out.count(o->Name())) continue;
                for (const auto& t : stage::TweenManager::Get().TweensOf(o->GetTransform()))
                    if (t.IsStarted()) out[o->Name()] = stage::Time::Now();
            }
        }
        return out;
    }

    stage::testing::Harness h;

private:
    stage::Ref<stage::GameObject> canvas_;
};

// One frame of the 60 Hz test clock, plus a little: the tolerance of timed expectations.
constexpr float kFrame = 1.0f / 60.0f;
constexpr float kTimeTolerance = 1.6f * kFrame;

// A canvas scene around `children` (JSON objects, comma separated), for scene-data tests.
inline std::string CanvasScene(const std::string& children) {
    return R"({"objects": [{"name": "Canvas", "rect": {}, "components": [{"type": "Canvas"},
        {"type": "CanvasScaler"}], "children": [)" +
           children + "]}]}";
}

inline void ViewTest::LoadCanvas(const std::string& children) {
    ASSERT_TRUE(h.LoadSceneJson(CanvasScene(children)));
    ASSERT_EQ(h.GetEngine().Scenes().LastLoadProblems(), 0);
    h.Frames(1);
}

}  // namespace wl::testing
