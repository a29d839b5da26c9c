/*
 * Checks how a text of item numbers turns into item names, and how the prices of a set of items
 * add up. The first test is a plain function call; the second loads a small scene, fills the
 * manager's price table by hand and reads both the sum and the log.
 */
#include "game/dress_up/dress_up_prices.h"

#include <gtest/gtest.h>

#include "game/dress_up/dress_up_data_item.h"
#include "game/shell/total_game_manager.h"
#include "stage/core/game_object.h"
#include "stage/core/log.h"
#include "tests/support/harness.h"

using namespace wl;

namespace {

TEST(DressUpPricesTest, NumbersInTheTextNameItemsFromZeroAndOtherPiecesAreSkipped) {
    // Each number n gives the name with n - 1, in the order of the text: 1, 3, 2 become Top_0,
    // Top_2, Top_1.
    auto items = GetDressUpDataItems("Top", "1、3,x,,2、");
    std::vector<std::string> names;
    for (const DressUpItemName& item : items) {
        EXPECT_EQ(item.typeName, "Top");
        names.push_back(item.itemName);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"Top_0", "Top_2", "Top_1"}));
    EXPECT_TRUE(GetDressUpDataItems("Top", "").empty());
}

TEST(DressUpPricesTest, OnlyShownItemsCost) {
    stage::testing::Harness h;
    ASSERT_TRUE(h.LoadSceneJson(R"({"objects": [
        {"name": "Model", "children": [
          {"name": "Shown", "components": [{"type": "DressUpDataItem", "typeName": "Top", "itemName": "Top_1"}]},
          {"name": "Hidden", "active": false,
           "components": [{"type": "DressUpDataItem", "typeName": "Skirt", "itemName": "Skirt_0"}]},
          {"name": "Unknown", "components": [{"type": "DressUpDataItem", "typeName": "Hat", "itemName": "Hat_9"}]}]},
        {"name": "HiddenParent", "active": false, "children": [
          {"name": "Shoe", "components": [{"type": "DressUpDataItem", "typeName": "Shoe", "itemName": "Shoe_0"}]}]}]})"));
    TotalGameManager& store = *TotalGameManager::Instance();
    // Hat_9 has no row here, so it must add nothing.
    store.dressUpInfos = {{"Top", "Top_1", "", 0, 30, 0}, {"Skirt", "Skirt_0", "", 0, 50, 0},
                          {"Shoe", "Shoe_0", "", 0, 70, 0}};
    std::vector<DressUpDataItem*> items;
    for (const char* path : {"Model/Shown", "Model/Hidden", "Model/Unknown", "HiddenParent/Shoe"})
        items.push_back(h.Find(path)->GetComponent<DressUpDataItem>());
    // A null entry must be skipped too. Of the 150 in the table only the 30 of Top_1 counts: the
    // skirt is inactive itself, and the shoe is active under an inactive parent.
    items.push_back(nullptr);
    stage::Log::Clear();
    EXPECT_EQ(GetPrice(store, items), 30);
    EXPECT_TRUE(stage::Log::Contains("Top_1 price:30"));
    EXPECT_TRUE(stage::Log::Contains("priceTotal:30"));
}

}  // namespace
