// The catalogue-driven lists: the event bus, the model that wears by item id, and the item
// grid that recycles its cells.
#include "game/dress_up/dress_class_lists.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "game/common/data_int.h"
#include "stage/core/log.h"
#include "stage/ui/button.h"
#include "stage/ui/grid_view.h"
#include "stage/ui/scroll_rect.h"
#include "tests/support/harness.h"

using namespace stage;
using namespace wl;

namespace {

// 40 hair items (ids 0..39, listed in order, plus id 99 that the catalogue lacks) in a
// 300 x 400 list of 100-high cells, and a model of three hair pictures.
std::string Scene() {
    // Two JSON lists built side by side. The items put a comma before each entry but the first,
    // while the ids put one after every entry because 99 is appended last: 0, 1, up to 39, 99.
    std::string items, ids;
    for (int i = 0; i < 40; ++i) {
        items += std::string(i ? ", " : "") + R"({"id": )" + std::to_string(i) + "}";
        ids += std::to_string(i) + ", ";
    }
    // The model's pictures carry their item id in TypeId, which is how a chosen id finds its
    // picture. H0 starts visible and the other two hidden, so a change of clothes can be seen in
    // the active flags. Coat has one item and Pupil no list at all, for the tests that change
    // category.
    return R"({"objects": [{"name": "Canvas", "rect": {"size": [1920, 1080]},
      "components": [{"type": "Canvas"}, {"type": "CanvasScaler"}],
      "children": [
        {"name": "List", "rect": {"size": [300, 400]},
         "components": [{"type": "Image"}, {"type": "RectMask2D"},
           {"type": "ScrollRect", "content": "Canvas/List/Content", "horizontal": false, "inertia": false},
           {"type": "GridView", "cellTemplate": "Canvas/List/Content/Cell", "cellSize": [300, 100]},
           {"type": "BasicGridAdapter"},
           {"type": "DressClass2Manager",
            "dressData": {"dataList": [{"type": "Hair", "dressItems": [)" +
           items + R"(]}, {"type": "Coat", "dressItems": [{"id": 0}]}]},
            "dressClass2Data": {"dataList": [{"type": "Hair", "dressItems": [)" +
           ids +
           R"(99]}, {"type": "Coat", "dressItems": [0]}]}}],
         "children": [{"name": "Content", "rect": {"anchorMin": [0, 1], "anchorMax": [1, 1],
                        "pivot": [0.5, 1], "size": [0, 400]},
           "children": [{"name": "Cell", "rect": {"size": [300, 100]},
             "components": [{"type": "Image"}, {"type": "Button"}, {"type": "Class2GridAdapterItem"}],
             "children": [{"name": "Light", "rect": {"size": [10, 10]}}]}]}]},
        {"name": "Model", "rect": {"size": [500, 1000]},
         "components": [{"type": "DressModelManager",
            "entityPaths": [{"dressType": "Hair", "transform1": "Canvas/Model/Hair"}]},
           {"type": "ModelScaleController", "zoomScale": [2, 2, 1], "zoomPos": [0, -300, 0],
            "durationTime": 0.2}],
         "children": [{"name": "Hair", "rect": {"size": [500, 1000]}, "children": [
           {"name": "H0", "components": [{"type": "DataInt", "TypeId": 0}]},
           {"name": "H1", "active": false, "components": [{"type": "DataInt", "TypeId": 1}]},
           {"name": "H2", "active": false, "components": [{"type": "DataInt", "TypeId": 2}]}]}]}]}]})";
}

class DressClassListsTest : public ::testing::Test {
protected:
    // Uses EXPECT because a constructor cannot use the ASSERT macros, which return from the
    // function they stand in.
    DressClassListsTest() {
        EXPECT_TRUE(h.LoadSceneJson(Scene()));
        // The components get their first frames before the tests send them events.
        h.Frames(2);
        grid = h.Find("Canvas/List")->GetComponent<GridView>();
        manager = h.Find("Canvas/List")->GetComponent<DressClass2Manager>();
        adapter = h.Find("Canvas/List")->GetComponent<BasicGridAdapter>();
        // Each selected cell shows its light; it starts off.
        adapter->GetGameObject()
            ->FindChild("Content/Cell")
            ->GetComponent<Class2GridAdapterItem>()
            ->selectedLightGO = h.Find("Canvas/List/Content/Cell/Light");
    }
    // Compares each visible cell with the data at its own index. A recycled cell that kept its
    // former item would show the wrong id here.
    void ExpectCellsMatchTheirItems() {
        for (int i : grid->VisibleIndices()) {
            auto* cell = grid->GetCellAt(i)->GetComponent<Class2GridAdapterItem>();
            EXPECT_EQ(cell->itemId, adapter->data[size_t(i)].id) << "cell of index " << i;
        }
    }

    stage::testing::Harness h;
    // These three point into the scene owned by the harness and are valid only as long as that
    // scene is loaded.
    GridView* grid = nullptr;
    DressClass2Manager* manager = nullptr;
    BasicGridAdapter* adapter = nullptr;
};

TEST_F(DressClassListsTest, CategoryListsItsItemsAndLeavesUnknownIdsOut) {
    DressUpEvent::ChangeType(DressType::Hair);
    // Time for the list to glide to its top, where the normalized position is 1.
    h.Seconds(1.5f);
    EXPECT_EQ(manager->dressType, DressType::Hair);
    ASSERT_EQ(adapter->data.size(), 40u) << "id 99 is not in the catalogue";
    EXPECT_TRUE(Log::Contains("dressItem is not exist"));
    EXPECT_EQ(grid->ItemCount(), 40);
    // Four cells of 100 fill the 400 high view, a partly scrolled view shows five, and the limit
    // leaves room for one spare.
    EXPECT_LE(grid->CreatedCellCount(), 6) << "only the visible cells exist";
    EXPECT_NEAR(grid->GetComponent<ScrollRect>()->VerticalNormalizedPosition(), 1, 0.01f)
        << "glided back to the first item";
    ExpectCellsMatchTheirItems();

    // The same category again only shows the list.
    adapter->selectedIndex = 7;
    DressUpEvent::ChangeType(DressType::Hair);
    EXPECT_EQ(adapter->selectedIndex, 7) << "not rebuilt";
    DressUpEvent::ChangeType(DressType::Pupil);
    h.Frames(1);
    EXPECT_EQ(grid->ItemCount(), 0) << "a category without entries shows an empty list";
}

TEST_F(DressClassListsTest, FastScrollingRefillsRecycledCellsWithTheRightItems) {
    DressUpEvent::ChangeType(DressType::Hair);
    h.Seconds(1.5f);
    // Counted once the list has settled, as the base for the check on reuse at the end.
    const int made = grid->CreatedCellCount();
    auto* scroll = grid->GetComponent<ScrollRect>();
    std::set<int> seen;
    // Even steps climb from 0 to 1 while odd ones fall from 0.975 to 0.025, so the view jumps
    // between the ends at first. Together they visit every multiple of 0.025. The content is 4000
    // high and the view 400, so neighbouring stops lie 3600 / 40 = 90 apart, less than one cell,
    // and no item can be skipped.
    for (int step = 0; step <= 40; ++step) {
        // Big jumps both ways, one frame each.
        const float to = (step % 2 == 0) ? float(step) / 40 : 1 - float(step) / 40;
        scroll->SetVerticalNormalizedPosition(to);
        h.Frames(1);
        ExpectCellsMatchTheirItems();
        for (int i : grid->VisibleIndices()) seen.insert(i);
    }
    EXPECT_EQ(seen.size(), 40u) << "every item was on screen at some point";
    // One more cell is allowed because a stop between two cells shows part of a fifth.
    EXPECT_LE(grid->CreatedCellCount(), made + 1) << "cells were reused, not made anew";
}

TEST_F(DressClassListsTest, SelectingACellLightsOnlyIt) {
    DressUpEvent::ChangeType(DressType::Hair);
    h.Seconds(1.5f);
    GameObject* second = grid->GetCellAt(1);
    ASSERT_NE(second, nullptr);
    // One click goes through the whole chain: the cell sets the selected index, the event carries
    // the item id, and the model shows the picture with that id.
    second->GetComponent<Button>()->Click();
    h.Frames(1);
    EXPECT_EQ(adapter->selectedIndex, 1);
    for (int i : grid->VisibleIndices())
        EXPECT_EQ(grid->GetCellAt(i)->FindChild("Light")->ActiveSelf(), i == 1) << i;
    // The event record is shared and keeps its last values. ChangeItem sets the id, and the type
    // is still the one from the earlier ChangeType.
    EXPECT_EQ(DressUpEvent::e.EventName, "ChangeItem");
    EXPECT_EQ(DressUpEvent::e.itemId, 1);
    EXPECT_EQ(DressUpEvent::e.dressType, DressType::Hair) << "the shared record keeps the type";
    EXPECT_TRUE(h.Find("Canvas/Model/Hair/H1")->ActiveSelf()) << "the model wears item 1";
    EXPECT_FALSE(h.Find("Canvas/Model/Hair/H0")->ActiveSelf());
}

TEST_F(DressClassListsTest, ModelNeedsAKindAndZoomFollowsTheCategory) {
    auto* model = h.Find("Canvas/Model")->GetComponent<DressModelManager>();
    // Set by hand so that the model has no kind, whatever it held after loading. The item change
    // that follows must then do nothing.
    model->dressType = DressType::Error;
    DressUpEvent::ChangeItem(2);
    EXPECT_TRUE(h.Find("Canvas/Model/Hair/H0")->ActiveSelf()) << "no kind yet: nothing worn";
    DressUpEvent::ChangeType(DressType::Hair);
    // Longer than the 0.2 seconds the zoom takes, so the scale is read at its end value.
    h.Seconds(0.5f);
    EXPECT_NEAR(h.Find("Canvas/Model")->GetTransform()->LocalScale().x, 2, 1e-3) << "hair zooms";
    DressUpEvent::ChangeItem(2);
    EXPECT_TRUE(h.Find("Canvas/Model/Hair/H2")->ActiveSelf());
    EXPECT_FALSE(h.Find("Canvas/Model/Hair/H0")->ActiveSelf());
    // Coats are not shown zoomed, so the scale returns from 2 to 1.
    DressUpEvent::ChangeType(DressType::Coat);
    h.Seconds(0.5f);
    EXPECT_NEAR(h.Find("Canvas/Model")->GetTransform()->LocalScale().x, 1, 1e-3);
    // H1 has not been worn in this test, so it could only be active now if the disabled model had
    // still reacted.
    model->SetEnabled(false);
    DressUpEvent::ChangeType(DressType::Hair);
    DressUpEvent::ChangeItem(1);
    EXPECT_FALSE(h.Find("Canvas/Model/Hair/H1")->ActiveSelf())
        << "a disabled model does not listen";
}

}  // namespace
