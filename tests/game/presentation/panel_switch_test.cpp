// Panels switched by whichever display they carry.
#include "game/presentation/panel_switch.h"

#include <gtest/gtest.h>

#include "game/presentation/view_display.h"
#include "game/presentation/view_item_display.h"
#include "stage/ui/canvas_group.h"
#include "tests/game/presentation/view_display_fixture.h"
#include "tests/support/harness.h"

using namespace stage;

namespace wl::testing {
namespace {

// Both kinds of panel go through the same calls. The first fades its group_panel_fade child, the
// second fades itself, so alpha is read from different objects.
TEST(PanelSwitch, ShowsAndHidesByTheViewDisplayOrElseTheItemDisplayAndRefusesNeither) {
    stage::testing::Harness h;
    ASSERT_TRUE(h.LoadSceneJson(CanvasScene(R"(
        {"name": "Close", "rect": {}, "components": [{"type": "ViewDisplay", "UseStartPos": false}],
         "children": [{"name": "group_panel_fade", "rect": {}}]},
        {"name": "Item", "rect": {}, "components": [{"type": "ViewItemDisplay"}]},
        {"name": "Bare", "rect": {}})")));
    h.Frames(1);
    // The scene lists no CanvasGroup, so the displays must have added theirs before this is
    // called. A missing one would be dereferenced as null.
    auto alpha = [&](const char* path) { return h.Find(path)->GetComponent<CanvasGroup>()->alpha; };
    EXPECT_TRUE(ShowPanel(h.Find("Canvas/Close")));
    EXPECT_TRUE(ShowPanel(h.Find("Canvas/Item")));
    // Two seconds outlast either fade, so the hides below start from fully shown panels.
    h.Seconds(2);
    EXPECT_NEAR(alpha("Canvas/Close/group_panel_fade"), 1, 1e-3f);
    EXPECT_NEAR(alpha("Canvas/Item"), 1, 1e-3f);
    EXPECT_TRUE(HidePanel(h.Find("Canvas/Close")));
    EXPECT_TRUE(HidePanel(h.Find("Canvas/Item")));
    h.Seconds(2);
    EXPECT_NEAR(alpha("Canvas/Close/group_panel_fade"), 0, 1e-3f);
    EXPECT_NEAR(alpha("Canvas/Item"), 0, 1e-3f);
    // A panel with neither display is refused by returning false, and so is a null panel, without
    // a crash.
    EXPECT_FALSE(ShowPanel(h.Find("Canvas/Bare")));
    EXPECT_FALSE(HidePanel(nullptr));
}

}  // namespace
}  // namespace wl::testing
