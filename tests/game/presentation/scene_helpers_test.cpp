// Scene helpers: panels switched by a button, the launcher's copies and their flights, the
// placement and conversion aids, and ObjectInfo named as an authoring step.
#include "game/presentation/scene_helpers.h"

#include <gtest/gtest.h>

#include <string>

#include "game/presentation/object_info.h"
#include "game/presentation/view_display.h"
#include "stage/core/log.h"
#include "stage/core/scene_author.h"
#include "stage/render/sprite_renderer.h"
#include "stage/ui/button.h"
#include "stage/ui/image.h"
#include "tests/game/presentation/view_display_fixture.h"

using namespace stage;

namespace wl::testing {
namespace {

// Adds nothing to ViewTest; it gives these tests their suite name. They build a scene from JSON
// text, step the harness h through frames or seconds, and read the components back.
class SceneHelpersTest : public ViewTest {};

// ---- ViewController ----

TEST_F(SceneHelpersTest, AButtonOpeningOnePanelClosesTheOtherAlsoWhenPressedMidAnimation) {
    // Writes one panel as JSON text, with the name and the HideAtStart flag pasted between raw
    // string pieces. Its Card sits below group_fade, so the Card's alpha tells whether the fade
    // reached the children.
    auto panel = [](const char* name, bool hidden) {
        return std::string(R"({"name": ")") + name + R"(", "rect": {}, "components": [
          {"type": "ViewDisplay", "HideAtStart": )" +
               (hidden ? "true" : "false") + R"(},
          {"type": "ViewController"}],
          "children": [{"name": "group_fade", "rect": {}, "children": [{"name": "Card", "rect": {}}]}]})";
    };
    // One press makes two calls: Play on Shop's controller and End on Album's. Shop starts hidden
    // and Album starts showing, so both calls have something to change.
    ASSERT_TRUE(h.LoadSceneJson(CanvasScene(panel("Shop", true) + "," + panel("Album", false) + R"(,
      {"name": "ShopBtn", "rect": {"pos": [0, -400], "size": [200, 100]}, "components": [
        {"type": "Image"}, {"type": "Button", "onClick": [
          {"target": "Canvas/Shop", "component": "ViewController", "method": "Play"},
          {"target": "Canvas/Album", "component": "ViewController", "method": "End"}]}]})")));
    h.Frames(2);
    auto* shop = h.Find("Canvas/Shop")->GetComponent<ViewDisplay>();
    auto* album = h.Find("Canvas/Album")->GetComponent<ViewDisplay>();
    ASSERT_FALSE(shop->isShowing());
    ASSERT_TRUE(album->isShowing());
    ASSERT_TRUE(h.Tap("Canvas/ShopBtn"));
    // A tenth of a second leaves both animations unfinished, so the second tap sends Play and End
    // again to panels that are already opening and closing.
    h.Seconds(0.1f);
    ASSERT_TRUE(h.Tap("Canvas/ShopBtn"));  // again while both are still moving
    // Long enough for both panels to settle. State and alpha are then checked separately, because
    // isShowing() could be right while a fade had stopped halfway.
    h.Seconds(3);
    EXPECT_TRUE(shop->isShowing());
    EXPECT_FALSE(album->isShowing());
    EXPECT_FLOAT_EQ(Alpha(h.Find("Canvas/Shop/group_fade/Card")), 1);
    EXPECT_FLOAT_EQ(Alpha(h.Find("Canvas/Album/group_fade/Card")), 0);
}

TEST_F(SceneHelpersTest, ViewControllerWithoutAViewDisplayDoesNothing) {
    ASSERT_TRUE(h.LoadSceneJson(CanvasScene(
        R"({"name": "Bare", "rect": {}, "components": [{"type": "ViewController"}]})")));
    // Counted after the load, so that the comparison at the end covers just Play, End and the two
    // frames.
    const int errors = Log::ErrorCount();
    auto* c = h.Find("Canvas/Bare")->GetComponent<ViewController>();
    c->Play();
    c->End();
    h.Frames(2);
    // Still null after both calls: the controller does not add the display it lacks.
    EXPECT_EQ(h.Find("Canvas/Bare")->GetComponent<ViewDisplay>(), nullptr);
    EXPECT_EQ(Log::ErrorCount(), errors);
}

// ---- TemplateShooter ----

constexpr const char* kShooter = R"({"objects": [
  {"name": "Kinds", "children": [{"name": "Leaf"}, {"name": "Petal", "active": false}]},
  {"name": "Left", "transform": {"position": [-5, 1, 0]}},
  {"name": "Up", "transform": {"position": [3, -4, 0], "rotation": 90}},
  {"name": "Shooter", "components": [{"type": "TemplateShooter",
     "templates": [{"object": "Kinds/Leaf"}, {"object": "Kinds/Petal"}],
     "exports": ["Left", "Up"], "durationMin": 0.5, "durationMax": 1}]}]})";

// The templates are one active and one inactive object, and the two launch points face different
// ways. Flights last between 0.5 and 1 second, and the waits below are chosen around those two
// limits.
TEST_F(SceneHelpersTest, ShooterSendsEachCopyAcrossTheScreenAndDestroysItOnArrival) {
    ASSERT_TRUE(h.LoadSceneJson(kShooter));
    h.Frames(1);
    auto* shooter = h.Find("Shooter")->GetComponent<TemplateShooter>();
    // The flight length comes from the longer screen side, at 0.01 world units per pixel plus a
    // fifth. A side of 1920 pixels would give 19.2 * 1.2 = 23.04 units.
    const float side = float(std::max(Screen::Width(), Screen::Height()));
    EXPECT_FLOAT_EQ(shooter->moveDistance, side * 0.01f * 1.2f);

    // A Ref turns false once its object is destroyed, so it can still be asked after the copy has
    // gone. A raw pointer would dangle there.
    std::vector<Ref<GameObject>> copies;
    std::vector<Vec3> starts;
    for (int i = 0; i < 6; ++i) {
        GameObject* c = shooter->Shot();
        ASSERT_NE(c, nullptr);
        // The copy hangs below the launch point it was sent from. Either point and either template
        // is accepted, as the test does not know which ones a shot picks.
        const std::string parent = c->GetTransform()->Parent()->GetGameObject()->Name();
        EXPECT_TRUE(parent == "Left" || parent == "Up") << parent;
        EXPECT_TRUE(c->Name() == "Leaf(Clone)" || c->Name() == "Petal(Clone)") << c->Name();
        EXPECT_TRUE(c->ActiveSelf()) << "also the copy of a template kept inactive";
        copies.emplace_back(c);
        // Taken before any frame has run, so the later difference is the flight alone.
        starts.push_back(c->GetTransform()->Position());
    }
    h.Seconds(0.45f);
    for (size_t i = 0; i < copies.size(); ++i) {
        ASSERT_TRUE(copies[i]) << "none arrives before durationMin";
        const Vec3 moved = copies[i]->GetTransform()->Position() - starts[i];
        // The parent tells which axis to check, since the launch point was not known beforehand.
        const bool fromUp = copies[i]->GetTransform()->Parent()->GetGameObject()->Name() == "Up";
        // Along the launch point's right: +x for Left, +y for Up (turned 90 degrees).
        EXPECT_GT(fromUp ? moved.y : moved.x, 1) << i;
        // The other axis must stay still, apart from rounding in the rotated case.
        EXPECT_NEAR(fromUp ? moved.x : moved.y, 0, 1e-3f) << i;
    }
    // The total is now 0.45 + 0.6 = 1.05 seconds, past the longest flight of 1 second.
    h.Seconds(0.6f);
    for (const auto& c : copies) EXPECT_FALSE(c) << "all gone after durationMax";
    EXPECT_TRUE(h.Find("Kinds/Leaf")) << "the templates stay";
}

TEST_F(SceneHelpersTest, ShooterWithoutTemplatesOrLaunchPointsLaunchesNothing) {
    // Each shooter lacks one half: NoKinds has a launch point but no template, NoPoints a template
    // but no launch point.
    ASSERT_TRUE(h.LoadSceneJson(R"({"objects": [{"name": "Point"},
      {"name": "NoKinds", "components": [{"type": "TemplateShooter", "exports": ["Point"]}]},
      {"name": "NoPoints", "components": [{"type": "TemplateShooter", "templates": [{"object": "Point"}]}]}]})"));
    h.Frames(1);
    // Cleared so that the count of 2 below means one message for each refused shot.
    Log::Clear();
    EXPECT_EQ(h.Find("NoKinds")->GetComponent<TemplateShooter>()->Shot(), nullptr);
    EXPECT_EQ(h.Find("NoPoints")->GetComponent<TemplateShooter>()->Shot(), nullptr);
    EXPECT_EQ(Log::Count("TemplateShooter: needs a template and a launch point"), 2);
}

TEST_F(SceneHelpersTest, ALaunchPointDestroyedMidFlightTakesItsCopyQuietly) {
    ASSERT_TRUE(h.LoadSceneJson(kShooter));
    h.Frames(1);
    auto* shooter = h.Find("Shooter")->GetComponent<TemplateShooter>();
    for (int i = 0; i < 4; ++i) shooter->Shot();
    // Below the shortest flight of 0.5 seconds, so all four copies are still on their way when
    // their parents go.
    h.Seconds(0.2f);
    Destroy(h.Find("Left"));
    Destroy(h.Find("Up"));
    const int errors = Log::ErrorCount();
    // Runs to 1.4 seconds after the shots, beyond the longest flight, so that every arrival would
    // have come due while errors are being counted.
    h.Seconds(1.2f);
    EXPECT_EQ(Log::ErrorCount(), errors);
    // The exports list was filled in the scene, but its objects are gone. Shot must treat that
    // like an empty list and return null.
    EXPECT_EQ(shooter->Shot(), nullptr) << "no launch point left";
}

// ---- MyEditorScriptCtrl, PositionZ20, ZeroStartPos, Image2SpriteRenderer ----

TEST_F(SceneHelpersTest, PlacementAidsAndTheEditorOnlySwitch) {
    ASSERT_TRUE(h.LoadSceneJson(R"({"objects": [
      {"name": "EditorOnly", "components": [{"type": "MyEditorScriptCtrl"}]},
      {"name": "PlayToo", "active": false, "components": [{"type": "MyEditorScriptCtrl", "isPlayOnEditor": false}]},
      {"name": "Layer", "transform": {"position": [1, 2, 5]}, "components": [{"type": "PositionZ20"}],
       "children": [{"name": "Deep", "transform": {"position": [3, 4, -2]},
                     "children": [{"name": "Deeper", "transform": {"position": [0, 1, 7]}}]}]},
      {"name": "Snap", "transform": {"position": [4, 4, 4]}, "components": [{"type": "ZeroStartPos"}]}]})"));
    h.Frames(1);
    // With isPlayOnEditor left at its default, the object has switched itself off by the first
    // frame. Its component can still be fetched and called below.
    EXPECT_FALSE(h.Find("EditorOnly")->ActiveSelf());
    int finished = 0;
    auto* editorOnly = h.Find("EditorOnly")->GetComponent<MyEditorScriptCtrl>();
    editorOnly->finEvent.AddListener([&] { ++finished; });
    editorOnly->Play();
    EXPECT_EQ(finished, 0) << "Play does nothing";
    editorOnly->Finish();
    EXPECT_EQ(finished, 1);
    // PlayToo was loaded inactive, so this is its first activation. With isPlayOnEditor false it
    // does not switch itself off again.
    h.Find("PlayToo")->SetActive(true);
    EXPECT_TRUE(h.Find("PlayToo")->ActiveSelf()) << "wakes on and stays on";
    EXPECT_EQ(h.Find("Snap")->GetTransform()->LocalPosition(), (Vec3{0, 0, 0}));

    // Run sets the local z of the object and of all its descendants to 0 and keeps x and y: 5, -2
    // and 7 all become 0, two levels down as well.
    h.Find("Layer")->GetComponent<PositionZ20>()->Run();
    EXPECT_EQ(h.Find("Layer")->GetTransform()->LocalPosition(), (Vec3{1, 2, 0}));
    EXPECT_EQ(h.Find("Layer/Deep")->GetTransform()->LocalPosition(), (Vec3{3, 4, 0}));
    EXPECT_EQ(h.Find("Layer/Deep/Deeper")->GetTransform()->LocalPosition(), (Vec3{0, 1, 0}));
}

TEST_F(SceneHelpersTest, ImagesOfTheSubtreeBecomeSpriteRenderersOfTheSameSprite) {
    ASSERT_TRUE(h.LoadSceneJson(CanvasScene(R"(
      {"name": "Props", "rect": {}, "components": [{"type": "Image", "sprite": "common/back",
         "color": [1, 0, 0, 0.5]}, {"type": "Image2SpriteRenderer"}],
       "children": [{"name": "Hidden", "active": false, "rect": {},
                     "components": [{"type": "Image", "sprite": "common/back"}]}]})")));
    h.Frames(1);
    GameObject* props = h.Find("Canvas/Props");
    // Read before Exec, because the Image that holds it is gone afterwards.
    auto sprite = props->GetComponent<Image>()->sprite;
    ASSERT_TRUE(sprite);
    props->GetComponent<Image2SpriteRenderer>()->Exec();
    // Hidden is inactive and must be converted too. No frame runs between Exec and these checks,
    // so the exchange has to be complete when Exec returns.
    for (const char* path : {"Canvas/Props", "Canvas/Props/Hidden"}) {
        SCOPED_TRACE(path);
        GameObject* o = h.Find(path);
        EXPECT_EQ(o->GetComponent<Image>(), nullptr);
        ASSERT_NE(o->GetComponent<SpriteRenderer>(), nullptr);
        EXPECT_EQ(o->GetComponent<SpriteRenderer>()->sprite, sprite);
    }
    // The Image's tint goes along with its sprite, here its alpha of 0.5.
    EXPECT_FLOAT_EQ(props->GetComponent<SpriteRenderer>()->color.a, 0.5f);
    h.Frames(2);  // and the frame goes on
}

// ---- ObjectInfo ----

TEST_F(SceneHelpersTest, ObjectInfoTakesItsObjectsNameAlsoWrittenByTheAuthoringCommand) {
    // The scene text holds a comment line, which plain JSON does not allow. The command has to
    // edit the text in place, since parsing and writing it anew would lose that line.
    const std::string file = R"({"objects": [{"name": "Shelf", "children": [
  // the red shoe
  {"name": "ShoeRed", "components": [{"type": "ObjectInfo"}]}]}]}
)";
    AuthorRequest request;
    request.file = "Shelf.scene.json";
    request.objectPath = "ShoeRed";
    request.component = "ObjectInfo";
    request.method = "EditorInitWithSelf";
    std::string out;
    AuthorReport report = AuthorText(file, request, out);
    ASSERT_TRUE(report.ok) << (report.lines.empty() ? "" : report.lines.back());
    EXPECT_EQ(report.written, 1);
    // Pins the place of the new field too: it directly follows the type in the same component.
    EXPECT_NE(out.find(R"("type": "ObjectInfo", "name": "ShoeRed")"), std::string::npos) << out;
    EXPECT_NE(out.find("// the red shoe"), std::string::npos) << "the rest keeps its bytes";

    // Loading the result shows that the edited text is still a valid scene and that the written
    // name reaches the component.
    ASSERT_TRUE(h.LoadSceneJson(out));
    EXPECT_EQ(h.Find("Shelf/ShoeRed")->GetComponent<ObjectInfo>()->name, "ShoeRed");
}

}  // namespace
}  // namespace wl::testing
