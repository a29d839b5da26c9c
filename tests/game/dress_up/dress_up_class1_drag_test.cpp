// A category button in a scrolling list also opens its category when dragged across the
// list (its DragDirectionCheckBtn), and lets a drag along the list scroll it.
#include <gtest/gtest.h>

#include <string>

#include "game/dress_up/dress_up_screen.h"
#include "tests/support/harness.h"

using namespace stage;
using namespace wl;

namespace {

// A 200 x 600 list, vertical or horizontal, holding one hair category button.
std::string Scene(bool vertical, bool withCheck) {
    const std::string check = withCheck ? R"(, {"type": "DragDirectionCheckBtn"})" : "";
    return R"({"objects": [{"name": "Canvas", "rect": {"size": [1920, 1080]},
      "components": [{"type": "Canvas"}, {"type": "CanvasScaler"}],
      "children": [
        {"name": "Screen", "rect": {"size": [10, 10]}, "components": [{"type": "DressUpSystemCreate2"}]},
        {"name": "List", "rect": {"size": [600, 600]},
         "components": [{"type": "Image"}, {"type": "RectMask2D"},
           {"type": "ScrollRect", "content": "Canvas/List/Content", "inertia": false,
            "vertical": )" +
           std::string(vertical ? "true" : "false") + R"(, "horizontal": )" +
           std::string(vertical ? "false" : "true") + R"(}],
         "children": [{"name": "Content", "rect": {"size": [1200, 1200]}, "children": [
           {"name": "Cat", "rect": {"size": [160, 160]},
            "components": [{"type": "Image"}, {"type": "DressUpDataItem", "dressUpLayer": "Class1",
                            "typeName": "头发"},
                           {"type": "DressUpClass1BtnClick", "modelManager": "Canvas/Screen"})" +
           check + R"(]}]}]}]}]})";
}

TEST(DressUpClass1BtnClick, DragAcrossTheListOpensTheCategory) {
    struct Case {
        const char* what;
        bool vertical;
        bool withCheck;
        Vec2 move;
        bool opens;
    };
    const Case cases[] = {
        {"vertical list, sideways drag", true, true, {40, 0}, true},
        {"vertical list, drag along it", true, true, {0, 40}, false},
        {"horizontal list, vertical drag", false, true, {0, 40}, true},
        {"horizontal list, drag along it", false, true, {40, 0}, false},
        {"no direction check", true, false, {40, 0}, false},
    };
    for (const Case& c : cases) {
        stage::testing::Harness h;
        ASSERT_TRUE(h.LoadSceneJson(Scene(c.vertical, c.withCheck))) << c.what;
        h.Seconds(0.2f);  // past the 0.1 s deferred hookup
        auto* screen = h.Find("Canvas/Screen")->GetComponent<DressUpSystemCreate2>();
        Vec2 at;
        ASSERT_TRUE(h.ScreenPointOf("Canvas/List/Content/Cat", at));
        h.PointerDown(at);
        h.Frames(1);
        // In steps, as a finger moves, so the drag is judged before it goes too far.
        for (int i = 1; i <= 4; ++i) {
            h.PointerMove(at + c.move * (float(i) / 4));
            h.Frames(1);
        }
        EXPECT_EQ(screen->currentTypeName == "头发", c.opens) << c.what;
        h.PointerUp(at + c.move);
        h.Frames(2);
        EXPECT_EQ(screen->currentTypeName == "头发", c.opens) << c.what << ": no click on release";
    }
}

}  // namespace
