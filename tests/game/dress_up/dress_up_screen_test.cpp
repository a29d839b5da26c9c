// The dress-up screen's wearing rules and outfit store, on the sample scene.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "game/dress_up/dress_up_finish.h"
#include "game/dress_up/dress_up_system_create2.h"
#include "game/presentation/view_item_display.h"
#include "stage/core/engine.h"
#include "stage/core/log.h"
#include "stage/core/settings_store.h"
#include "stage/ui/canvas_group.h"
#include "tests/support/harness.h"

using namespace stage;
using namespace wl;

namespace {

constexpr const char* kModel = "Canvas/DressUp/Stage/Model/";
constexpr const char* kList = "Canvas/DressUp/ItemList/Viewport/Content/";

class DressUpScreenTest : public ::testing::Test {
protected:
    // The stored outfit is written before the scene loads.
    void Open(const std::string& stored = "") {
        if (!stored.empty()) Engine::Current().Store().SetString("DressUpData", stored);
        ASSERT_TRUE(h.LoadScene("DressUp"));
        h.Seconds(1.5f);
        screen = h.Find("Canvas/DressUp")->GetComponent<DressUpSystemCreate2>();
    }
    DressUpDataItem* Button(const std::string& name) {
        return h.Find(kList + name)->GetComponent<DressUpDataItem>();
    }
    bool Showing(const std::string& group, const std::string& item) {
        return h.Find(kModel + group + "/" + item)->GetComponent<DressUpEntityCtrl>()->IsShowing();
    }
    float Alpha(const std::string& group) {
        return h.Find(kModel + group)->GetComponent<CanvasGroup>()->alpha;
    }
    std::map<std::string, std::set<std::string>> Worn() {
        std::map<std::string, std::set<std::string>> worn;
        for (const auto& e : screen->entityDataList)
            if (e->GetGameObject()->GetComponent<DressUpEntityCtrl>()->IsShowing())
                worn[e->typeName].insert(e->itemName);
        return worn;
    }
    void Change(const std::string& button) {
        screen->ChangeItem(Button(button), false);
        h.Seconds(0.15f);  // beyond the double-tap guard
    }

    stage::testing::Harness h;
    DressUpSystemCreate2* screen = nullptr;
};

TEST_F(DressUpScreenTest, DefaultOutfitHidesTheDressGroup) {
    Open();
    EXPECT_TRUE(Log::Contains("没有服装存档,使用默认服装"));
    const std::map<std::string, std::set<std::string>> expected{
        {"头发", {"头发_0"}}, {"衣服", {"衣服_0"}}, {"裤子", {"裤子_0"}}, {"鞋", {"鞋_0"}}};
    EXPECT_EQ(Worn(), expected);
    EXPECT_FLOAT_EQ(Alpha("Entity_裙子"), 0);
    EXPECT_FLOAT_EQ(Alpha("Entity_裤子"), 1);
}

TEST_F(DressUpScreenTest, ExclusionWorksBothWays) {
    Open();
    Change("Item_裙子_2");
    EXPECT_TRUE(Showing("Entity_裙子", "裙子_2"));
    EXPECT_FLOAT_EQ(Alpha("Entity_裙子"), 1);
    EXPECT_FLOAT_EQ(Alpha("Entity_裤子"), 0) << "a dress hides the trousers";
    EXPECT_FLOAT_EQ(Alpha("Entity_衣服"), 0) << "and the top";
    Change("Item_裤子_3");
    EXPECT_FLOAT_EQ(Alpha("Entity_裤子"), 1);
    EXPECT_FLOAT_EQ(Alpha("Entity_衣服"), 1);
    EXPECT_FLOAT_EQ(Alpha("Entity_裙子"), 0) << "trousers hide the dress";
    EXPECT_FLOAT_EQ(Alpha("Entity_头发"), 1) << "other kinds are untouched";
}

TEST_F(DressUpScreenTest, ClearButtonTakesTheKindOffWithoutAChange) {
    Open();
    int changes = 0;
    screen->dressUpChangeEvent.AddListener(
        [&](const std::string&, const std::string&) { ++changes; });
    DressUpDataItem* clear = Button("Item_鞋_Clear");
    clear->itemName = "CLEAR";  // any case
    ASSERT_TRUE(h.Tap("Canvas/DressUp/Class1Panel/Cat_鞋"));
    h.Seconds(1);
    ASSERT_TRUE(h.Tap(std::string(kList) + "Item_鞋_Clear"));
    h.Seconds(0.3f);
    EXPECT_EQ(Worn().count("鞋"), 0u);
    EXPECT_EQ(changes, 0) << "clearing raises no change";
    ASSERT_TRUE(h.Tap(std::string(kList) + "Item_鞋_1"));
    h.Seconds(0.3f);
    EXPECT_EQ(Worn()["鞋"], std::set<std::string>{"鞋_1"});
    EXPECT_EQ(changes, 1);
}

TEST_F(DressUpScreenTest, SameCategoryAgainOnlyShowsTheList) {
    Open();
    ASSERT_TRUE(h.Tap("Canvas/DressUp/Class1Panel/Cat_头发"));
    h.Seconds(1.5f);
    EXPECT_EQ(screen->currentTypeName, "头发");
    auto* model = h.Find("Canvas/DressUp/Stage/Model")->GetRectTransform();
    EXPECT_GT(model->LocalScale().x, 1.5f) << "hair zooms";
    screen->HideClass2();
    h.Seconds(1);
    ASSERT_TRUE(h.Tap("Canvas/DressUp/Class1Panel/Cat_头发"));
    h.Seconds(1);
    EXPECT_TRUE(h.Find("Canvas/DressUp/ItemList")->GetComponent<ViewItemDisplay>()->isShowing());
    EXPECT_GT(model->LocalScale().x, 1.5f);
    ASSERT_TRUE(h.Tap("Canvas/DressUp/Class1Panel/Cat_衣服"));
    h.Seconds(1);
    EXPECT_NEAR(model->LocalScale().x, 0.98f, 0.01f) << "a coat returns to normal";
}

// A stored outfit that is corrupt or from an older catalogue: what can be read is worn, the
// rest of the default outfit stays, nothing throws.
TEST_F(DressUpScreenTest, BadStoredRecordsLoadWhatTheyCan) {
    struct Case {
        const char* stored;
        std::map<std::string, std::set<std::string>> worn;
    };
    const std::map<std::string, std::set<std::string>> def{
        {"头发", {"头发_0"}}, {"衣服", {"衣服_0"}}, {"裤子", {"裤子_0"}}, {"鞋", {"鞋_0"}}};
    auto with = [&](std::map<std::string, std::set<std::string>> changes) {
        auto worn = def;
        for (auto& [k, v] : changes) {
            if (v.empty())
                worn.erase(k);
            else
                worn[k] = v;
        }
        return worn;
    };
    const Case cases[] = {
        {"{鞋|鞋_3}&", with({{"鞋", {"鞋_3"}}})},
        {"{帽子|帽子_1}&{鞋|鞋_2}&", with({{"鞋", {"鞋_2"}}})},       // unknown kind
        {"{鞋|鞋_99}&{头发|头发_5}&", with({{"头发", {"头发_5"}}})},  // unknown item
        {"{鞋|鞋_1&{头发|头发_2}&", with({{"头发", {"头发_2"}}})},    // broken piece
        {"&&&{项链|项链_2}&&", with({{"项链", {"项链_2"}}})},
        {"{|}&{鞋|}&{|鞋_1}&", def},
        {"}{|&|{}&{{{", def},
        {"{耳环|耳环_1}", with({{"耳环", {"耳环_1"}}})},  // no closing "&"
        {"{Hair|Hair_3}&", def},                          // another naming
        {"{裙子|裙子_0}&", with({{"裙子", {"裙子_0"}}})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        Engine::Current().Store().SetString("DressUpData", c.stored);
        screen = nullptr;
        Open();
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(Worn(), c.worn);
    }
}

TEST_F(DressUpScreenTest, SaveWritesShowingEntitiesAndHonoursSaveTypes) {
    Open();
    Change("Item_耳环_3");
    screen->SaveData();
    const std::string all = Engine::Current().Store().GetString("DressUpData");
    EXPECT_EQ(all,
              "{头发|头发_0}&{裤子|裤子_0}&{鞋|鞋_0}&{衣服|衣服_0}&{头发|头发_0}&{耳环|耳环_3}&");
    screen->saveTypes = {"耳环"};
    screen->SaveData();
    EXPECT_EQ(Engine::Current().Store().GetString("DressUpData"), "{耳环|耳环_3}&");
    screen->saveTypes = {"眼影"};
    screen->SaveData();
    EXPECT_EQ(Engine::Current().Store().GetString("DressUpData"), "") << "stored even when empty";
    Log::Clear();
    screen->LoadData();
    EXPECT_TRUE(Log::Contains("没有服装存档,使用默认服装"));
    EXPECT_EQ(Worn().count("耳环"), 0u) << "the default outfit again";
}

TEST_F(DressUpScreenTest, DisplayOnlyModelLetsThePointerThrough) {
    Open("{鞋|鞋_1}&");
    auto* mirror = h.Find("Canvas/DressUp/Mirror")->GetComponent<DressUpSystemCreate2>();
    EXPECT_FALSE(mirror->GetGameObject()->GetComponent<CanvasGroup>()->blocksRaycasts);
    EXPECT_TRUE(h.Find("Canvas/DressUp/Mirror/Frame/Model/Entity_鞋/鞋_1")->ActiveSelf());
    auto* categories = h.Find("Canvas/DressUp/Class1Panel")->GetComponent<ViewItemDisplay>();
    ASSERT_TRUE(categories->isShowing());
    // The tap falls through the mirror to the background, which folds the panels away.
    ASSERT_TRUE(h.Tap("Canvas/DressUp/Mirror/Frame/Model/Body"));
    h.Seconds(0.6f);
    EXPECT_FALSE(categories->isShowing());
    EXPECT_TRUE(mirror->currentTypeName.empty());
}

}  // namespace
