// The dress-up screen played by input: every category, taps and the brush, a scrolled list,
// finish; a second run on the same settings file wears the same outfit. Rapid taps while
// the lists move and a brush dropped beside the model leave one item per kind.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>

#include "game/dress_up/dress_up_screen.h"
#include "game/interaction/image_change.h"
#include "game/presentation/view_item_display.h"
#include "stage/core/engine.h"
#include "stage/core/settings_store.h"
#include "stage/store/sqlite_settings_store.h"
#include "stage/ui/canvas_group.h"
#include "tests/support/harness.h"

using namespace stage;
using namespace wl;

namespace {

// Drives the dress-up scene by a script, by rapid taps and by a hand-made brush drag, then judges
// the result through the screen component's own lists. Worn turns the entity list into a map from
// kind to visible item names, and the tests compare such maps: between the first and second run,
// between screen and mirror, and against one item per kind. The stored-outfit test runs two
// harnesses one after the other on the same temporary settings file, so the outfit can reach the
// second only through that file.
constexpr const char* kScreen = "Canvas/DressUp";
constexpr const char* kMirror = "Canvas/DressUp/Mirror";

// The mirror carries the same component as the main screen, so the path alone selects which one is
// read. The scene must already be loaded, because the found object is used without a null test.
DressUpSystemCreate2* Screen(stage::testing::Harness& h, const char* path = kScreen) {
    return h.Find(path)->GetComponent<DressUpSystemCreate2>();
}

// Kind -> names of the items on screen (a hair item shows as a back and a front picture);
// a picture hidden under a garment that excludes it is not worn.
std::map<std::string, std::set<std::string>> Worn(DressUpSystemCreate2* screen) {
    // Two conditions decide: the entity's controller says it is showing, and its effective alpha
    // is above 0.01. The names go into a set, so the back and front pictures of one hair item,
    // which share an itemName, count once.
    std::map<std::string, std::set<std::string>> worn;
    for (const auto& entity : screen->entityDataList) {
        auto* ctrl = entity->GetGameObject()->GetComponent<DressUpEntityCtrl>();
        if (ctrl->IsShowing() && CanvasGroup::EffectiveAlpha(entity->GetGameObject()) > 0.01f)
            worn[entity->typeName].insert(entity->itemName);
    }
    return worn;
}

// Walks only the kinds that Worn returns, so a kind with nothing on passes; what fails is a kind
// with two different item names visible.
void ExpectOneItemPerKind(DressUpSystemCreate2* screen) {
    for (const auto& [kind, items] : Worn(screen)) EXPECT_EQ(items.size(), 1u) << kind;
    // The list shows exactly the buttons of the open category.
    for (const auto& button : screen->class2DataList)
        EXPECT_EQ(button->GetGameObject()->ActiveSelf(),
                  button->typeName == screen->currentTypeName)
            << button->GetGameObject()->Name();
}

// The process id in the file name keeps test processes running at the same time apart. Cleaning on
// construction means the first run starts without a stored outfit, even if an earlier process with
// the same id left a file behind.
struct TempStore {
    std::string path =
        (std::filesystem::temp_directory_path() / ("wandlight_dressup_test_" + std::to_string(::getpid()) + ".db")).string();
    TempStore() { Clean(); }
    ~TempStore() { Clean(); }
    void Clean() const {
        // SQLite may keep -wal and -shm files beside the database, and a leftover one belongs to
        // the old data, so all three go together. Removing a file that does not exist is no error
        // here.
        for (const char* end : {"", "-wal", "-shm"}) std::filesystem::remove(path + end);
    }
};

TEST(DressUpScenario, PlayedOutfitIsStoredAndWornAgainOnTheNextRun) {
    // Declared before both harnesses, so it is destroyed after them and the files are deleted
    // last.
    TempStore store;
    std::map<std::string, std::set<std::string>> worn;
    std::string saved;
    {
        // The enclosing block destroys this harness before the second is built; only the settings
        // file and the copied strings and map outlive it.
        stage::testing::Harness h;
        // Swapped in before the script runs, so what the screen saves at finish lands in the
        // temporary file.
        h.GetEngine().ReplaceStore(OpenSettingsFile(store.path));
        bool zoomed = false;
        std::string failure;
        ASSERT_TRUE(h.PlayScript("dressup", failure, [&] {
            if (GameObject* model = h.Find("Canvas/DressUp/Stage/Model"))
                zoomed |= model->GetTransform()->LocalScale().x > 1.5f;
        })) << failure;
        DressUpSystemCreate2* screen = Screen(h);
        worn = Worn(screen);
        // Indexing adds an empty set for a kind that is not worn, which then fails the comparison
        // with the expected item.
        EXPECT_EQ(worn["头发"], std::set<std::string>{"头发_7"}) << "picked after scrolling";
        EXPECT_EQ(worn["鞋"], std::set<std::string>{"鞋_2"});
        EXPECT_EQ(worn["项链"], std::set<std::string>{"项链_1"});
        EXPECT_EQ(worn["耳环"], std::set<std::string>{"耳环_0"});
        EXPECT_EQ(worn["裙子"], std::set<std::string>{"裙子_1"});
        EXPECT_EQ(worn["眼影"], std::set<std::string>{"眼影_1"}) << "painted on with the brush";
        EXPECT_TRUE(zoomed) << "small kinds zoom the model";
        // This zero alpha is also what makes Worn leave the trousers out, whatever their
        // controller reports.
        EXPECT_FLOAT_EQ(
            h.Find("Canvas/DressUp/Stage/Model/Entity_裤子")->GetComponent<CanvasGroup>()->alpha, 0)
            << "the dress hides the trousers";
        EXPECT_FALSE(h.Find(kScreen)->GetComponent<CanvasGroup>()->blocksRaycasts)
            << "inert after finish";
        saved = Engine::Current().Store().GetString("DressUpData");
        EXPECT_EQ(saved, screen->OutfitText());
        EXPECT_NE(saved.find("{眼影|眼影_1}&"), std::string::npos);
    }
    stage::testing::Harness h;
    // The store has to be replaced before the scene loads, so that the screen finds the first
    // run's outfit as it starts.
    h.GetEngine().ReplaceStore(OpenSettingsFile(store.path));
    ASSERT_TRUE(h.LoadScene("DressUp"));
    h.Seconds(1);
    EXPECT_EQ(Worn(Screen(h)), worn) << "the screen wears the stored outfit";
    EXPECT_EQ(Worn(Screen(h, kMirror)), worn) << "and so does the mirror";
    EXPECT_FLOAT_EQ(
        h.Find("Canvas/DressUp/Stage/Model/Entity_衣服")->GetComponent<CanvasGroup>()->alpha, 0);
}

TEST(DressUpScenario, RapidTapsWhileListsMoveLeaveOneItemPerKind) {
    stage::testing::Harness h;
    ASSERT_TRUE(h.LoadScene("DressUp"));
    h.Seconds(1.5f);
    const std::string list = "Canvas/DressUp/ItemList/Viewport/Content/";
    const char* cats[] = {"头发", "衣服", "裙子", "裤子", "鞋", "项链", "耳环"};
    for (int round = 0; round < 3; ++round) {
        // Only the category taps are asserted. The item taps may miss a button that is still
        // moving, and their results are deliberately dropped: the test is about the state left
        // behind, not about each hit.
        for (const char* kind : cats) {
            ASSERT_TRUE(h.Tap(std::string("Canvas/DressUp/Class1Panel/Cat_") + kind)) << kind;
            // The list is still gliding up and the items are stacked anew.
            for (int i = 0; i < 3; ++i)
                h.Tap(list + "Item_" + kind + "_" + std::to_string((i + round) % 4));
            // Clearing and choosing follow each other directly, after three item taps that shift
            // with the round: items 0, 1, 2, then 1, 2, 3, then 2, 3, 0.
            h.Tap(list + "Item_" + kind + "_Clear");
            h.Tap(list + "Item_" + kind + "_" + std::to_string(round));
        }
    }
    h.Seconds(1.5f);
    ExpectOneItemPerKind(Screen(h));
    // Still in step: a calm choice afterwards is worn (the panels may have been folded away
    // by a tap that fell beside a moving list).
    if (CanvasGroup::EffectiveAlpha(h.Find("Canvas/DressUp/ShowCategories")) > 0.9f) {
        ASSERT_TRUE(h.Tap("Canvas/DressUp/ShowCategories"));
        h.Seconds(1);
    }
    ASSERT_TRUE(h.Tap("Canvas/DressUp/Class1Panel/Cat_耳环"));
    // Gives the list time to come to rest, so that the next tap can be asserted.
    h.Seconds(1.2f);
    ASSERT_TRUE(h.Tap(list + "Item_耳环_2"));
    h.Seconds(0.5f);
    ExpectOneItemPerKind(Screen(h));
    EXPECT_EQ(Worn(Screen(h))["耳环"], std::set<std::string>{"耳环_2"});
}

TEST(DressUpScenario, BrushDroppedBesideTheModelPaintsNothing) {
    stage::testing::Harness h;
    ASSERT_TRUE(h.LoadScene("DressUp"));
    h.Seconds(1.5f);
    Vec2 rest;
    // The resting place is measured before any category is opened, as the reference for the
    // brush's return.
    ASSERT_TRUE(h.ScreenPointOf("Canvas/DressUp/Tools/Brush_眼影", rest));
    ASSERT_TRUE(h.Tap("Canvas/DressUp/Class1Panel/Cat_眼影"));
    h.Seconds(0.8f);
    ASSERT_TRUE(h.Tap("Canvas/DressUp/ItemList/Viewport/Content/Item_眼影_2"));
    h.Seconds(0.5f);
    Vec2 brush;
    // Measured again after the item is chosen, because the press must land where the brush is now.
    ASSERT_TRUE(h.ScreenPointOf("Canvas/DressUp/Tools/Brush_眼影", brush));
    h.PointerDown(brush);
    h.Frames(2);
    for (int i = 1; i <= 20; ++i) {
        // One frame per step lets the drag be seen as movement. Step 10 is at -200, +100 from the
        // start and step 20 at -400, +200, which is exactly where the pointer is released.
        h.PointerMove({brush.x - 20.0f * float(i), brush.y + 10.0f * float(i)});
        h.Frames(1);
    }
    h.PointerUp({brush.x - 400, brush.y + 200});
    h.Seconds(1);
    DressUpSystemCreate2* screen = Screen(h);
    auto* target = h.Find("Canvas/DressUp/Stage/Model/Entity_眼影/眼影_2");
    // Being active is not being worn: the picture waits with completion 0 and its controller not
    // showing, so neither Worn nor the outfit text may count it.
    EXPECT_TRUE(target->ActiveSelf()) << "chosen and waiting for the brush";
    EXPECT_FLOAT_EQ(target->GetComponent<ImageChange>()->completion, 0);
    EXPECT_FALSE(target->GetComponent<DressUpEntityCtrl>()->IsShowing());
    ExpectOneItemPerKind(screen);
    EXPECT_EQ(screen->OutfitText().find("眼影"), std::string::npos);
    Vec2 home;
    ASSERT_TRUE(h.ScreenPointOf("Canvas/DressUp/Tools/Brush_眼影", home));
    EXPECT_NEAR(home.x, rest.x, 1) << "the brush went back to its place";
    EXPECT_NEAR(home.y, rest.y, 1);
}

}  // namespace
