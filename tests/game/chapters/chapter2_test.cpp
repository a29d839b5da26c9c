// The cat doctor chapter: the treatments in any order, the shoe drop zone, the blinking
// eyes, the scissors, the spots the tools leave, the eye drops and the stitching panel.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "game/chapters/chapter2/cat_ctrl.h"
#include "game/chapters/chapter2/chapter_manager.h"
#include "game/chapters/chapter2/dab_tools.h"
#include "game/chapters/chapter2/eye_tools.h"
#include "game/chapters/chapter2/scissors.h"
#include "game/chapters/chapter2/stitching_panel.h"
#include "game/interaction/item_watchers.h"
#include "game/interaction/trigger_activation.h"
#include "game/presentation/view_display.h"
#include "game/presentation/view_item_display.h"
#include "stage/core/random.h"
#include "stage/physics2d/collider2d.h"
#include "stage/ui/image.h"
#include "tests/game/presentation/view_display_fixture.h"
#include "tests/support/message_probe.h"
#include "tests/support/sound_log.h"

using namespace stage;

namespace wl::testing {
namespace {

class Chapter2Test : public ViewTest {
protected:
    // Runs before a test body loads a scene, since the eye drops scene names MessageProbe as a
    // component type in its JSON.
    Chapter2Test() { stage::testing::MessageProbe::StaticType(); }
    // The local turn about z in (-180, 180].
    float Turn(const std::string& path) {
        // Euler angles may be read as 0 to 360, where a small turn to the negative side comes out
        // large. The loops fold it back: 345 becomes -15, 180 stays 180 and -180 becomes 180.
        // Without this the checks for negative turns, such as the blade at -15, could not be
        // compared directly.
        float z = h.Find(path)->GetTransform()->LocalEulerAngles().z;
        while (z > 180) z -= 360;
        while (z <= -180) z += 360;
        return z;
    }
    // Looks the manager up at each call, so it follows the scene loaded last. The result of Find
    // is used unchecked: call it only with a scene that has Canvas/Lv2.
    Lv2GameManager* Manager() { return h.Find("Canvas/Lv2")->GetComponent<Lv2GameManager>(); }
};

// The tool panel, the shoe screen and the manager.
constexpr const char* kManagerScene = R"(
    {"name": "Tools", "rect": {}, "components": [{"type": "ViewDisplay"}],
     "children": [{"name": "group_fade", "rect": {}, "children": [{"name": "Kit", "rect": {}}]}]},
    {"name": "Shoes", "rect": {}, "components": [{"type": "ViewItemDisplay"}]},
    {"name": "Lv2", "components": [{"type": "Lv2GameManager",
        "uiView": {"object": "Canvas/Tools", "component": "ViewDisplay"},
        "xieZiView": {"object": "Canvas/Shoes", "component": "ViewItemDisplay"}}]})";

// Walks through each order of the four treatments on a freshly loaded scene, so no report from the
// previous order is left in the manager. The same checks run after each report, whichever
// treatment it came from.
TEST_F(Chapter2Test, TreatmentsInAnyOrderFinishTheScreenOnlyAtTheFourth) {
    using Report = void (Lv2GameManager::*)();
    // Member function pointers let the numbers in order choose the call: with order 2, 0, 3, 1 the
    // stitching reports first, then the scissors, the eye drops and the plaster.
    std::array<Report, 4> reports{
        &Lv2GameManager::JianDaoFinish, &Lv2GameManager::ChuangKeTieGameOver,
        &Lv2GameManager::ZhenXianGameOver, &Lv2GameManager::YanYaoShuiGameOver};
    // Has to start sorted. next_permutation returns false once it wraps round to the sorted order,
    // so a start at 0, 1, 2, 3 visits 4! = 24 orders, while a later start would skip some.
    std::array<int, 4> order{0, 1, 2, 3};
    int orders = 0;
    do {
        // Puts the order into a failure message, for example 2031, as the checks are the same
        // lines for each pass.
        SCOPED_TRACE(std::to_string(order[0]) + std::to_string(order[1]) +
                     std::to_string(order[2]) + std::to_string(order[3]));
        LoadCanvas(kManagerScene);
        Lv2GameManager* m = Manager();
        m->Play();
        // The tweezers and the medicine are no treatments of their own.
        m->NieZiGameOver();
        m->YaoShuiGameOver();
        for (int k = 0; k < 3; ++k) {
            (m->*reports[size_t(order[size_t(k)])])();
            // Checked inside the loop, so a failure tells whether the screen finished after the
            // first, second or third treatment.
            EXPECT_EQ(m->Step1Count(), 0) << "after " << k + 1 << " treatments";
        }
        // Five reports have come in by now, two from the tools above and three treatments.
        // Counting bare reports up to four would already have finished here.
        EXPECT_FALSE(m->AllTreated());
        (m->*reports[size_t(order[3])])();
        EXPECT_TRUE(m->AllTreated());
        EXPECT_EQ(m->Step1Count(), 1);
        // A treatment that reports again brings nothing twice.
        (m->*reports[size_t(order[0])])();
        // AllTreated is still true at this point, so a manager that looked at nothing but that
        // state on each report would count the step a second time.
        EXPECT_EQ(m->Step1Count(), 1);
        ++orders;
    } while (std::next_permutation(order.begin(), order.end()));
    // Guards the loop itself: a wrong start order would leave some orders untested without failing
    // any other check.
    EXPECT_EQ(orders, 24);
}

TEST_F(Chapter2Test, TheShoeScreenFollowsTheLastTreatmentAfterADelay) {
    LoadCanvas(kManagerScene);
    Lv2GameManager* m = Manager();
    auto* shoes = h.Find("Canvas/Shoes")->GetComponent<ViewItemDisplay>();
    m->Play();
    // Keeps the start of the chapter apart from the treatments, so the delay checked below runs
    // from the last report.
    h.Seconds(2);
    m->JianDaoFinish();
    m->ChuangKeTieGameOver();
    m->ZhenXianGameOver();
    m->YanYaoShuiGameOver();
    // The two waits bracket the delay: the first check falls 0.1 s before kShoeScreenDelay, the
    // second 0.1 s after it. Changing the constant moves both checks along.
    h.Seconds(Lv2GameManager::kShoeScreenDelay - 0.1f);
    EXPECT_EQ(shoes->currentIndex, 0) << "not yet";
    // The tool panel is expected to be gone already while the shoe screen is still waiting, so
    // hiding it does not share the shoe screen's delay.
    EXPECT_FALSE(m->uiView->isShowing()) << "the tool panel went";
    h.Seconds(0.2f);
    // An index of 1 means a single advance from 0; the four treatment reports together must not
    // advance the view four times.
    EXPECT_EQ(shoes->currentIndex, 1) << "shown once";
    m->Step2Finish();
    m->Step2Finish();
    EXPECT_EQ(m->Step2Count(), 1) << "a double press on the finish button counts once";
}

// The cat with two shoe layers, its drop zone and the finish button.
constexpr const char* kCatScene = R"(
    {"name": "Cat", "rect": {}, "components": [{"type": "CatCtrl",
        "shoes1": ["Canvas/Cat/Back/ShoeRed", "Canvas/Cat/Back/ShoeBlue"],
        "shoes2": ["Canvas/Cat/Front/ShoeRed", "Canvas/Cat/Front/ShoeBlue"],
        "shoesChangeTrigger": {"object": "Canvas/Cat/Zone", "component": "TriggerActivation"},
        "finishBtn": {"object": "Canvas/Finish", "component": "ViewItemDisplay"}}],
     "children": [
        {"name": "Back", "rect": {}, "children": [
            {"name": "ShoeRed", "rect": {}, "components": [{"type": "CanvasGroup", "alpha": 0}]},
            {"name": "ShoeBlue", "rect": {}, "components": [{"type": "CanvasGroup", "alpha": 0}]}]},
        {"name": "Front", "rect": {}, "children": [
            {"name": "ShoeRed", "rect": {}, "components": [{"type": "CanvasGroup", "alpha": 0}]},
            {"name": "ShoeBlue", "rect": {}, "components": [{"type": "CanvasGroup", "alpha": 0}]}]},
        {"name": "Zone", "rect": {"size": [400, 300]},
         "components": [{"type": "BoxCollider2D", "size": [400, 300]}, {"type": "TriggerActivation"}]}]},
    {"name": "Finish", "rect": {}, "components": [{"type": "ViewItemDisplay"}]},
    {"name": "Plain", "rect": {}},
    {"name": "Blue", "rect": {}, "components": [{"type": "ObjectInfo", "name": "ShoeBlue"}]})";

TEST_F(Chapter2Test, AShoeDropShowsItsPicturesAndAnyDropShowsTheFinishButtonOnce) {
    LoadCanvas(kCatScene);
    auto* zone = h.Find("Canvas/Cat/Zone")->GetComponent<TriggerActivation>();
    auto* cat = h.Find("Canvas/Cat")->GetComponent<CatCtrl>();
    auto* finish = h.Find("Canvas/Finish")->GetComponent<ViewItemDisplay>();
    // Reads the alphas in a fixed order: back red, back blue, front red, front blue. A result of
    // 0, 1, 0, 1 therefore means the blue shoe shows in both layers and the red one in neither.
    auto shoeAlphas = [&] {
        std::vector<float> out;
        for (const char* p : {"Back/ShoeRed", "Back/ShoeBlue", "Front/ShoeRed", "Front/ShoeBlue"})
            out.push_back(Alpha(h.Find(std::string("Canvas/Cat/") + p)));
        return out;
    };

    // Something without ObjectInfo changes no shoe, yet the button comes.
    zone->Activation(h.Find("Canvas/Plain"));
    EXPECT_EQ(shoeAlphas(), (std::vector<float>{0, 0, 0, 0}));
    EXPECT_TRUE(cat->isShow);
    EXPECT_EQ(finish->currentIndex, 1);
    // A drop without any object has to be accepted by the listeners too, and it leaves the
    // pictures as they were.
    zone->Activation(nullptr);
    EXPECT_EQ(shoeAlphas(), (std::vector<float>{0, 0, 0, 0}));

    // The shoe is matched by the name in ObjectInfo, ShoeBlue, which equals the picture names in
    // both layers. The dropped object itself is called Blue. The alphas are read with no frame in
    // between, so the pictures must change at once, not by a fade.
    zone->Activation(h.Find("Canvas/Blue"));
    EXPECT_EQ(shoeAlphas(), (std::vector<float>{0, 1, 0, 1}));
    EXPECT_EQ(stage::testing::PlayedCount("换装小件"), 1) << "for the front layer only";
    // This is the third activation of the zone, so a button advanced on each drop would stand at
    // 3.
    EXPECT_EQ(finish->currentIndex, 1) << "the button is shown the first time only";
}

TEST_F(Chapter2Test, TheFinishButtonWaitsForTheFirstShoe) {
    // The raw string begins with a comma because it continues the list of canvas children that
    // kCatScene leaves open.
    LoadCanvas(std::string(kCatScene) +
               R"(, {"name": "Lv2", "components": [{"type": "Lv2GameManager"}]})");
    auto* cat = h.Find("Canvas/Cat")->GetComponent<CatCtrl>();
    // No shoe has been dropped yet, so the handler must turn the call away by itself; it is called
    // directly here, without going through the button.
    cat->FinishBtnDown();
    EXPECT_EQ(Manager()->Step2Count(), 0) << "a press on the hidden button";
    h.Find("Canvas/Cat/Zone")->GetComponent<TriggerActivation>()->Activation(h.Find("Canvas/Blue"));
    cat->FinishBtnDown();
    EXPECT_EQ(Manager()->Step2Count(), 1);
    EXPECT_EQ(stage::testing::PlayedCount("换装"), 1);
}

TEST_F(Chapter2Test, TheEyesBlinkForeverWithPausesOfThreeToFiveSeconds) {
    for (uint32_t seed : {1u, 7u, 42u}) {
        SCOPED_TRACE(seed);
        // Seeded before the scene loads, so the pauses repeat from run to run. Three seeds give
        // three different rows of pauses to hold against the same limits.
        stage::Random::Seed(seed);
        LoadCanvas(R"({"name": "Lid", "rect": {}, "components": [
            {"type": "Image", "imageType": "Filled", "fillMethod": "Vertical", "fillOrigin": 1,
             "fillAmount": 0}, {"type": "ZhaYanCtrl"}]})");
        auto* lid = h.Find("Canvas/Lid")->GetComponent<Image>();
        auto* blink = h.Find("Canvas/Lid")->GetComponent<ZhaYanCtrl>();
        const float t0 = Time::Now();
        std::vector<float> closings;
        // closed holds the state of the frame before, so a lid that stays full for several frames
        // counts as one closing. reopened starts true because nothing has to come before the first
        // closing.
        bool closed = false, reopened = true;
        // 3600 single frames, a minute at 60 frames a second. Stepping by one frame is needed to
        // catch the moment the lid becomes full.
        for (int f = 0; f < 60 * 60; ++f) {
            h.Frames(1);
            if (!closed && lid->fillAmount >= 1) {
                EXPECT_TRUE(reopened) << "the lid opened between two closings";
                closings.push_back(Time::Now() - t0);
                reopened = false;
            }
            closed = lid->fillAmount >= 1;
            if (lid->fillAmount <= 0) reopened = true;
        }
        // With pauses of up to five seconds a minute holds about twelve blinks at the slowest, and
        // 11 leaves room for the lid's own movement. It is an ASSERT because the lines below read
        // closings[0] and the largest and smallest gap, which need entries.
        ASSERT_GE(closings.size(), 11u) << "a minute of blinking";
        // The lid starts at fill 0 and needs openingTime to fill, so a first closing at that time
        // leaves no room for a pause before it.
        EXPECT_NEAR(closings[0], blink->openingTime, 0.05f) << "the first blink at once";
        std::vector<float> gaps;
        for (size_t i = 1; i < closings.size(); ++i) gaps.push_back(closings[i] - closings[i - 1]);
        for (float g : gaps) {
            // A gap runs from full lid to full lid, so it holds one pause plus the openingTime in
            // which the lid fills again. The 0.05 s allows for about three frames of rounding.
            EXPECT_GE(g, blink->timeMin + blink->openingTime - 0.05f);
            EXPECT_LE(g, blink->timeMax + blink->openingTime + 0.05f);
        }
        // A constant pause of four seconds would pass both limits above, but it would fail here.
        EXPECT_GT(*std::max_element(gaps.begin(), gaps.end()) -
                      *std::min_element(gaps.begin(), gaps.end()),
                  0.3f)
            << "the pauses vary";
        // A blink is counted from its start. One that has begun but not yet closed the lid when
        // the minute ends is missing from closings, which is what the extra one makes up for.
        EXPECT_EQ(blink->Blinks(), int(closings.size()) + (lid->fillAmount > 0 ? 1 : 0));
    }
}

TEST_F(Chapter2Test, TheScissorsSnipThreeTimesAndCloseAfterASecondAndAHalf) {
    LoadCanvas(R"({"name": "Export", "rect": {}},
        {"name": "Piece", "active": false, "rect": {}},
        {"name": "Scissors", "rect": {}, "components": [{"type": "JianDaoCtrl",
            "item1": "Canvas/Scissors/A", "item2": "Canvas/Scissors/B",
            "pieceTemplate": "Canvas/Piece", "export": "Canvas/Export"}],
         "children": [{"name": "A", "rect": {}}, {"name": "B", "rect": {}}]})");
    auto* scissors = h.Find("Canvas/Scissors")->GetComponent<JianDaoCtrl>();
    scissors->AnimPlay();
    // Open to -15 / 15 in 0.3 s, then shut to 5 / -5 in 0.2 s.
    h.Seconds(0.15f);
    // Halfway through the opening. The limit of 3 out of 15 degrees is loose, so it checks the
    // direction of each blade without fixing the easing.
    EXPECT_LT(Turn("Canvas/Scissors/A"), -3);
    EXPECT_GT(Turn("Canvas/Scissors/B"), 3);
    // Brings the time to 0.48 s, just short of the 0.5 s that one snip takes (0.3 + 0.2), so the
    // blades are almost at their shut angles and the next opening has not begun.
    h.Seconds(0.33f);
    EXPECT_NEAR(Turn("Canvas/Scissors/A"), 5, 1.5f);
    EXPECT_NEAR(Turn("Canvas/Scissors/B"), -5, 1.5f);
    // Brings the time to 1.35 s. The third snip starts at 1.0 s and is open at 1.3 s, so its sound
    // and its piece are due by now, while the blades have not yet come to rest.
    h.Seconds(0.87f);
    EXPECT_EQ(stage::testing::PlayedCount("剪子"), 3);
    EXPECT_EQ(h.Find("Canvas/Export")->ChildCount(), 3u);
    // The template is inactive in the scene, so a plain copy would stay invisible; each piece has
    // to be switched on.
    EXPECT_TRUE(h.Find("Canvas/Export")->Child(0)->ActiveSelf()) << "pieces show";
    // At 1.85 s the three snips, which take 1.5 s, are over and the blades have had time to return
    // from 5 and -5 to 0.
    h.Seconds(0.5f);
    for (const char* blade : {"Canvas/Scissors/A", "Canvas/Scissors/B"})
        EXPECT_NEAR(Turn(blade), 0, 0.5f) << blade;
}

TEST_F(Chapter2Test, TheSpotsFadeInWhereTheToolsTouchAndAStitchSwapsItsPictures) {
    LoadCanvas(
        R"({"name": "Plaster", "rect": {}, "components": [{"type": "CanvasGroup", "alpha": 0},
            {"type": "TieItemCtrl"}]},
        {"name": "Dab", "rect": {}, "components": [{"type": "CanvasGroup", "alpha": 0},
            {"type": "YaoItemCtrl"}]},
        {"name": "Stitch", "rect": {}, "components": [{"type": "CanvasGroup", "alpha": 0},
            {"type": "XianCtrl", "displayItem": "Canvas/Sewn", "hideItem": "Canvas/Thorn"}]},
        {"name": "Sewn", "rect": {}, "components": [{"type": "CanvasGroup", "alpha": 0}]},
        {"name": "Thorn", "rect": {}})");
    // The result of 1 is the number of receivers: one component on each spot answers to AnimPlay.
    // A renamed handler would give 0 here, not just a missing fade later.
    for (const char* spot : {"Canvas/Plaster", "Canvas/Dab", "Canvas/Stitch"})
        EXPECT_EQ(h.Find(spot)->SendMessage("AnimPlay"), 1) << spot;
    // Half of the half second fade. The wide band from 0.2 to 0.8 shows that the alpha changes
    // gradually, whatever the easing.
    h.Seconds(0.25f);
    EXPECT_GT(Alpha(h.Find("Canvas/Dab")), 0.2f);
    EXPECT_LT(Alpha(h.Find("Canvas/Dab")), 0.8f);
    // Completes the half second; the two extra frames let the last step of the fade land, so that
    // the alpha can be compared with exactly 1.
    h.Seconds(0.25f + 2 * kFrame);
    // Sewn receives no message itself. It appears because the stitch names it as displayItem, just
    // as Thorn below goes as its hideItem.
    for (const char* shown : {"Canvas/Plaster", "Canvas/Dab", "Canvas/Stitch", "Canvas/Sewn"})
        EXPECT_FLOAT_EQ(Alpha(h.Find(shown)), 1) << shown;
    EXPECT_FLOAT_EQ(Alpha(h.Find("Canvas/Thorn")), 0);
    EXPECT_EQ(stage::testing::PlayedCount("创可贴"), 1) << "only the plaster has a sound";
}

TEST_F(Chapter2Test, TheTweezersPinchAndOpen) {
    LoadCanvas(R"({"name": "Tweezers", "rect": {}, "components": [{"type": "NieZiCtrl",
            "n0": "Canvas/Tweezers/Arm0", "n1": "Canvas/Tweezers/Arm1"}],
         "children": [{"name": "Arm0", "rect": {}}, {"name": "Arm1", "rect": {}}]})");
    GameObject* tweezers = h.Find("Canvas/Tweezers");
    tweezers->SendMessage("AnimPlay");
    h.Seconds(0.1f + 2 * kFrame);
    // The arms turn by the same angle in opposite directions, Arm0 to the negative side.
    EXPECT_NEAR(Turn("Canvas/Tweezers/Arm0"), -NieZiCtrl::kPinchAngle, 0.1f);
    EXPECT_NEAR(Turn("Canvas/Tweezers/Arm1"), NieZiCtrl::kPinchAngle, 0.1f);
    tweezers->SendMessage("AnimStop");
    // Two frames are far less than the 0.1 s the arms need to open, so the next pinch begins while
    // the opening still runs. If that were not stopped, two movements would pull at the same arms.
    h.Frames(2);
    tweezers->SendMessage("AnimPlay");  // pinched again before it opened: no tug of war
    h.Seconds(0.1f + 2 * kFrame);
    EXPECT_NEAR(Turn("Canvas/Tweezers/Arm1"), NieZiCtrl::kPinchAngle, 0.1f);
    tweezers->SendMessage("AnimStop");
    h.Seconds(0.1f + 2 * kFrame);
    EXPECT_NEAR(Turn("Canvas/Tweezers/Arm0"), 0, 0.1f);
    EXPECT_NEAR(Turn("Canvas/Tweezers/Arm1"), 0, 0.1f);
}

TEST_F(Chapter2Test, TheEyeDropsTipFallAndReportAtTwoAndAHalfSeconds) {
    LoadCanvas(R"({"name": "Probe", "components": [{"type": "MessageProbe"}]},
        {"name": "Bottle", "rect": {}, "components": [{"type": "YanYaoShuiAnim",
            "body": "Canvas/Bottle/Body", "water1": "Canvas/Bottle/W1", "water2": "Canvas/Bottle/W2",
            "finMsg": {"TargetGO": "Canvas/Probe", "MessageName": "Done"}}],
         "children": [{"name": "Body", "rect": {}}, {"name": "W1", "rect": {}}, {"name": "W2", "rect": {}}]})");
    auto* probe = h.Find("Canvas/Probe")->GetComponent<stage::testing::MessageProbe>();
    GameObject* w1 = h.Find("Canvas/Bottle/W1");
    GameObject* w2 = h.Find("Canvas/Bottle/W2");
    // The scene sets no alpha for the drops, so the component has to hide them itself before Play
    // is called.
    EXPECT_EQ(Alpha(w1), 0);
    EXPECT_EQ(Alpha(w2), 0);
    const float t0 = Time::Now();
    // The checks below sit at 0.55, 0.8, 1.3, 2.2 and 2.6 s after this call. The waits add up, so
    // changing one moves every later check.
    h.Find("Canvas/Bottle")->GetComponent<YanYaoShuiAnim>()->Play();
    h.Seconds(0.55f);
    EXPECT_NEAR(Turn("Canvas/Bottle/Body"), 85, 1) << "tipped";
    h.Seconds(0.25f);
    EXPECT_GT(Alpha(w1), 0.99f) << "the first drop";
    EXPECT_EQ(Alpha(w2), 0);
    h.Seconds(0.5f);
    EXPECT_LT(Alpha(w1), 0.01f);
    EXPECT_GT(Alpha(w2), 0.99f) << "the second drop";
    h.Seconds(0.9f);
    EXPECT_LT(Alpha(w2), 0.01f);
    EXPECT_NEAR(Turn("Canvas/Bottle/Body"), 0, 1) << "upright again";
    // At 2.2 s the bottle is upright and the drops are gone, yet the report is still to come: it
    // follows its own time, not the end of the visible movement.
    EXPECT_EQ(probe->Count(), 0);
    h.Seconds(0.4f);
    ASSERT_EQ(probe->Count(), 1);
    // The check above ran at 2.6 s; the time stored by the probe narrows the arrival down to 0.05
    // s around 2.5 s.
    EXPECT_NEAR(probe->LastTime() - t0, 2.5f, 0.05f);
}

TEST_F(Chapter2Test, EachStitchHidesTheOpenWoundAndTheSewnPanelReportsOnce) {
    LoadCanvas(
        R"({"name": "Cat", "rect": {}, "components": [{"type": "CatCtrl", "xian": "Canvas/Cat/Xian"}],
         "children": [{"name": "Xian", "rect": {}}]},
        {"name": "Lv2", "components": [{"type": "Lv2GameManager"}]},
        {"name": "Sew", "rect": {}, "components": [{"type": "ViewDisplay"}, {"type": "FengHeGameCtrl",
            "catCtrl": "Canvas/Cat", "itemDrag2Trigger": "Canvas/Sew/Watcher",
            "shangKouDisplay": {"displayArray": ["Canvas/Sew/group_fade/Open"]}}],
         "children": [
            {"name": "group_fade", "rect": {}, "children": [{"name": "Open", "rect": {}}]},
            {"name": "S1", "rect": {}, "components": [{"type": "BoxCollider2D"}]},
            {"name": "S2", "rect": {}, "components": [{"type": "BoxCollider2D"}]},
            {"name": "Watcher", "components": [{"type": "ItemDrag2Trigger", "IsShowProgressBar": false,
                "GoodsArray": ["Canvas/Sew/S1", "Canvas/Sew/S2"],
                "finMsg": {"TargetGO": "Canvas/Sew", "MessageName": "Finish", "ComponentName": "FengHeGameCtrl"}}]}]})");
    GameObject* open = h.Find("Canvas/Sew/group_fade/Open");
    auto* sew = h.Find("Canvas/Sew")->GetComponent<FengHeGameCtrl>();
    sew->Play();
    h.Seconds(2);
    EXPECT_GT(Alpha(open), 0.99f) << "the open wound shows with the panel";
    auto* watcher = h.Find("Canvas/Sew/Watcher")->GetComponent<ItemDrag2Trigger>();
    // A stitch counts as done when its collider is off, so switching it off stands in for the
    // drag. FinishCheck then makes the watcher look at its goods again.
    h.Find("Canvas/Sew/S1")->GetComponent<BoxCollider2D>()->SetEnabled(false);
    watcher->FinishCheck();
    // Read without a frame in between, so the wound must vanish at once. One of the two stitches
    // is done, which is enough to hide it but not to finish the panel.
    EXPECT_EQ(Alpha(open), 0) << "hidden at the first stitch";
    EXPECT_FALSE(Manager()->isZhenXianFinish);
    h.Find("Canvas/Sew/S2")->GetComponent<BoxCollider2D>()->SetEnabled(false);
    watcher->FinishCheck();
    // The path is watcher, finMsg, FengHeGameCtrl::Finish, manager. The names in the scene's
    // finMsg must match the object, component and method, or the flag stays false.
    EXPECT_TRUE(Manager()->isZhenXianFinish) << "the last stitch reports through Finish";
    // Finish has already run through the watcher. This repeated call must leave the same end
    // state: stitches visible on the cat and the panel gone.
    sew->Finish();
    h.Seconds(1);
    EXPECT_GT(Alpha(h.Find("Canvas/Cat/Xian")), 0.99f) << "the stitches show on the cat";
    EXPECT_FALSE(sew->GetComponent<ViewDisplay>()->isShowing());
}

}  // namespace
}  // namespace wl::testing
