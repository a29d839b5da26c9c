/*
 * Runs the UI tween shortcuts on real components and checks the values they move, then how long
 * the tweens live. In the first test each case pairs a function that starts a tween with one that
 * reads the moved value, so one loop can check start, middle and end. The second test looks tweens
 * up by component, kills them, and destroys a target in mid-run.
 */
#include "stage/ui/ui_tweens.h"

#include <gtest/gtest.h>

#include <functional>

#include "stage/tween/tween_manager.h"
#include "stage/ui/canvas_group.h"
#include "stage/ui/scroll_rect.h"
#include "stage/ui/slider.h"
#include "tests/stage/ui/ui_test_scene.h"

namespace stage::testing {
namespace {

using UiTweensTest = UiTest;

TEST_F(UiTweensTest, ShortcutsMoveTheirValueLinearlyToTheEnd) {
    GameObject* box = Box("Box", nullptr, {0, 0}, {100, 100});
    CanvasGroup* group = box->AddComponent<CanvasGroup>();
    Image* image = box->GetComponent<Image>();
    RectTransform* rect = box->GetRectTransform();
    GameObject* bar = Box("Bar", nullptr, {0, 300}, {400, 40});
    GameObject* handle = Box("Handle", bar, {0, 0}, {20, 20});
    Slider* slider = bar->AddComponent<Slider>();
    slider->handleRect = handle->GetRectTransform();
    int sliderEvents = 0;
    slider->onValueChanged.AddListener([&](float) { ++sliderEvents; });

    struct Case {
        const char* name;
        std::function<Tween()> start;
        std::function<float()> read;
        float from, to;
    };
    // The cases run in order on shared components, and each reads a value that the earlier ones
    // leave at its starting point: the alpha case ends at 0.2, but the colour case reads green,
    // which is still 1.
    const Case cases[] = {
        {"canvas group", [&] { return Tweens::Fade(group, 0, 1); }, [&] { return group->alpha; }, 1,
         0},
        {"image alpha", [&] { return Tweens::Fade(image, 0.2f, 1); },
         [&] { return image->color.a; }, 1, 0.2f},
        {"image colour",
         [&] {
             return Tweens::ColorTo(image, {0, 0, 0, 1}, 1);
         },
         [&] { return image->color.g; }, 1, 0},
        {"fill", [&] { return Tweens::FillAmount(image, 0.5f, 1); },
         [&] { return image->fillAmount; }, 1, 0.5f},
        {"size",
         [&] {
             return Tweens::SizeDelta(rect, {300, 100}, 1);
         },
         [&] { return rect->sizeDelta.x; }, 100, 300},
        {"slider", [&] { return Tweens::SliderValue(slider, 1, 1); },
         [&] { return slider->Value(); }, 0, 1},
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(c.read(), c.from) << c.name;
        Tween t = c.start();
        // Linear easing makes the value at half the duration the mean of both ends, for example
        // 0.6 between 1 and 0.2.
        t.SetEase(Ease::Linear);
        h.Seconds(0.5f);
        EXPECT_NEAR(c.read(), (c.from + c.to) / 2, 0.04f) << c.name;
        // Brings the total to 1.1 s, just past the one-second duration.
        h.Seconds(0.6f);
        EXPECT_FLOAT_EQ(c.read(), c.to) << c.name;
        EXPECT_FALSE(t.IsAlive()) << c.name;
    }
    EXPECT_GT(sliderEvents, 10) << "the slider's change event runs as it moves";
}

TEST_F(UiTweensTest, TweensAreFoundByTheirComponentAndDieWithIt) {
    GameObject* box = Box("Box", nullptr, {0, 0}, {100, 100});
    CanvasGroup* group = box->AddComponent<CanvasGroup>();
    Tween fade = Tweens::Fade(group, 0, 1);
    h.Seconds(0.3f);
    EXPECT_TRUE(TweenManager::Get().IsTweening(group));
    EXPECT_EQ(TweenManager::Get().KillTarget(group), 1);
    // A killed tween leaves the value where it was and does not jump to the end.
    float stopped = group->alpha;
    h.Seconds(0.3f);
    EXPECT_FLOAT_EQ(group->alpha, stopped);

    Tween fill = Tweens::FillAmount(box->GetComponent<Image>(), 0, 1);
    h.Seconds(0.2f);
    DestroyImmediate(box);
    h.Seconds(0.2f);
    // Only 0.4 of the tween's 1 second has passed, so it cannot have ended by finishing.
    EXPECT_FALSE(fill.IsAlive());

    // The cast picks the CanvasGroup overload, since a bare nullptr would fit the Image one as
    // well.
    EXPECT_FALSE(Tweens::Fade(static_cast<CanvasGroup*>(nullptr), 0, 1).IsAlive());
}

}  // namespace
}  // namespace stage::testing
