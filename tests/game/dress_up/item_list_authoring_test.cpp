// The older list's authoring tool: items with drag copies moved into a scroll view.
#include "game/dress_up/item_list_authoring.h"

#include <gtest/gtest.h>

#include "game/dress_up/item_scroll_lists.h"
#include "game/interaction/drag_btn.h"
#include "game/interaction/drag_direction_check_btn.h"
#include "stage/core/log.h"
#include "stage/input/input.h"
#include "stage/ui/canvas_group.h"
#include "stage/ui/layout_element.h"
#include "tests/support/harness.h"

using namespace stage;
using namespace wl;

namespace {

// A tool with a background outside it and three items; `tool` adds the tool's fields and
// `inside` adds children of the tool after the items.
std::string Scene(const std::string& tool, const std::string& inside = "") {
    // Item0 to Item2 each end in a comma and Last closes the array without one, so a non-empty
    // `inside` must end in a comma too. `tool` must start with one, because it follows the BG
    // value. With both left empty the tool has four children.
    std::string items;
    for (int i = 0; i < 3; ++i)
        items += R"({"name": "Item)" + std::to_string(i) + R"(", "rect": {"size": [120, 90]},
                     "components": [{"type": "Image"}]},)";
    return R"({"objects": [{"name": "Canvas", "rect": {"size": [1920, 1080]},
      "components": [{"type": "Canvas"}, {"type": "CanvasScaler"}],
      "children": [
        {"name": "Back", "rect": {"pos": [500, 0], "size": [280, 600]}, "components": [{"type": "Image"}]},
        {"name": "Tool", "rect": {"size": [280, 600]},
         "components": [{"type": "SampleScrollViewCreater", "BG": "Canvas/Back")" +
           tool + R"(}],
         "children": [)" +
           items + inside + R"({"name": "Last", "rect": {"size": [120, 90]}}]}]}]})";
}

// Neither lookup is checked for null, so a scene with Tool under Canvas has to be loaded first.
SampleScrollViewCreater* Tool(stage::testing::Harness& h) {
    return h.Find("Canvas/Tool")->GetComponent<SampleScrollViewCreater>();
}

TEST(SampleScrollViewCreater, TurnsTheChildrenIntoAListOfDragItems) {
    stage::testing::Harness h;
    ASSERT_TRUE(h.LoadSceneJson(Scene(R"(, "castLayerMask": ["Targets"], "itemHeight": 40)")));
    h.Frames(1);
    SampleScrollViewCreater* tool = Tool(h);
    tool->EditorInit();
    GameObject* root = h.Find("Canvas/Tool");
    EXPECT_EQ(root->FindChild("ItemsParent"), nullptr) << "emptied into the list and gone";
    ASSERT_EQ(tool->items.size(), 4u);

    // BG now points at the copy instead of the object named in the scene. Back sits at x = 500, so
    // a zero local position shows that the copy was centred on the tool and did not keep the
    // offset of its source.
    GameObject* bg = root->Child(0);
    EXPECT_NE(bg, h.Find("Canvas/Back")) << "a copy of the background, first below the tool";
    EXPECT_EQ(tool->BG.Get(), bg->GetRectTransform());
    EXPECT_EQ(bg->GetTransform()->LocalPosition(), Vec3(0, 0, 0));

    GameObject* view = root->FindChild("SampleScrollView");
    ASSERT_NE(view, nullptr) << "made from the empty list";
    ASSERT_EQ(tool->sampleScrollView.Get(), view->GetComponent<SampleScrollView>());
    // Full width of the tool and 0.85 of its height: 600 * 0.85 = 510.
    EXPECT_EQ(view->GetRectTransform()->Size(), Vec2(280, 600 * 0.85f));
    // The list's width, and the larger of the authored height and an even share.
    EXPECT_FLOAT_EQ(tool->itemWidth, 280);
    // 510 / 4 = 127.5, which beats the authored 40. The test with an existing list covers the
    // opposite case.
    EXPECT_FLOAT_EQ(tool->itemHeight, 600 * 0.85f / 4);

    GameObject* content = tool->sampleScrollView->Content()->GetGameObject();
    ASSERT_EQ(content->ChildCount(), 4u);
    // Built from the same layer name as the scene's castLayerMask, so the comparison in the loop
    // shows that the tool hands its own mask on to the copies.
    const LayerMask targets = LayerMask::FromNames({"Targets"});
    for (size_t i = 0; i < 4; ++i) {
        GameObject* pack = content->Child(i);
        EXPECT_EQ(pack->Name(), "ButtonPack");
        EXPECT_EQ(pack->GetRectTransform()->Size(), Vec2(tool->itemWidth, tool->itemHeight));
        ASSERT_EQ(pack->ChildCount(), 1u);
        GameObject* item = pack->Child(0);
        EXPECT_EQ(item, tool->items[i].Get());
        auto* creater = item->GetComponent<DragBtnCreater>();
        ASSERT_NE(creater, nullptr) << item->Name();
        EXPECT_NE(item->GetComponent<DragDirectionCheckBtn>(), nullptr);
        EXPECT_FALSE(creater->isVerticalListener);
        EXPECT_TRUE(creater->isHorizontalListener);
        GameObject* copy = item->FindChild("Template");
        ASSERT_NE(copy, nullptr) << item->Name();
        EXPECT_EQ(creater->prafeb.Get(), copy) << "the copy, not the item's first child";
        ASSERT_NE(copy->GetComponent<DragBtn>(), nullptr);
        EXPECT_EQ(copy->GetComponent<DragBtn>()->myTriggerCheck.castLayerMask, targets);
        // The item carries both of these, as checked above, so their absence here shows that the
        // copy is not a plain duplicate of the finished item.
        EXPECT_EQ(copy->GetComponent<DragBtnCreater>(), nullptr);
        EXPECT_EQ(copy->GetComponent<DragDirectionCheckBtn>(), nullptr);
    }
    // The template's hiding and the list's alpha are read after frames have run; nothing is
    // claimed about them straight after EditorInit.
    h.Frames(2);
    EXPECT_FALSE(content->Child(0)->Child(0)->FindChild("Template")->ActiveSelf());
    EXPECT_FLOAT_EQ(view->GetComponent<CanvasGroup>()->alpha, 1) << "shown once filled";
}

TEST(SampleScrollViewCreater, ItemAndTemplateComponentsByName) {
    stage::testing::Harness h;
    // A different name in each list, so the two can be told apart: LayoutElement has to reach the
    // item and stay off its copy, CanvasGroup has to reach the copy.
    ASSERT_TRUE(h.LoadSceneJson(Scene(
        R"(, "itemComponentNames": ["LayoutElement"], "templateComponentNames": ["CanvasGroup"])")));
    h.Frames(1);
    SampleScrollViewCreater* tool = Tool(h);
    tool->EditorInit();
    // An empty list would skip the loop and pass without testing a thing.
    ASSERT_FALSE(tool->items.empty());
    for (const auto& item : tool->items) {
        EXPECT_NE(item->GetComponent<LayoutElement>(), nullptr) << item->Name();
        GameObject* copy = item->FindChild("Template");
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(copy->GetComponent<LayoutElement>(), nullptr) << "item-only parts left out";
        EXPECT_NE(copy->GetComponent<CanvasGroup>(), nullptr);
    }
}

TEST(SampleScrollViewCreater, UsesAnExistingItemsParentAndListAndReplacesOldCopies) {
    stage::testing::Harness h;
    // ItemsParent and List become children of the tool next to Item0, Item1, Item2 and Last. A
    // already holds an empty Template, as if the tool had run before.
    const std::string inside = R"(
        {"name": "ItemsParent", "rect": {"size": [10, 10]}, "children": [
          {"name": "A", "rect": {"size": [100, 200]}, "children": [{"name": "Template"}]},
          {"name": "B", "rect": {"size": [100, 50]}}]},
        {"name": "List", "rect": {"size": [300, 300]},
         "components": [{"type": "ScrollRect", "content": "Canvas/Tool/List/Content", "horizontal": false},
                        {"type": "SampleScrollView"}],
         "children": [{"name": "Content", "rect": {"size": [300, 300]}}]},)";
    ASSERT_TRUE(h.LoadSceneJson(Scene("", inside)));
    h.Frames(1);
    SampleScrollViewCreater* tool = Tool(h);
    tool->BG = nullptr;
    tool->EditorInit();
    ASSERT_EQ(tool->items.size(), 2u) << "only the children of ItemsParent";
    EXPECT_EQ(tool->sampleScrollView->GetGameObject(), h.Find("Canvas/Tool/List"));
    EXPECT_EQ(h.Find("Canvas/Tool/Item0")->Parent(), h.Find("Canvas/Tool")) << "not an item";
    // The list is 300 high, so an even share for two items is 300 / 2 = 150, below the 200
    // expected.
    EXPECT_FLOAT_EQ(tool->itemHeight, 200) << "taller than an even share of the list";
    // Counts the direct children by name, because FindChild returns a single object and would not
    // show a second Template beside it.
    int templates = 0;
    for (auto* child : tool->items[0]->Children()) templates += child->Name() == "Template";
    EXPECT_EQ(templates, 1) << "the old copy was replaced";
    // Were the old Template still on the item at the moment it is copied, the new copy would
    // contain it one level down.
    EXPECT_EQ(tool->items[0]->FindChild("Template/Template"), nullptr);
}

TEST(SampleScrollViewCreater, NothingToListIsReported) {
    stage::testing::Harness h;
    ASSERT_TRUE(h.LoadSceneJson(R"({"objects": [{"name": "Canvas", "rect": {"size": [1920, 1080]},
      "components": [{"type": "Canvas"}, {"type": "CanvasScaler"}],
      "children": [{"name": "Tool", "rect": {"size": [10, 10]},
                    "components": [{"type": "SampleScrollViewCreater"}]}]}]})"));
    h.Frames(1);
    // Emptied after the first frame, so that the message can come only from EditorInit.
    Log::Clear();
    Tool(h)->EditorInit();
    EXPECT_TRUE(Log::Contains("SampleScrollViewCreater: no items on Tool"));
    EXPECT_EQ(h.Find("Canvas/Tool/SampleScrollView"), nullptr) << "no list made for nothing";
}

}  // namespace
