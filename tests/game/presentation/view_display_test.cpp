/*
 * Checks how ViewDisplay gathers the children of a panel into groups, hides them, and plays them
 * in and out. Adding the component, or loading it from scene data, finds the groups by name,
 * records the start state of their items and, unless told otherwise, hides the panel. Show then
 * runs through the groups from first to last and Hide from last to first, with a stagger between
 * the items, and the finish delegate reports the end. The expected times rest on a stagger of 0.25
 * seconds and scale presets of 0.7, read against the fixture's frame-stepped clock. Other tests
 * cut one run short with another and check the colliders, particles, sound and press blocking that
 * follow the shown state.
 */
#include "game/presentation/view_display.h"

#include <gtest/gtest.h>

#include "game/presentation/default_ui_anim.h"
#include "stage/audio/audio_module.h"
#include "stage/core/log.h"
#include "stage/input/event_system.h"
#include "stage/physics2d/collider2d.h"
#include "stage/render/particle_system.h"
#include "stage/ui/button.h"
#include "tests/game/presentation/view_display_fixture.h"

using namespace stage;

namespace wl::testing {
namespace {

// Builds a standard panel and records when it reports a finish. The tests reach the objects
// through the fields below, which TwoGroups fills.
class ViewDisplayTest : public ViewTest {
protected:
    // Panel/group_A (A0 A1 A2) and Panel/group_B (B0 B1): scale presets, 0.7 s each.
    ViewDisplay* TwoGroups(bool chainOnFinish = false) {
        // Placed away from the centre so that the move to the centre on creation can be seen.
        panel = Box("Panel", nullptr, {300, 40});
        GameObject* a = Box("group_A", panel);
        GameObject* b = Box("group_B", panel);
        // The A items stand 10 apart, so a captured start position tells which item it belongs to.
        for (int i = 0; i < 3; ++i)
            items.push_back(Box(std::string("A").append(std::to_string(i)), a, {float(i) * 10, 0}));
        for (int i = 0; i < 2; ++i) items.push_back(Box(std::string("B").append(std::to_string(i)), b));
        // Added once the children exist, because the component collects its groups and captures
        // the items as it is created.
        auto* d = panel->AddComponent<ViewDisplay>();
        d->playNextGroupWhenFinish = chainOnFinish;
        d->finishDelegate.AddListener([this] { finishedAt.push_back(Time::Now()); });
        return d;
    }

    GameObject* panel = nullptr;
    // In the order A0, A1, A2, B0, B1, so B starts at index 3. TwoGroups appends, so a test that
    // calls it again has to clear this first.
    std::vector<GameObject*> items;
    // Holds one game time per call of the finish delegate, so its size also counts the finishes.
    std::vector<float> finishedAt;
};

TEST_F(ViewDisplayTest, GroupsComeFromChildNamesAndTheirSuffixes) {
    struct Case {
        const char* name;
        int defaultAnimIndex;
        const UIAnimSetting& in;
        const UIAnimSetting& out;
    };
    const UIAnimSetting noIn(UIAnimSettingType::In), noOut(UIAnimSettingType::Out);
    using D = DefaultUIAnim;
    // What follows the prefix picks the preset, in upper or lower case alike. For move,
    // defaultAnimIndex chooses: 0 and 1 give two different pairs and 2 gives blank settings. A
    // name without a known suffix, such as group_9, gets the scale pair.
    const Case cases[] = {
        {"group_1_Fade", 0, D::FadeInAnim(), D::FadeOutAnim()},
        {"group_2_FADEFAST", 0, D::FadeFastInAnim(), D::FadeFastOutAnim()},
        {"group_3_move", 0, D::MoveInAnim2(), D::MoveOutAnim2()},
        {"group_4_move", 1, D::MoveInAnim(), D::MoveOutAnim()},
        {"group_5_move", 2, noIn, noOut},
        {"group_6_moveRight", 0, D::ListMoveInRightAnim(), D::ListMoveOutRightAnim()},
        {"group_7_spring", 0, D::ListMoveInRightAnim(), D::ListMoveOutRightAnim()},
        {"group_8_scale", 0, D::ScaleInAnim(), D::ScaleOutAnim()},
        {"group_9", 0, D::ScaleInAnim(), D::ScaleOutAnim()},
    };
    for (const Case& c : cases) {
        std::string json = CanvasScene(R"({"name": "Panel", "rect": {}, "components": [{"type":
            "ViewDisplay", "defaultAnimIndex": )" +
                                       std::to_string(c.defaultAnimIndex) + R"(}],
            "children": [{"name": "Group_Upper", "rect": {}}, {"name": ")" +
                                       c.name +
                                       R"(", "rect": {}, "children": [{"name": "X", "rect": {}},
            {"name": "Y", "rect": {}}]}, {"name": "Loose", "rect": {}}]})");
        ASSERT_TRUE(h.LoadSceneJson(json)) << c.name;
        auto* d = h.Find("Canvas/Panel")->GetComponent<ViewDisplay>();
        // Group_Upper and Loose stand beside the tested group and must not become groups, so
        // exactly one is left.
        ASSERT_EQ(d->viewItems.size(), 1u) << c.name << ": prefixes are case-sensitive";
        const ViewItem& g = d->viewItems[0];
        EXPECT_TRUE(g.inAnim == c.in) << c.name;
        EXPECT_TRUE(g.outAnim == c.out) << c.name;
        ASSERT_EQ(g.itemObjects.size(), 2u) << c.name;
        EXPECT_EQ(g.itemObjects[0]->Name(), "X");
        EXPECT_EQ(g.itemObjects[1]->Name(), "Y");
        EXPECT_EQ(g.itemInfos.size(), 2u) << c.name;
    }
}

TEST_F(ViewDisplayTest, WithoutGroupChildrenThePanelIsTheGroupNamedByItself) {
    GameObject* p = Box("ListPanel_moveRight");
    Box("One", p);
    Box("group", p);  // no underscore: just an item
    auto* d = p->AddComponent<ViewDisplay>();
    // No child starts with the prefix, so the panel itself becomes the group and its own name ends
    // in the suffix that picks the preset.
    ASSERT_EQ(d->viewItems.size(), 1u);
    EXPECT_TRUE(d->viewItems[0].inAnim == DefaultUIAnim::ListMoveInRightAnim());
    EXPECT_EQ(d->viewItems[0].itemObjects.size(), 2u);

    // An empty first group takes every child of the panel.
    GameObject* q = Box("Q");
    Box("group_empty", q);
    Box("Other", q);
    auto* e = q->AddComponent<ViewDisplay>();
    ASSERT_EQ(e->viewItems.size(), 1u);
    // The group child has no children to offer, so it is taken as an item itself, next to Other.
    ASSERT_EQ(e->viewItems[0].itemObjects.size(), 2u);
    EXPECT_EQ(e->viewItems[0].itemObjects[0]->Name(), "group_empty");
    EXPECT_EQ(e->GetItems().size(), 2u);
}

TEST_F(ViewDisplayTest, CreationCentresCapturesAndHidesThePanel) {
    ViewDisplay* d = TwoGroups();
    // The panel was built at (300, 40) and is moved to the centre within the call that adds the
    // component.
    EXPECT_EQ(panel->GetRectTransform()->AnchoredPosition3D(), Vec3(0, 0, 0));
    const ItemInfo& a2 = d->viewItems[0].itemInfos[2];
    EXPECT_EQ(a2.go.Get(), items[2]);
    EXPECT_EQ(a2.startPosition, Vec3(20, 0, 0));
    EXPECT_EQ(a2.startScale, Vec3(1, 1, 1));
    // The capture has to come before the hiding. Taken after it, the start alpha would be 0 and a
    // show would have nothing to return to.
    EXPECT_FLOAT_EQ(a2.startAlpha, 1) << "captured before hiding";
    for (GameObject* item : items) EXPECT_FLOAT_EQ(Alpha(item), 0) << item->Name();
    EXPECT_FALSE(Blocks(panel));
    EXPECT_FLOAT_EQ(Alpha(panel), 0) << "hidden as a finished hide leaves it";
    EXPECT_FALSE(d->isShowing());

    // Shown, then hidden at once: isShowing follows.
    d->Show();
    h.Seconds(2);
    ASSERT_TRUE(d->isShowing());
    d->HideImmediately();
    EXPECT_FALSE(d->isShowing());
    d->Show();
    EXPECT_TRUE(d->isShowing()) << "and can be shown again";
}

TEST_F(ViewDisplayTest, GroupsFollowEachOtherWithTheStagger) {
    struct Case {
        bool chainOnFinish;
        std::map<std::string, float> starts;
        float end;
    };
    // Items start 0.25 seconds apart and run for 0.7. Without chaining, B0 starts together with A2
    // at 0.5, and the finish is reported when B1 starts at 0.75, not when it ends. With chaining,
    // B waits for A2 to end at 0.5 + 0.7 = 1.2, and the finish waits for B1 to end at 1.45 + 0.7 =
    // 2.15.
    const Case cases[] = {
        {false, {{"A0", 0}, {"A1", 0.25f}, {"A2", 0.5f}, {"B0", 0.5f}, {"B1", 0.75f}}, 0.75f},
        {true, {{"A0", 0}, {"A1", 0.25f}, {"A2", 0.5f}, {"B0", 1.2f}, {"B1", 1.45f}}, 2.15f},
    };
    for (const Case& c : cases) {
        items.clear();
        finishedAt.clear();
        ViewDisplay* d = TwoGroups(c.chainOnFinish);
        const float t0 = Time::Now();
        d->Show();
        EXPECT_TRUE(d->isShowing());
        EXPECT_TRUE(Blocks(panel));
        // Show puts the items at scale 0 within the call, so an item waiting for its turn cannot
        // be seen at full size.
        for (int i = 0; i < 3; ++i)
            EXPECT_FLOAT_EQ(ScaleX(items[size_t(i)]), 0) << "waits at scale 0";
        // Covers 150 frames, past the latest finish at 2.15 seconds, so the end state can be
        // checked straight afterwards.
        auto starts = StartTimes(items, 2.5f);
        for (const auto& [name, at] : c.starts) {
            ASSERT_TRUE(starts.count(name)) << name;
            // Start times are seen at whole frames, so they may be off by the tolerance of 1.6
            // frames, about 0.027 seconds.
            EXPECT_NEAR(starts[name] - t0, at, kTimeTolerance)
                << name << " chain on finish " << c.chainOnFinish;
        }
        ASSERT_EQ(finishedAt.size(), 1u);
        EXPECT_NEAR(finishedAt[0] - t0, c.end, kTimeTolerance);
        for (GameObject* item : items) {
            EXPECT_NEAR(ScaleX(item), 1, 1e-4) << item->Name();
            EXPECT_FLOAT_EQ(Alpha(item), 1) << item->Name();
        }
        DestroyImmediate(panel);
    }
}

TEST_F(ViewDisplayTest, HideRunsBackwardsAndEndsHidden) {
    ViewDisplay* d = TwoGroups();
    d->Show();
    h.Seconds(2);
    finishedAt.clear();
    const float t0 = Time::Now();
    d->Hide();
    // Of the groups 0 and 1, Hide takes 1 within the call and counts the index down, so it already
    // names the group to play next.
    EXPECT_EQ(d->currentIndex, 0) << "the last group was taken first";
    auto starts = StartTimes(items, 2.5f);
    // Group A waits until B0 has finished, at 0.25 + 0.7 = 0.95, although chaining is off here and
    // a show would not wait. A0 starts last at 1.45, which puts the end at 2.15.
    const std::map<std::string, float> expected{
        {"B1", 0}, {"B0", 0.25f}, {"A2", 0.95f}, {"A1", 1.2f}, {"A0", 1.45f}};
    for (const auto& [name, at] : expected) {
        ASSERT_TRUE(starts.count(name)) << name;
        EXPECT_NEAR(starts[name] - t0, at, kTimeTolerance) << name;
    }
    ASSERT_EQ(finishedAt.size(), 1u);
    EXPECT_NEAR(finishedAt[0] - t0, 2.15f, kTimeTolerance);
    EXPECT_FLOAT_EQ(Alpha(panel), 0);
    EXPECT_FALSE(Blocks(panel));
    EXPECT_FALSE(d->isShowing());
    for (GameObject* item : items) EXPECT_NEAR(ScaleX(item), 0, 1e-4) << item->Name();
}

// Show, Hide and HideImmediately cutting into each other: the last call decides the end
// state, and only completed shows and hides report.
TEST_F(ViewDisplayTest, TheLastOfOverlappingShowsAndHidesWins) {
    struct Case {
        const char* what;
        bool startShown;
        // Plain function pointers are enough, because the lambdas put in them capture nothing.
        void (*first)(ViewDisplay*);
        // Seconds between the two calls, chosen so that the first run is still going: an unchained
        // show reports at 0.75 and a hide at 2.15.
        float after;
        void (*second)(ViewDisplay*);
        bool endsShown;
        // A run that is cut off does not report, so two calls give one finish. HideImmediately
        // reports nothing itself, which leaves 0 for its case.
        size_t finishes;
    };
    auto show = [](ViewDisplay* d) { d->Show(); };
    auto hide = [](ViewDisplay* d) { d->Hide(); };
    auto hideNow = [](ViewDisplay* d) { d->HideImmediately(); };
    const Case cases[] = {
        {"Hide during a show", false, show, 0.3f, hide, false, 1},
        {"Show during a hide", true, hide, 0.5f, show, true, 1},
        {"HideImmediately during a show", false, show, 0.3f, hideNow, false, 0},
        {"Show during a show", false, show, 0.6f, show, true, 1},
        {"Hide during a hide", true, hide, 1.2f, hide, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        items.clear();
        ViewDisplay* d = TwoGroups();
        // Sits on B1, the last item to be shown and the first to be hidden, so a run that is cut
        // off early must still leave the collider right.
        auto* collider = items[4]->AddComponent<BoxCollider2D>();
        if (c.startShown) {
            d->Show();
            h.Seconds(2);
        }
        // Drops the finish of the preparing show, so the count covers just the two calls under
        // test.
        finishedAt.clear();
        c.first(d);
        h.Seconds(c.after);
        c.second(d);
        // Longer than a full hide of 2.15 seconds, so anything left over from the first call has
        // had time to act.
        h.Seconds(4);
        EXPECT_EQ(finishedAt.size(), c.finishes);
        EXPECT_EQ(Blocks(panel), c.endsShown);
        EXPECT_EQ(collider->Enabled(), c.endsShown);
        for (GameObject* item : items) {
            if (c.endsShown) {
                EXPECT_NEAR(ScaleX(item), 1, 1e-4) << item->Name();
                EXPECT_FLOAT_EQ(Alpha(item), 1) << item->Name();
            } else {
                // Either sign counts as hidden. Creation sets the alpha of the items to 0, while
                // the hiding preset ends at scale 0.
                EXPECT_TRUE(ScaleX(item) < 1e-4f || Alpha(item) == 0) << item->Name();
            }
        }
        // The old panel stays in the scene but is switched off, and the next case builds its own.
        panel->SetActive(false);
    }
}

TEST_F(ViewDisplayTest, ADelegateThatHidesThePanelKeepsItsParticlesStopped) {
    ViewDisplay* d = TwoGroups();
    auto* sparkle = Box("Sparkle", items[0])->AddComponent<ParticleSystem>();
    bool hidden = false;
    // The listener calls Hide from inside the finish of the show. Whatever the show still does
    // after its listeners must not start the particles of a panel that is already hiding.
    d->finishDelegate.AddListener([&] {
        // The hide reports through the same delegate, so without this flag its own finish would
        // call Hide again.
        if (!hidden) {
            hidden = true;
            d->Hide();
        }
    });
    d->Show();
    h.Seconds(1);
    ASSERT_TRUE(hidden);
    EXPECT_FALSE(sparkle->IsPlaying());
    // The show reports at about 0.75 seconds and the hide takes 2.15, so the hide is over by the 4
    // seconds reached here.
    h.Seconds(3);
    EXPECT_FALSE(sparkle->IsPlaying());
    EXPECT_FALSE(d->isShowing());
}

TEST_F(ViewDisplayTest, PanelWithoutItemsFinishesAtOnce) {
    GameObject* p = Box("Empty");
    auto* d = p->AddComponent<ViewDisplay>();
    int finished = 0;
    d->finishDelegate.AddListener([&] { ++finished; });
    d->Show();
    // Checked without stepping a frame: with nothing to play, the finish comes inside the call to
    // Show, and likewise for Hide.
    EXPECT_EQ(finished, 1);
    EXPECT_TRUE(d->isShowing());
    d->Hide();
    EXPECT_EQ(finished, 2);
    EXPECT_FALSE(d->isShowing());
    EXPECT_FALSE(Blocks(p));
}

TEST_F(ViewDisplayTest, ItemWithoutAnimationStopsAShowButNotAHide) {
    // An index of 7 leaves the move group without a preset, while group_a has no known suffix and
    // still gets the scale pair. The item without an animation is thus in the last group, which is
    // the end of a show and the start of a hide.
    ASSERT_TRUE(h.LoadSceneJson(CanvasScene(R"({"name": "Panel", "rect": {}, "components": [
        {"type": "ViewDisplay", "defaultAnimIndex": 7}], "children": [
        {"name": "group_a", "rect": {}, "children": [{"name": "Pop", "rect": {}}]},
        {"name": "group_b_move", "rect": {}, "children": [{"name": "Still", "rect": {}}]}]})")));
    auto* d = h.Find("Canvas/Panel")->GetComponent<ViewDisplay>();
    int finished = 0;
    d->finishDelegate.AddListener([&] { ++finished; });
    Log::Clear();
    d->Show();
    h.Seconds(2);
    // Pop plays first, then the chain reaches Still and breaks off, so the finish is not reported
    // even though every item is visible.
    EXPECT_EQ(finished, 0) << "the chain stops at the item without tween";
    EXPECT_EQ(Log::Count("tween 缺失，动画会中断执行，可能会影响之后的FSM运行"), 1);
    EXPECT_FLOAT_EQ(Alpha(h.Find("Canvas/Panel/group_b_move/Still")), 1)
        << "shown without animation";

    Log::Clear();
    // The hide begins with the last group and so meets Still within the call, which is why the log
    // can be checked before a frame has passed.
    d->Hide();
    EXPECT_TRUE(Log::Contains("tween 缺失，动画会中断执行，可能会影响之后的FSM运行 :Still"));
    // Leaves time for Pop's 0.7 second scale, the one animation this hide plays.
    h.Seconds(1);
    EXPECT_EQ(finished, 1) << "the hide went on to the first group and ended";
    EXPECT_NEAR(ScaleX(h.Find("Canvas/Panel/group_a/Pop")), 0, 1e-4);
}

TEST_F(ViewDisplayTest, DestroyedItemsAreDroppedAndAnEmptiedGroupEndsTheChain) {
    ViewDisplay* d = TwoGroups();
    // A1 is destroyed after its capture. The next show has to drop it from both lists of the group
    // and still reach its finish. The fixture's items keep the old pointer, so index 1 must not be
    // used from here on.
    DestroyImmediate(items[1]);
    d->Show();
    h.Seconds(2);
    EXPECT_EQ(d->viewItems[0].itemInfos.size(), 2u);
    EXPECT_EQ(d->viewItems[0].itemObjects.size(), 2u);
    ASSERT_EQ(finishedAt.size(), 1u);

    // Takes both items of group B, the group a hide starts with.
    DestroyImmediate(items[3]);
    DestroyImmediate(items[4]);
    d->Hide();
    h.Seconds(2);
    EXPECT_EQ(finishedAt.size(), 1u) << "a hide stops at a group without items";
    EXPECT_NEAR(ScaleX(items[0]), 1, 1e-4) << "group A was not reached";
    // This time group A plays first and the chain stops on reaching the empty B, so the count
    // stays at the 1 from the first show.
    d->Show();
    h.Seconds(2);
    EXPECT_EQ(finishedAt.size(), 1u) << "a show stops there too";
}

// The switch reaches an item's own collider and those deeper below it, but does not enter a child
// that has a ViewDisplay of its own.
TEST_F(ViewDisplayTest, ColliderSwitchStopsAtAChildWithItsOwnDisplay) {
    GameObject* p = Box("Panel");
    GameObject* item = Box("Item", p);
    auto* own = item->AddComponent<BoxCollider2D>();
    auto* deep = Box("Deep", item)->AddComponent<CircleCollider2D>();
    GameObject* inner = Box("Inner", p);
    Box("InnerItem", inner)->AddComponent<PolygonCollider2D>();
    // Created before the outer display, so it has hidden itself and turned its collider off by the
    // time the outer one looks.
    auto* innerDisplay = inner->AddComponent<ViewDisplay>();
    auto* innerCollider = h.Find("Canvas/Panel/Inner/InnerItem")->GetComponent<PolygonCollider2D>();
    EXPECT_FALSE(innerCollider->Enabled()) << "the inner display hid itself";
    // Turned on by hand, against the inner display's state. If the outer display hid everything
    // beneath it, the collider would go off again below.
    innerCollider->SetEnabled(true);

    auto* d = p->AddComponent<ViewDisplay>();
    EXPECT_FALSE(own->Enabled());
    EXPECT_FALSE(deep->Enabled());
    EXPECT_TRUE(innerCollider->Enabled()) << "left to the inner display";
    d->Show();
    h.Seconds(2);
    EXPECT_TRUE(own->Enabled());
    EXPECT_TRUE(deep->Enabled());
    // The opposite check: the inner panel is hidden while the outer one is shown, and ending the
    // outer show must not turn the inner collider on.
    innerDisplay->HideImmediately();
    d->End();
    EXPECT_FALSE(innerCollider->Enabled());
}

TEST_F(ViewDisplayTest, ShowPlaysTheAppearSoundAfterItsDelay) {
    ViewDisplay* d = TwoGroups();
    d->SoundDelayTime = 0.3f;
    d->Show();
    auto* audio = AudioModule::Find();
    ASSERT_NE(audio, nullptr);
    // Looks at 0.2 and 0.4 seconds, either side of the 0.3 second delay.
    h.Seconds(0.2f);
    EXPECT_TRUE(audio->Sounds().PlayedGroups().empty());
    h.Seconds(0.2f);
    EXPECT_EQ(audio->Sounds().PlayedGroups(), std::vector<std::string>{"chuxian"});
}

TEST_F(ViewDisplayTest, SceneDataCallsByName) {
    // The fields are set by name from the scene. startName replaces the group prefix, and the
    // suffix is read after it, so part_fade is a group with the fade preset.
    ASSERT_TRUE(h.LoadSceneJson(CanvasScene(R"({"name": "Panel", "rect": {}, "components": [
        {"type": "ViewDisplay", "HideAtStart": false, "UseStartPos": false,
         "delayTimeCoefficient": 0.5, "startName": "part_"}],
        "children": [{"name": "part_fade", "rect": {"pos": [5, 5]},
                      "children": [{"name": "Dot", "rect": {}}]}]})")));
    EXPECT_EQ(h.GetEngine().Scenes().LastLoadProblems(), 0);
    GameObject* p = h.Find("Canvas/Panel");
    auto* d = p->GetComponent<ViewDisplay>();
    EXPECT_FLOAT_EQ(d->delayTime(), 0.5f);
    EXPECT_FLOAT_EQ(Alpha(h.Find("Canvas/Panel/part_fade/Dot")), 1) << "not hidden at start";
    ASSERT_EQ(d->viewItems.size(), 1u);
    EXPECT_TRUE(d->viewItems[0].inAnim == DefaultUIAnim::FadeInAnim());
    // The methods are called by name, as scene data does. True means the name was found; the
    // effect is checked after a second.
    EXPECT_TRUE(d->CallMethod("Hide"));
    h.Seconds(1);
    EXPECT_FALSE(d->isShowing());
    EXPECT_TRUE(d->CallMethod("ShowAndPlay"));
    h.Seconds(1);
    EXPECT_TRUE(d->isShowing());
    EXPECT_FLOAT_EQ(Alpha(h.Find("Canvas/Panel/part_fade/Dot")), 1);
}

// A modal panel takes every press beneath it while it shows, its own items still take theirs,
// and it lets the pointer through again once hidden; a panel that is not modal never does.
TEST_F(ViewDisplayTest, AShownModalPanelBlocksWhatLiesBeneathIt) {
    for (bool modal : {true, false}) {
        SCOPED_TRACE(modal ? "modal" : "not modal");
        auto& local = h;
        // Under spans x from -700 to -500 and the panel from -300 to 300, so they do not overlap.
        // Under can be covered just by a blocker that reaches beyond the panel's own rectangle.
        ASSERT_TRUE(local.LoadSceneJson(CanvasScene(std::string(R"(
            {"name": "Under", "rect": {"pos": [-600, 0], "size": [200, 200]},
             "components": [{"type": "Image", "sprite": "common/white"}]},
            {"name": "Panel", "rect": {"size": [600, 600]}, "components": [
                {"type": "ViewDisplay", "modal": )") + (modal ? "true" : "false") + R"(}],
             "children": [{"name": "Card", "rect": {"size": [400, 400]},
                           "components": [{"type": "Image", "sprite": "common/white"}]}]})")));
        local.Frames(1);
        // Gives the path of the front object under the pointer at the middle of the given object,
        // or the word nothing when the ray meets none. The path tells the blocker apart from the
        // panel's items.
        auto nearest = [&](const std::string& path) {
            Vec2 at;
            EXPECT_TRUE(local.ScreenPointOf(path, at));
            auto hits = EventSystem::Get().RaycastAll(at);
            return hits.empty() ? std::string("nothing") : hits.front().gameObject->Path();
        };
        auto* d = local.Find("Canvas/Panel")->GetComponent<ViewDisplay>();
        const std::string blocker = std::string("Canvas/Panel/") + ViewDisplay::kBlockerName;
        // The blocker sits under the panel like the cards do. Counted as an item, it would be
        // animated and take a place in the stagger.
        ASSERT_EQ(d->GetItems().size(), 1u) << "the blocker is no item of the panel";
        EXPECT_EQ(nearest("Canvas/Under"), "Canvas/Under") << "hidden";
        d->Show();
        local.Seconds(1);
        EXPECT_EQ(nearest("Canvas/Under"), modal ? blocker : "Canvas/Under") << "shown";
        // The blocker must lie behind the panel's items, or a modal panel would take the presses
        // meant for its own buttons.
        EXPECT_EQ(nearest("Canvas/Panel/Card"), "Canvas/Panel/Card");
        d->Hide();
        local.Seconds(1);
        EXPECT_EQ(nearest("Canvas/Under"), "Canvas/Under") << "hidden again";
    }
}

// A hiding panel takes no press from its first frame on, though its children still fade one
// after another: a full-screen shade among them lets a tap through to the button beneath.
TEST_F(ViewDisplayTest, AHidingPanelLetsPressesThroughAtOnce) {
    for (bool modal : {false, true}) {
        SCOPED_TRACE(modal ? "modal" : "not modal");
        std::string cards;
        // The four cards follow the shade among the children. A hide runs backwards, so the shade
        // goes last, not before 4 x 0.25 = 1 second.
        for (int i = 0; i < 4; ++i)
            cards += R"(, {"name": "Card)" + std::to_string(i) + R"(", "rect": {"size": [200, 200]},
                "components": [{"type": "Image", "sprite": "common/white"}]})";
        LoadCanvas(R"({"name": "Under", "rect": {"size": [200, 200]}, "components": [
                {"type": "Image", "sprite": "common/white"}, {"type": "Button"}]},
            {"name": "Panel", "rect": {"size": [1920, 1080]}, "components": [
                {"type": "ViewDisplay", "modal": )" + std::string(modal ? "true" : "false") + R"(}],
             "children": [{"name": "Shade", "rect": {"size": [1920, 1080]}, "components": [
                {"type": "Image", "sprite": "common/white", "color": "#00000080"}]})" +
                   cards + "]}");
        auto* under = h.Find("Canvas/Under")->GetComponent<Button>();
        int clicks = 0;
        under->onClick.AddListener([&] { ++clicks; });
        auto* d = h.Find("Canvas/Panel")->GetComponent<ViewDisplay>();
        d->Show();
        // Long enough for all five items to arrive, so the tap below meets a panel that is fully
        // shown.
        h.Seconds(3);
        ASSERT_TRUE(h.Tap("Canvas/Under"));
        EXPECT_EQ(clicks, 0) << "the shown panel covers the button";
        d->Hide();
        h.Frames(1);
        // Proves that the shade still covers the button one frame into the hide. The click that
        // follows can then come only from the panel letting presses through, not from a shade that
        // has gone.
        ASSERT_GT(Alpha(h.Find("Canvas/Panel/Shade")), 0.9f) << "the shade is still fading";
        ASSERT_TRUE(h.Tap("Canvas/Under"));
        EXPECT_EQ(clicks, 1) << "a press during the hide reaches the button";
        // The last item starts at about 1 second and takes 0.7, so the hide is over before the
        // last tap.
        h.Seconds(3);
        ASSERT_TRUE(h.Tap("Canvas/Under"));
        EXPECT_EQ(clicks, 2) << "and after it";
    }
}

}  // namespace
}  // namespace wl::testing
