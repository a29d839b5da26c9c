// The dress-up screen's wearing rules and outfit store, the selection mark, the brush's
// colour and the hint towards the finish, on the sample scene.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "game/dress_up/dress_up_finish.h"
#include "game/dress_up/dress_up_screen.h"
#include "game/interaction/item_select_effect_bg.h"
#include "game/presentation/view_item_display.h"
#include "stage/core/engine.h"
#include "stage/core/log.h"
#include "stage/core/settings_store.h"
#include "stage/core/transform.h"
#include "stage/render/renderer.h"
#include "stage/ui/canvas_group.h"
#include "stage/ui/image.h"
#include "tests/support/harness.h"

using namespace stage;
using namespace wl;

namespace {

// Both paths end in a slash, as the helpers append group and item names to them directly.
constexpr const char* kModel = "Canvas/DressUp/Stage/Model/";
constexpr const char* kList = "Canvas/DressUp/ItemList/Viewport/Content/";

// One harness serves a whole test, and a test may call Open several times. Each call loads the
// scene again and looks `screen` up afresh, so pointers to objects taken before a later Open must
// not be used after it.
class DressUpScreenTest : public ::testing::Test {
protected:
    // The stored outfit is written before the scene loads.
    void Open(const std::string& stored = "") {
        // An empty argument leaves the store as it is and does not clear it. The round-trip tests
        // rely on this: Open() after Finish() loads what Finish() has just written.
        if (!stored.empty()) Engine::Current().Store().SetString("DressUpData", stored);
        ASSERT_TRUE(h.LoadScene("DressUp"));
        h.Seconds(1.5f);
        screen = h.Find("Canvas/DressUp")->GetComponent<DressUpSystemCreate2>();
    }
    DressUpDataItem* Button(const std::string& name) {
        return h.Find(kList + name)->GetComponent<DressUpDataItem>();
    }
    // Tells whether the item is chosen, not whether it can be seen: a rule between kinds hides a
    // whole group through its alpha, and the items in it go on showing.
    bool Showing(const std::string& group, const std::string& item) {
        return h.Find(kModel + group + "/" + item)->GetComponent<DressUpEntityCtrl>()->IsShowing();
    }
    float Alpha(const std::string& group) {
        return h.Find(kModel + group)->GetComponent<CanvasGroup>()->alpha;
    }
    // Goes by IsShowing alone, so a top lying hidden under a dress is still listed. A kind with
    // nothing on has no key at all, which is why tests can ask for count() == 0.
    std::map<std::string, std::set<std::string>> Worn() {
        std::map<std::string, std::set<std::string>> worn;
        for (const auto& e : screen->entityDataList)
            if (e->GetGameObject()->GetComponent<DressUpEntityCtrl>()->IsShowing())
                worn[e->typeName].insert(e->itemName);
        return worn;
    }
    // What a child sees: pictures shown and not hidden by an exclusion rule.
    std::map<std::string, std::set<std::string>> OnScreen(DressUpSystemCreate2* on = nullptr) {
        // Without an argument this reads the main screen. Passing Mirror() applies the same test
        // to the second model, which has its own entity list.
        if (!on) on = screen;
        std::map<std::string, std::set<std::string>> worn;
        // The effective alpha takes in the groups above the picture, so one hidden group removes
        // all its items here. The small threshold treats a nearly finished fade as hidden.
        for (const auto& e : on->entityDataList)
            if (e->GetGameObject()->GetComponent<DressUpEntityCtrl>()->IsShowing() &&
                CanvasGroup::EffectiveAlpha(e->GetGameObject()) > 0.01f)
                worn[e->typeName].insert(e->itemName);
        return worn;
    }
    DressUpSystemCreate2* Mirror() {
        return h.Find("Canvas/DressUp/Mirror")->GetComponent<DressUpSystemCreate2>();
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
    // No dress is chosen, yet its group is at 0 as well: the rule works on the groups from the
    // start, not only after a change.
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
    // Choosing trousers must bring back the top too, although no top was touched: only the dress
    // was hiding it, and the dress is now the hidden side.
    Change("Item_裤子_3");
    EXPECT_FLOAT_EQ(Alpha("Entity_裤子"), 1);
    EXPECT_FLOAT_EQ(Alpha("Entity_衣服"), 1);
    EXPECT_FLOAT_EQ(Alpha("Entity_裙子"), 0) << "trousers hide the dress";
    EXPECT_FLOAT_EQ(Alpha("Entity_头发"), 1) << "other kinds are untouched";
}

TEST_F(DressUpScreenTest, ClearButtonTakesTheKindOffWithoutAChange) {
    Open();
    // The listener is added after Open, so putting on the default outfit is not counted and the
    // only change expected is the tap on 鞋_1.
    int changes = 0;
    screen->dressUpChangeEvent.AddListener(
        [&](const std::string&, const std::string&) { ++changes; });
    DressUpDataItem* clear = Button("Item_鞋_Clear");
    clear->itemName = "CLEAR";  // any case
    ASSERT_TRUE(h.Tap("Canvas/DressUp/Class1Panel/Cat_鞋"));
    h.Seconds(1);
    ASSERT_TRUE(h.Tap(std::string(kList) + "Item_鞋_Clear"));
    h.Seconds(0.3f);
    // Clearing must leave the kind empty and not fall back to the default shoes.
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
    // Folds the item list away while hair stays the current category. The second tap on hair must
    // then bring the list back and keep the zoom, where a tap that toggled the category would undo
    // it.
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
    // Builds the expected outfit from the default one: a kind in `changes` replaces its default or
    // is added if there is none. For {鞋|鞋_3} that gives shoes 3 with the default hair, top and
    // trousers.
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
    // The expectations are in terms of Worn(), so the stored dress in the last case stands beside
    // the default top and trousers, which are hidden but still showing. In the broken piece the
    // shoes lack their closing brace, so they stay at 鞋_0 while the hair after them is read.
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
        // An ASSERT that fails inside Open only leaves Open. Clearing the pointer first lets the
        // check below catch that, instead of the loop going on with the screen of the previous
        // case.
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
    // The exact text is compared, order included. 头发_0 stands in it twice, which Worn() could not
    // reveal, because its sets merge equal names.
    EXPECT_EQ(all,
              "{头发|头发_0}&{裤子|裤子_0}&{鞋|鞋_0}&{衣服|衣服_0}&{头发|头发_0}&{耳环|耳环_3}&");
    // With a list of kinds set, only those are written, and the text replaces the whole former
    // outfit rather than being merged into it.
    screen->saveTypes = {"耳环"};
    screen->SaveData();
    EXPECT_EQ(Engine::Current().Store().GetString("DressUpData"), "{耳环|耳环_3}&");
    // No eye shadow is on, so the filter leaves nothing to write. The empty text must still
    // replace the earrings stored a moment ago, or the next load would bring them back.
    screen->saveTypes = {"眼影"};
    screen->SaveData();
    EXPECT_EQ(Engine::Current().Store().GetString("DressUpData"), "") << "stored even when empty";
    // Open has already logged this same message once, so the log is emptied to make sure the line
    // comes from LoadData.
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
    // Without this the later check that the panel is hidden would prove nothing.
    ASSERT_TRUE(categories->isShowing());
    // The tap falls through the mirror to the background, which folds the panels away.
    ASSERT_TRUE(h.Tap("Canvas/DressUp/Mirror/Frame/Model/Body"));
    h.Seconds(0.6f);
    EXPECT_FALSE(categories->isShowing());
    // The mirror has opened no category of its own in answer to the tap.
    EXPECT_TRUE(mirror->currentTypeName.empty());
}

// Dress, then top and trousers, finish, start again: the top and trousers come back.
TEST_F(DressUpScreenTest, WhatIsStoredIsWhatIsOnScreenRoundTripEndingOnTopAndTrousers) {
    Open();
    Change("Item_裙子_1");
    Change("Item_衣服_2");
    Change("Item_裤子_1");
    // Taken before Finish, as the picture that both the reloaded screen and its mirror must match.
    const auto seen = OnScreen();
    ASSERT_EQ(seen.count("裙子"), 0u) << "the trousers took the dress off";
    screen->Finish();
    const std::string stored = Engine::Current().Store().GetString("DressUpData");
    EXPECT_EQ(stored.find("裙子"), std::string::npos) << stored;
    // Loads the scene again with the text that Finish stored, so the comparisons below cover
    // saving and loading together.
    Open();
    EXPECT_EQ(OnScreen(), seen);
    // Indexing the returned copy gives an empty set for a missing kind, so a garment that was lost
    // shows up as a plain mismatch.
    EXPECT_EQ(OnScreen()["衣服"], std::set<std::string>{"衣服_2"});
    EXPECT_EQ(OnScreen()["裤子"], std::set<std::string>{"裤子_1"});
    EXPECT_FLOAT_EQ(Alpha("Entity_裙子"), 0);
    EXPECT_EQ(OnScreen(Mirror()), seen) << "and the mirror shows the same";

    Change("Item_裙子_3");  // the other way round: the dress over the top and trousers
    screen->Finish();
    Open();
    EXPECT_EQ(OnScreen()["裙子"], std::set<std::string>{"裙子_3"});
    // The counts are never negative, so a sum of 0 means that neither kind is on screen.
    EXPECT_EQ(OnScreen().count("衣服") + OnScreen().count("裤子"), 0u);
}

// Older saves also hold the pictures hidden under the other side of a rule.
TEST_F(DressUpScreenTest, AStoredOutfitWithBothSidesOfAnExclusionLoadsAsOneSide) {
    struct Case {
        const char* stored;
        std::map<std::string, std::set<std::string>> clothes;  // dress, top and trousers
    };
    // The choice turns on whether the stored top and trousers are the default ones. In the last
    // case the top is 衣服_3, not the default, so the dress gives way, and the trousers that were
    // not stored come from the default outfit as 裤子_0.
    const Case cases[] = {
        // Top and trousers were chosen (not the defaults): not told apart, the default side.
        {"{裤子|裤子_1}&{衣服|衣服_2}&{裙子|裙子_1}&", {{"衣服", {"衣服_2"}}, {"裤子", {"裤子_1"}}}},
        // Top and trousers are the default ones that stayed under the dress: the dress.
        {"{裤子|裤子_0}&{衣服|衣服_0}&{裙子|裙子_1}&", {{"裙子", {"裙子_1"}}}},
        {"{衣服|衣服_0}&{裙子|裙子_2}&", {{"裙子", {"裙子_2"}}}},
        {"{裙子|裙子_2}&{衣服|衣服_3}&", {{"衣服", {"衣服_3"}}, {"裤子", {"裤子_0"}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        Open(c.stored);
        auto seen = OnScreen();
        std::map<std::string, std::set<std::string>> clothes;
        // Only the three kinds under the rule are compared. A kind that is not on screen gets no
        // key, so a garment left visible by mistake appears as an extra entry and fails the case.
        for (const char* kind : {"裙子", "衣服", "裤子"})
            if (seen.count(kind)) clothes[kind] = seen[kind];
        EXPECT_EQ(clothes, c.clothes);
        EXPECT_EQ(OnScreen(Mirror()), seen);
    }
}

// "Clear" on the dress brings back what it hid, or the defaults of kinds with nothing on.
TEST_F(DressUpScreenTest, ClearingAGarmentThatHidOthersBringsThemBack) {
    Open();
    Change("Item_衣服_2");
    Change("Item_裙子_1");
    ASSERT_EQ(OnScreen().count("衣服"), 0u);
    // ClearType is called directly, and the checks follow with no wait, so the hidden garments
    // must be back as soon as the call returns.
    screen->ClearType(Button("Item_裙子_Clear"));
    EXPECT_EQ(OnScreen().count("裙子"), 0u);
    EXPECT_EQ(OnScreen()["衣服"], std::set<std::string>{"衣服_2"}) << "what the dress hid";
    EXPECT_EQ(OnScreen()["裤子"], std::set<std::string>{"裤子_0"});
    EXPECT_FLOAT_EQ(Alpha("Entity_衣服"), 1);

    // Takes the trousers off before the dress goes on, so the dress has a top to hide but no
    // trousers. Clearing the dress must then mix both sources: the remembered 衣服_2 and the default
    // 裤子_0.
    screen->ClearType(Button("Item_裤子_Clear"));
    Change("Item_裙子_2");
    screen->ClearType(Button("Item_裙子_Clear"));
    EXPECT_EQ(OnScreen()["裤子"], std::set<std::string>{"裤子_0"}) << "nothing was on: the default";
    EXPECT_EQ(OnScreen()["衣服"], std::set<std::string>{"衣服_2"});

    Open("{裙子|裙子_1}&");  // a stored dress: the defaults wait underneath
    screen->ClearType(Button("Item_裙子_Clear"));
    EXPECT_EQ(OnScreen()["衣服"], std::set<std::string>{"衣服_0"});
    EXPECT_EQ(OnScreen()["裤子"], std::set<std::string>{"裤子_0"});

    Open("{衣服|衣服_1}&");
    screen->ClearType(Button("Item_衣服_Clear"));  // trousers still on: no dress comes out
    EXPECT_EQ(OnScreen().count("裙子"), 0u);
    EXPECT_FLOAT_EQ(Alpha("Entity_裙子"), 0);
}

// Each category's list marks the item worn, and the mark stands out from the card.
TEST_F(DressUpScreenTest, TheChosenItemIsPlainlyMarkedInEveryList) {
    // The end of the test reads drawn pixels, which needs a renderer.
    h.AddOffscreenRenderer();
    Open();
    // The mark is a single object that moves between cards as their child, so its parent's name
    // tells which card is marked. With no mark or no parent the result is "(none)", which matches
    // no card.
    auto marked = [&] {
        auto* mark = ItemSelectEffectBG::Instance();
        Transform* parent = mark ? mark->GetTransform()->Parent() : nullptr;
        return parent ? parent->GetGameObject()->Name() : std::string("(none)");
    };
    auto open = [&](const char* kind) {
        ASSERT_TRUE(h.Tap(std::string("Canvas/DressUp/Class1Panel/Cat_") + kind));
        h.Seconds(1.2f);
    };
    open("鞋");
    EXPECT_EQ(marked(), "Item_鞋_0") << "the default shoes are worn";
    ASSERT_TRUE(h.Tap(std::string(kList) + "Item_鞋_2"));
    h.Seconds(0.3f);
    EXPECT_EQ(marked(), "Item_鞋_2");
    open("头发");
    EXPECT_EQ(marked(), "Item_头发_0");
    open("耳环");
    EXPECT_EQ(marked(), "Item_耳环_Clear") << "nothing worn: the Clear card";
    // Returning to the shoes must mark 鞋_2, the pair chosen above, and not the default pair that
    // was marked when this list first opened.
    open("鞋");
    EXPECT_EQ(marked(), "Item_鞋_2");

    // Drawn: the rim of the chosen card differs plainly from the rim of the one below it.
    h.Seconds(3);  // the stars of the taps are gone
    // Samples 39 columns, from -95 to 95 in steps of 5, on four rows near the top and bottom
    // edges: 156 points. Both cards are read in the same order, so equal indexes are the same spot
    // on each card.
    auto rim = [&](const std::string& card) {
        std::vector<Color32> out;
        Vec2 c;
        EXPECT_TRUE(h.ScreenPointOf(std::string(kList) + card, c));
        for (int dx = -95; dx <= 95; dx += 5)
            for (int dy : {-58, -55, 55, 58}) out.push_back(Renderer::Get()->ReadPixel(int(c.x) + dx, int(c.y) + dy));
        return out;
    };
    const auto chosen = rim("Item_鞋_2"), plain = rim("Item_鞋_3");
    int differing = 0;
    for (size_t i = 0; i < chosen.size(); ++i) {
        // Adds up the differences of the three channels, so a point counts when they come to more
        // than 90 out of a possible 765.
        const int d = std::abs(chosen[i].r - plain[i].r) + std::abs(chosen[i].g - plain[i].g) +
                      std::abs(chosen[i].b - plain[i].b);
        differing += d > 90;
    }
    // A third of 156 is 52, so at least 53 points must differ. A few changed pixels, or a mark
    // along one short stretch, are not enough.
    EXPECT_GT(differing, int(chosen.size()) / 3) << "of " << chosen.size() << " rim pixels";
}

// The brush tip shows the shadow it paints with.
TEST_F(DressUpScreenTest, TheBrushTipTakesTheColourOfTheShadowItPaints) {
    Open();
    // The index is the number in the item's name: the first colour belongs to 眼影_0 and the last to
    // 眼影_3. A change of the cards' order or colours has to be repeated here.
    const Color swatches[] = {{1.0f, 0x8f / 255.0f, 0xb8 / 255.0f}, {0x8e / 255.0f, 0xc5 / 255.0f, 1.0f},
                              {0xc3 / 255.0f, 0x9b / 255.0f, 1.0f}, {1.0f, 0xcf / 255.0f, 0x5c / 255.0f}};
    auto* tip = h.Find("Canvas/DressUp/Tools/Brush_眼影/Tip")->GetComponent<Image>();
    ASSERT_NE(tip, nullptr);
    // Each step picks a different shadow, so a tip that kept its former colour would be nearer to
    // the wrong swatch and fail.
    for (int i : {1, 3, 0, 2}) {
        SCOPED_TRACE(i);
        Change("Item_眼影_" + std::to_string(i));
        auto distance = [&](const Color& c) {
            return std::abs(tip->color.r - c.r) + std::abs(tip->color.g - c.g) + std::abs(tip->color.b - c.b);
        };
        for (int j = 0; j < 4; ++j) {
            if (j != i) {
                EXPECT_LT(distance(swatches[i]), distance(swatches[j])) << "nearer " << j;
            }
        }
        // Being nearest is not enough by itself, as a grey tip would also be nearest to one of the
        // four. This limits the summed difference to a quarter of one full channel.
        EXPECT_LT(distance(swatches[i]), 0.25f);
    }
}

// While the finish button waits, a pause makes the next kind still needed hop.
TEST_F(DressUpScreenTest, APauseBringsAGentleHintOnTheNextKindStillNeeded) {
    Open();
    // Runs the scene for the given time, at 60 frames to the second, and reports whether the
    // object strayed more than 5 units from its starting height. Each call uses up game time, so
    // the calls below follow on from each other, and one must not begin in the middle of a hop.
    auto hops = [&](const std::string& path, float seconds) {
        Transform* t = h.Find(path)->GetTransform();
        const float rest = t->LocalPosition().y;
        float most = 0;
        for (int f = 0; f < int(seconds * 60); ++f) {
            h.Frames(1);
            most = std::max(most, std::fabs(t->LocalPosition().y - rest));
        }
        return most > 5;
    };
    const std::string cat = "Canvas/DressUp/Class1Panel/Cat_";
    // Nothing may move in the first five seconds here, and the hop must come in the five after
    // them.
    EXPECT_FALSE(hops(cat + "头发", 5)) << "not before a pause";
    EXPECT_TRUE(hops(cat + "头发", 5)) << "the first kind needed";
    // A choice starts the wait again and moves the hint on: hair is done, so the top is next,
    // still at 6 seconds and hopping within the 4 that follow.
    Change("Item_头发_3");
    EXPECT_FALSE(hops(cat + "衣服", 6));
    EXPECT_TRUE(hops(cat + "衣服", 4)) << "then the next";
    screen->HideClassAll();  // the categories folded away: their button hops
    EXPECT_TRUE(hops("Canvas/DressUp/ShowCategories", 9));
    screen->ShowClass1();
    Change("Item_衣服_1");
    Change("Item_鞋_1");
    // Makes sure that the three kinds have brought the button out, so the silence checked next is
    // due to that and not to a wait that is still running.
    ASSERT_TRUE(screen->isfinishBtnShow);
    // The second call runs only if the first finds no hop, so a pass has watched the hair for ten
    // seconds and then the top for one more.
    EXPECT_FALSE(hops(cat + "头发", 10) || hops(cat + "衣服", 1)) << "no hints once it shows";
}

}  // namespace
