// Every chapter medallion of the map tapped in turn, back to the map by the back key in
// between: at the end of each zoom the chosen medallion is whole, large and on screen.
#include <gtest/gtest.h>

#include <cmath>

#include "stage/core/scene.h"
#include "stage/core/transform.h"
#include "stage/platform/screen.h"
#include "tests/support/harness.h"

using namespace stage;

namespace {

TEST(MapTourScenario, EachChosenMedallionEndsItsZoomOnScreen) {
    stage::testing::Harness h;
    std::vector<std::string> scenes;
    int checked = 0;
    std::string failure;
    bool passed = h.PlayScript("map_tour", failure, [&] {
        const std::string& name = h.GetEngine().Scenes().ActiveScene()->Name();
        if (scenes.empty() || scenes.back() != name) scenes.push_back(name);
        const std::string shot = "autoplay: screenshot chapter" + std::to_string(checked + 1);
        if (!Log::Contains(shot)) return;
        SCOPED_TRACE(shot);
        GameObject* medallion =
            h.Find("Canvas/ScrollView/Viewport/Content/Buttons/" + std::to_string(checked));
        ++checked;
        ASSERT_NE(medallion, nullptr);
        Vec3 c[4];
        medallion->GetRectTransform()->GetWorldCorners(c);
        Vec2 lo = Screen::WorldToScreenPoint(c[0]), hi = Screen::WorldToScreenPoint(c[2]);
        const float w = float(Screen::Width()), hgt = float(Screen::Height());
        EXPECT_GE(std::min(lo.x, hi.x), 0);
        EXPECT_GE(std::min(lo.y, hi.y), 0);
        EXPECT_LE(std::max(lo.x, hi.x), w);
        EXPECT_LE(std::max(lo.y, hi.y), hgt);
        // 210 UI units of a 1080-unit screen, zoomed by 1.25.
        EXPECT_GT(std::fabs(hi.x - lo.x), 210.0f / 1080.0f * hgt * 1.2f) << "zoomed in";
    });
    ASSERT_TRUE(passed) << failure;
    EXPECT_EQ(checked, 7);
    std::vector<std::string> expected{"Map"};
    for (int chapter = 1; chapter <= 7; ++chapter)
        for (const std::string& s : {std::string("Loading"), "Level" + std::to_string(chapter),
                                     std::string("Loading"), std::string("Map")})
            expected.push_back(s);
    EXPECT_EQ(scenes, expected);
}

}  // namespace
