// The catalogue-driven dress-up screen played by input: categories from the column, items
// from the recycling grid, the model wearing by item id, then the next button.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "game/common/data_int.h"
#include "game/dress_up/dress_class_lists.h"
#include "game/presentation/view_item_display.h"
#include "stage/core/log.h"
#include "tests/support/harness.h"

using namespace stage;
using namespace wl;

namespace {

// Plays the dress-up script once and compares the whole outfit on the model with the expected one.
// Worn reads the outfit from the scene itself, by collecting the TypeId of each active picture
// under the model's groups. The zoom is the one thing watched during the run, since the model is
// back below normal scale by the end; the panels and the log are checked afterwards.
constexpr const char* kModel = "Canvas/Screen/Stage/Model/";

// Group of the model -> TypeIds of its active pictures.
std::map<std::string, std::vector<int>> Worn(stage::testing::Harness& h) {
    std::map<std::string, std::vector<int>> worn;
    // A group gets a key only when an active picture is found in it, so a bare group is absent
    // from the map and differs from the expected one. Two active pictures in a group would give a
    // list such as {1, 2}, which differs as well.
    for (const char* group : {"HairBack", "Hair", "Coat", "Pants", "Shoe", "Necklace", "Earring"})
        for (GameObject* item : h.Find(std::string(kModel) + group)->Children())
            if (item->ActiveSelf()) worn[group].push_back(item->GetComponent<DataInt>()->TypeId);
    return worn;
}

TEST(DressUpGridScenario, CategoriesAndItemsPickedFromTheGridsAreWorn) {
    stage::testing::Harness h;
    bool zoomed = false;
    std::string failure;
    ASSERT_TRUE(h.PlayScript("dressup_grid", failure, [&] {
        // The flag is only ever set, so one sample above 1.5 is remembered after the model shrinks
        // again.
        if (GameObject* model = h.Find("Canvas/Screen/Stage/Model"))
            zoomed |= model->GetTransform()->LocalScale().x > 1.5f;
    })) << failure;
    const std::map<std::string, std::vector<int>> expected = {
        {"HairBack", {3}}, {"Hair", {3}},     {"Coat", {2}},   {"Pants", {1}},
        {"Shoe", {2}},     {"Necklace", {1}}, {"Earring", {2}}};
    EXPECT_EQ(Worn(h), expected) << "one picture per kind, the one picked";
    EXPECT_TRUE(zoomed) << "small kinds zoom the model";
    auto* items = h.Find("Canvas/Screen/Items")->GetComponent<DressClass2Manager>();
    EXPECT_EQ(items->dressType, DressType::Earring) << "the last category opened";
    EXPECT_FALSE(items->isShow) << "put away by the tap beside it";
    EXPECT_TRUE(h.Find("Canvas/Done")->GetComponent<ViewItemDisplay>()->isShowing());
    EXPECT_FALSE(h.Find("Canvas/Screen/Categories")->GetComponent<ViewItemDisplay>()->isShowing())
        << "the next button puts the categories away";
    EXPECT_LT(h.Find("Canvas/Screen/Stage/Model")->GetTransform()->LocalScale().x, 1)
        << "and brings the model back to its normal size";
    EXPECT_FALSE(Log::Contains("data is null!"));
}

}  // namespace
