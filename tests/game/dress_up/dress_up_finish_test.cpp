// The finish rules of the dress-up screen, on a small screen of three kinds.
#include "game/dress_up/dress_up_finish.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/dress_up/dress_up_screen.h"
#include "game/presentation/view_item_display.h"
#include "tests/support/harness.h"

using namespace stage;
using namespace wl;

namespace {

// Two items of each of 衣服, 头发, 鞋 (entities only), the finish button and `checks`.
std::string Scene(const std::string& checks) {
    // The loop builds two texts that must agree: the scene objects themselves, and the list of
    // paths by which the screen's entityDataList refers to them. A name changed in one only would
    // leave a path that points at no object.
    std::string entities, refs;
    for (const char* kind : {"衣服", "头发", "鞋"}) {
        for (int i = 0; i < 2; ++i) {
            const std::string name = std::string(kind) + "_" + std::to_string(i);
            entities += R"({"name": ")" + name + R"(", "active": false, "rect": {"size": [10, 10]},
              "components": [{"type": "DressUpDataItem", "dressUpLayer": "Entity", "typeName": ")" +
                        kind + R"(", "itemName": ")" + name + R"("},
                {"type": "DressUpEntityCtrl", "modelManager": "Canvas/Screen"}]},)";
            // The separator goes before each entry except the first, so refs needs no trimming,
            // while each entity ends in a comma.
            refs += std::string(refs.empty() ? "" : ", ") + R"({"object": "Canvas/Screen/Model/)" +
                    name + R"(", "component": "DressUpDataItem"})";
        }
    }
    // Takes off the comma after the sixth entity, which JSON does not allow. The loops must add at
    // least one entity, as pop_back on an empty string is undefined.
    entities.pop_back();
    // `checks` lands straight after the screen component inside its array, so it must be empty or
    // start with a comma.
    return R"({"objects": [{"name": "Canvas", "rect": {"size": [1920, 1080]},
      "components": [{"type": "Canvas"}, {"type": "CanvasScaler"}],
      "children": [{"name": "Screen", "rect": {"stretch": true},
        "components": [{"type": "DressUpSystemCreate2", "finishBtn": "Canvas/Screen/Finish",
                        "isShowParticle": false, "entityDataList": [)" +
           refs + "]}" + checks + R"(],
        "children": [{"name": "Model", "rect": {"stretch": true}, "children": [)" +
           entities + R"(]},
          {"name": "Finish", "rect": {"size": [100, 100]},
           "components": [{"type": "Image"}, {"type": "ViewItemDisplay"}]}]}]}]})";
}

// Holds the harness together with a screen pointer that belongs to the scene loaded in it, so the
// pointer is good only while `h` keeps that scene.
struct FinishFixture {
    stage::testing::Harness h;
    DressUpSystemCreate2* screen = nullptr;

    explicit FinishFixture(const std::string& checks) {
        // A constructor cannot use the ASSERT macros, which return from the function, so a failed
        // load is recorded here and the lines below still run.
        EXPECT_TRUE(h.LoadSceneJson(Scene(checks)));
        h.Seconds(0.5f);
        screen = h.Find("Canvas/Screen")->GetComponent<DressUpSystemCreate2>();
    }
    void Change(const std::string& item) {
        screen->ChangeItem(h.Find("Canvas/Screen/Model/" + item)->GetComponent<DressUpDataItem>(),
                           false);
        // Steps past the repeat guard, otherwise a second Change straight after this one would be
        // dropped and the counts in the tests would be short.
        h.Seconds(0.15f);
    }
    bool Shown() {
        return h.Find("Canvas/Screen/Finish")->GetComponent<ViewItemDisplay>()->isShowing();
    }
};

TEST(DressUpFinishCheck, EachListedKindCountsOnce) {
    FinishFixture f(
        R"(, {"type": "DressUpFinishCheck", "targetTypeNames": ["衣服", "头发", "鞋"]})");
    // Goes from one coat to the other and back, so both a new item and a return to an earlier one
    // are tried within a single kind.
    for (const char* item : {"衣服_0", "衣服_1", "衣服_0"}) f.Change(item);
    EXPECT_FALSE(f.Shown()) << "three coat changes are one kind";
    f.Change("头发_1");
    EXPECT_FALSE(f.Shown());
    f.Change("鞋_0");
    EXPECT_TRUE(f.Shown()) << "the third kind";
    EXPECT_TRUE(f.screen->isfinishBtnShow);
}

TEST(DressUpFinishCheck2, EveryChangeOfAListedKindCounts) {
    FinishFixture f(
        R"(, {"type": "DressUpFinishCheck2", "targetTypeNames": ["衣服", "头发", "鞋"]})");
    // No changeCount is given, and the button comes with the third change: two coats leave it
    // hidden, and going back to the first one makes three.
    f.Change("衣服_0");
    f.Change("衣服_1");
    EXPECT_FALSE(f.Shown());
    f.Change("衣服_0");
    EXPECT_TRUE(f.Shown());
}

TEST(DressUpFinishCheck, EmptyTargetsNeverShowTheButton) {
    for (const char* check : {"DressUpFinishCheck", "DressUpFinishCheck2"}) {
        // Leaves targetTypeNames out altogether. The six changes below are twice the three that
        // suffice elsewhere, so a hidden button cannot be put down to too few changes.
        FinishFixture f(std::string(R"(, {"type": ")") + check + R"("})");
        for (const char* item : {"衣服_0", "头发_0", "鞋_0", "衣服_1", "头发_1", "鞋_1"})
            f.Change(item);
        EXPECT_FALSE(f.Shown()) << check;
    }
}

TEST(DressUpFinishBtn, AnyThreeChangesShowItAndClearsDoNotCount) {
    FinishFixture f("");
    // Added by hand to the button's own object, since this scene has no check on the screen.
    auto* btn = f.h.Find("Canvas/Screen/Finish")->AddComponent<DressUpFinishBtn>();
    f.h.Frames(2);
    f.Change("衣服_0");
    f.screen->ClearType(f.h.Find("Canvas/Screen/Model/衣服_0")->GetComponent<DressUpDataItem>());
    f.Change("头发_0");
    EXPECT_EQ(btn->count, 2) << "the clear raised nothing";
    EXPECT_FALSE(f.Shown());
    // The same hair as before still counts as the third change: neither the kind nor the item has
    // to be new.
    f.Change("头发_0");
    EXPECT_TRUE(btn->isShow);
    EXPECT_TRUE(f.Shown());
}

TEST(DressUpScreen, RepeatedChoiceWithinTheGuardIsDropped) {
    // With a changeCount of 99 the button stays out of the way, and `count` simply tells how many
    // changes got through.
    FinishFixture f(
        R"(, {"type": "DressUpFinishCheck2", "targetTypeNames": ["衣服"], "changeCount": 99})");
    auto* check = f.h.Find("Canvas/Screen")->GetComponent<DressUpFinishCheck2>();
    auto* a = f.h.Find("Canvas/Screen/Model/衣服_0")->GetComponent<DressUpDataItem>();
    auto* b = f.h.Find("Canvas/Screen/Model/衣服_1")->GetComponent<DressUpDataItem>();
    // Calls the screen directly, because the fixture's Change would wait out the guard between the
    // two choices.
    f.screen->ChangeItem(a, false);
    f.screen->ChangeItem(b, false);
    f.h.Frames(1);
    EXPECT_EQ(check->count, 1);
    EXPECT_TRUE(a->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(b->GetGameObject()->ActiveSelf());
    // Once the guard has run out the same choice of `b` is accepted: the count goes from 1 to 2
    // and `b` takes the place of `a`.
    f.h.Seconds(0.15f);
    f.screen->ChangeItem(b, false);
    EXPECT_EQ(check->count, 2);
    EXPECT_FALSE(a->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(b->GetGameObject()->ActiveSelf());
}

}  // namespace
