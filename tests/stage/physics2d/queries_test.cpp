/*
 * Checks 2D queries against box, circle and polygon colliders: which points and circles hit, which
 * colliders come back, and in what order. The tests place objects, add colliders and ask Physics2D
 * directly, mostly without running a frame, so a change of shape, transform, layer or enabled
 * state must show in the very next query. Many probe points lie just inside or just outside an
 * edge, often by 0.05, to pin down the exact outline. Helpers reduce results to a yes or no, or to
 * object names in query order.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "stage/core/transform.h"
#include "stage/physics2d/collider2d.h"
#include "stage/physics2d/physics2d.h"
#include "stage/physics2d/physics2d_world.h"
#include "tests/support/harness.h"

using namespace stage;
using namespace stage::testing;

namespace {

// Carries a LayerMask field, so that reading masks from scene data and cloning them can be checked
// on a component that is no collider.
class MaskHolder : public Component {
    STAGE_COMPONENT(MaskHolder, Component)
public:
    LayerMask mask;
};

STAGE_REGISTER(MaskHolder) {
    // The name given here is the key used in the scene data below, and it also appears in the load
    // message as "MaskHolder.mask".
    t.Field("mask", &MaskHolder::mask);
}

// A size of zero does not mean an empty box: it asks for one fitted to the object's rectangle, or
// to the unit square on a plain object.
BoxCollider2D* AddBox(GameObject* o, Vec2 size, Vec2 offset = {}) {
    auto* b = o->AddComponent<BoxCollider2D>();
    b->size = size;
    b->offset = offset;
    return b;
}

// The position is local, so it equals the world position just for objects without a parent.
GameObject* Place(const std::string& name, Vec3 position, GameObject* parent = nullptr,
                  ObjectKind kind = ObjectKind::Plain) {
    GameObject* o = GameObject::Create(name, parent, kind);
    o->GetTransform()->SetLocalPosition(position);
    return o;
}

// Keeps the order of the query, so comparing names also checks the order of the results.
std::vector<std::string> Names(const std::vector<Collider2D*>& hits) {
    std::vector<std::string> out;
    for (Collider2D* c : hits) out.push_back(c->Name());
    return out;
}

// Doesn't tell which collider was hit, so the tests using it must keep other colliders away from
// the probed points.
bool Hit(Vec2 p) {
    return Physics2D::OverlapPoint(p) != nullptr;
}

class QueriesTest : public ::testing::Test {
protected:
    Harness h;
};

TEST_F(QueriesTest, PointQueriesFollowEachShapeKind) {
    struct Case {
        const char* what;
        std::function<void(GameObject*)> add;
        std::vector<std::pair<Vec2, bool>> points;  // relative to the object at (5, 3)
    };
    const std::vector<Case> cases = {
        {"box with offset",
         [](GameObject* o) {
             // Half extents of 1 and 0.5 around the offset (1, 0) cover x from 0 to 2 and y from
             // -0.5 to 0.5. So x = 1.95 hits, while 2.05 and -0.05 miss.
             AddBox(o, {2, 1}, {1, 0});
         },
         {{{1.95f, 0.45f}, true},
          {{0.05f, -0.45f}, true},
          {{2.05f, 0}, false},
          {{1, 0.55f}, false},
          {{-0.05f, 0}, false}}},
        {"circle with offset",
         [](GameObject* o) {
             auto* c = o->AddComponent<CircleCollider2D>();
             c->radius = 1;
             // With the centre at (0, 2), the point (0.7, 2.7) is about 0.99 away and inside.
             // (0.75, 2.75) is about 1.06 away and outside, though a bounding box would contain
             // it.
             c->offset = {0, 2};
         },
         {{{0.7f, 2.7f}, true}, {{0.75f, 2.75f}, false}, {{0, 1.05f}, true}, {{0, 0.9f}, false}}},
        {"concave polygon (an L)",
         [](GameObject* o) {
             // The notch is the square from (1, 1) to (2, 2). The convex hull of these points
             // would contain (1.05, 1.05), the L does not.
             o->AddComponent<PolygonCollider2D>()->points = {{0, 0}, {2, 0}, {2, 1},
                                                             {1, 1}, {1, 2}, {0, 2}};
         },
         {{{0.5f, 1.5f}, true},
          {{1.5f, 0.5f}, true},
          {{1.5f, 1.5f}, false},
          {{-0.1f, 1}, false},
          {{1.05f, 1.05f}, false}}},
        {"clockwise polygon with repeated and collinear points",
         [](GameObject* o) {
             // The winding, the midpoint on the left edge and the doubled corner must not matter:
             // the shape is still the square from (0, 0) to (2, 2).
             o->AddComponent<PolygonCollider2D>()->points = {{0, 0}, {0, 1}, {0, 2},
                                                             {2, 2}, {2, 2}, {2, 0}};
         },
         {{{1, 1}, true}, {{1.9f, 0.1f}, true}, {{2.1f, 1}, false}}},
        {"twelve-sided polygon",
         [](GameObject* o) {
             std::vector<Vec2> ring;
             // Corners sit on the unit circle, 30 degrees apart, and the edges come no closer to
             // the centre than about 0.97. (-0.6, -0.6) is about 0.85 away and inside, (0.8, 0.8)
             // about 1.13 and outside.
             for (int i = 0; i < 12; ++i)
                 ring.push_back({std::cos(i * kPi / 6), std::sin(i * kPi / 6)});
             o->AddComponent<PolygonCollider2D>()->points = ring;
         },
         {{{0.9f, 0}, true},
          {{-0.6f, -0.6f}, true},
          {{0, -0.95f}, true},
          {{0.8f, 0.8f}, false},
          {{-1.01f, 0}, false}}},
    };
    for (const Case& c : cases) {
        GameObject* o = Place(c.what, {5, 3, 0});
        c.add(o);
        for (auto [p, expected] : c.points)
            EXPECT_EQ(Hit(p + Vec2{5, 3}), expected) << c.what << " at " << p.x << ", " << p.y;
        // Removed at once, because the next case is placed at the same spot and would share its
        // hits with this shape.
        DestroyImmediate(o);
    }
}

TEST_F(QueriesTest, ShapesFollowTheParentsRotationScaleAndSkew) {
    GameObject* parent = Place("Parent", {10, 0, 0});
    parent->GetTransform()->SetLocalEulerAngles({0, 0, 90});
    parent->GetTransform()->SetLocalScale({2, 1, 1});
    AddBox(Place("Box", {1, 0, 0}, parent), {1, 1});
    // Local (1, 0) lands on (10, 2); the box is 2 wide along the parent's x, which points up.
    EXPECT_TRUE(Hit({10, 2.9f}));
    // This is 0.4 aside and 0.9 below the centre (10, 2), within the turned half extents of 0.5
    // across and 1 along.
    EXPECT_TRUE(Hit({9.6f, 1.1f}));
    EXPECT_FALSE(Hit({10.6f, 2}));
    EXPECT_FALSE(Hit({10, 3.1f}));

    // A square turned 45 degrees under a parent stretched along x becomes a flat rhombus.
    GameObject* wide = Place("Wide", {0, 20, 0});
    wide->GetTransform()->SetLocalScale({2, 1, 1});
    GameObject* turned = Place("Turned", {}, wide);
    turned->GetTransform()->SetLocalEulerAngles({0, 0, 45});
    // The half diagonal of 0.707 is stretched to 1.414 along x, so a point is inside while |x| /
    // 1.414 + |y| / 0.707 is at most 1, measured from the centre. (1.3, 0) gives 0.92, (0.8, 0.5)
    // gives 1.27.
    AddBox(turned, {1, 1});
    EXPECT_TRUE(Hit({1.3f, 20}));
    EXPECT_TRUE(Hit({0, 20.65f}));
    EXPECT_FALSE(Hit({0.8f, 20.5f}));  // inside the turned box, outside the rhombus

    // A circle keeps its roundness and grows with the larger scaled axis.
    auto* circle = Place("Round", {0, 0, 0}, wide)->AddComponent<CircleCollider2D>();
    // The parent's scale of (2, 1) doubles the radius to 1 around (0, 10). (0, 10.9) hits although
    // y itself is not stretched, and (0.75, 10.75), about 1.06 away, misses.
    circle->radius = 0.5f;
    circle->offset = {0, -10};  // local offset scales too: (0, -10) stays (0, -10)
    EXPECT_TRUE(Hit({0, 10.9f}));
    EXPECT_TRUE(Hit({0.95f, 10}));
    EXPECT_FALSE(Hit({0.75f, 10.75f}));
    Rect b = circle->Bounds();
    EXPECT_NEAR(b.width, 2, 1e-4);
    EXPECT_NEAR(b.Center().y, 10, 1e-4);

    // Moving the parent between frames moves the shapes with it.
    wide->GetTransform()->SetLocalPosition({100, 20, 0});
    // No frame has run since the move, so the query has to notice the new transform itself.
    EXPECT_FALSE(Hit({1.3f, 20}));
    EXPECT_TRUE(Hit({101.3f, 20}));
}

TEST_F(QueriesTest, UiCollidersUseUiUnitsAndFitTheirRectangle) {
    GameObject* canvas = GameObject::Create("Canvas", nullptr, ObjectKind::Rect);
    // 100 UI units make one world unit. An item of 200 by 100 at x = 300 thus covers world x from
    // 2 to 4 and y from -0.5 to 0.5.
    canvas->GetTransform()->SetLocalScale({0.01f, 0.01f, 1});
    GameObject* item = GameObject::Create("Item", canvas, ObjectKind::Rect);
    RectTransform* rt = item->GetRectTransform();
    rt->sizeDelta = {200, 100};
    rt->SetAnchoredPosition({300, 0});
    BoxCollider2D* box = AddBox(item, {0, 0});
    EXPECT_TRUE(Hit({3.95f, 0.45f}));
    EXPECT_FALSE(Hit({4.05f, 0}));
    rt->sizeDelta = {400, 100};  // a fitted box follows the rectangle
    // Now 4 wide around x = 3, the box reaches x = 5.
    EXPECT_TRUE(Hit({4.95f, 0}));
    // A nonzero size replaces the fit: 100 units around x = 3 give 2.5 to 3.5.
    box->size = {100, 100};
    EXPECT_TRUE(Hit({3.45f, 0}));
    EXPECT_FALSE(Hit({3.55f, 0}));
    // An explicit size is centred on the pivot, wherever the pivot is.
    rt->pivot = {0, 0};
    // The new pivot shifts the rectangle to the right of x = 3, yet the box still spans 2.5 to
    // 3.5.
    EXPECT_TRUE(Hit({3.45f, 0}));
    EXPECT_FALSE(Hit({3.55f, 0}));

    // A polygon without points takes the rectangle's corners; a circle of radius 0 half its
    // smaller side.
    box->SetEnabled(false);
    auto* poly = item->AddComponent<PolygonCollider2D>();
    EXPECT_TRUE(Hit({6.95f, 0.95f}));  // rect from the pivot (3, 0) to (7, 1)
    EXPECT_FALSE(Hit({2.95f, 0.5f}));
    poly->SetEnabled(false);
    // With the pivot back in the middle, the rectangle is 4 by 1 world units around x = 3. Half
    // the smaller side is 0.5, so the circle ends at x = 3.5.
    rt->pivot = {0.5f, 0.5f};
    item->AddComponent<CircleCollider2D>();
    EXPECT_TRUE(Hit({3.45f, 0}));
    EXPECT_FALSE(Hit({3.55f, 0}));

    // On a plain object the fitted shapes are the unit square and circle.
    AddBox(Place("Plain", {50, 0, 0}), {0, 0});
    EXPECT_TRUE(Hit({50.45f, 0.45f}));
    EXPECT_FALSE(Hit({50.55f, 0}));
}

TEST_F(QueriesTest, OnlyEnabledCollidersOnActiveObjectsAreFound) {
    GameObject* parent = Place("Parent", {});
    GameObject* o = Place("Thing", {}, parent);
    BoxCollider2D* box = AddBox(o, {1, 1});
    // The baseline for the checks below, so the test stops here if it fails.
    ASSERT_EQ(Physics2D::OverlapPoint({0, 0}), box);
    EXPECT_TRUE(box->OverlapPoint({0.4f, 0.4f}));

    box->SetEnabled(false);
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), nullptr);
    // Asking the collider directly obeys the enabled flag too.
    EXPECT_FALSE(box->OverlapPoint({0, 0}));
    box->SetEnabled(true);
    // The parent is switched off, not the object itself, because inactivity must pass down to
    // children.
    parent->SetActive(false);
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), nullptr);
    parent->SetActive(true);
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), box);

    // A zero scale (an item about to pop in) is no shape at all, and no trouble.
    o->GetTransform()->SetLocalScale({0, 0, 1});
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), nullptr);
    h.Frames(1);
    // Zero on one axis is enough to leave no area.
    o->GetTransform()->SetLocalScale({1, 0, 1});
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), nullptr);
    o->GetTransform()->SetLocalScale({1, 1, 1});
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), box);

    Destroy(o);
    // Destroy takes effect at the end of a frame, so one has to run before the check.
    h.Frames(1);
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), nullptr);
    // The world must have dropped the collider, not merely skip it in queries.
    EXPECT_EQ(Physics2DWorld::Get().ColliderCount(), 0u);
}

TEST_F(QueriesTest, LayerMasksFilterQueries) {
    EXPECT_EQ(Physics2D::NameToLayer("Default"), 0);
    EXPECT_EQ(Physics2D::LayerToMask("Default").bits, 1u);
    // The exact number is left open; what matters is that it differs from Default's 0 and that
    // name and number map to each other both ways.
    int targets = Physics2D::NameToLayer("QueryTargets");
    EXPECT_GT(targets, 0);
    EXPECT_EQ(Physics2D::NameToLayer("QueryTargets"), targets) << "a name keeps its number";
    EXPECT_EQ(Physics2D::LayerToName(targets), "QueryTargets");

    AddBox(Place("Plain", {}), {1, 1});
    BoxCollider2D* target = AddBox(Place("Target", {}), {1, 1});
    target->layer = "QueryTargets";
    BoxCollider2D* odd = AddBox(Place("Odd", {}), {1, 1});
    odd->layer = "QueryOdd";

    EXPECT_EQ(Names(Physics2D::OverlapPointAll({0, 0})),
              (std::vector<std::string>{"Odd", "Target", "Plain"}));
    EXPECT_EQ(Names(Physics2D::OverlapPointAll({0, 0}, Physics2D::LayerToMask("QueryTargets"))),
              (std::vector<std::string>{"Target"}));
    EXPECT_EQ(
        Names(Physics2D::OverlapPointAll({0, 0}, LayerMask::FromNames({"Default", "QueryOdd"}))),
        (std::vector<std::string>{"Odd", "Plain"}));
    EXPECT_TRUE(Physics2D::OverlapPointAll({0, 0}, LayerMask::None()).empty());
    // The circle spans x from 0.4 to 5.6 and the boxes end at 0.5, so all three are in reach and
    // the mask alone singles out Target.
    EXPECT_EQ(
        Names(Physics2D::OverlapCircleAll({3, 0}, 2.6f, Physics2D::LayerToMask("QueryTargets"))),
        (std::vector<std::string>{"Target"}));

    // Applies to queries that pass no mask, so it comes after the unmasked check above. The masked
    // query below still finds colliders outside Default.
    Physics2D::SetDefaultQueryMask(Physics2D::LayerToMask("Default"));
    EXPECT_EQ(Names(Physics2D::OverlapPointAll({0, 0})), (std::vector<std::string>{"Plain"}));

    // A collider that changes layer is found under the new one.
    target->layer = "QueryOdd";
    EXPECT_EQ(Names(Physics2D::OverlapPointAll({0, 0}, Physics2D::LayerToMask("QueryOdd"))),
              (std::vector<std::string>{"Odd", "Target"}));

    // Cleared so that the message below can't stem from an earlier call.
    Log::Clear();
    EXPECT_EQ(Physics2D::NameToLayer(""), -1);
    EXPECT_TRUE(Log::Contains("empty layer name"));
}

TEST_F(QueriesTest, ResultsComeInReverseHierarchyOrder) {
    GameObject* a = Place("A", {});
    GameObject* b = Place("B", {});
    GameObject* a1 = Place("A1", {}, a);
    GameObject* a1x = Place("A1x", {}, a1);
    GameObject* a2 = Place("A2", {}, a);
    // Created out of hierarchy order on purpose.
    for (GameObject* o : {a2, b, a1x, a, a1}) AddBox(o, {1, 1});
    auto* second = b->AddComponent<CircleCollider2D>();
    auto order = [] { return Names(Physics2D::OverlapPointAll({0, 0})); };
    // Walking the tree parent first gives A, A1, A1x, A2, B. The result is that walk reversed,
    // with B twice for its two colliders.
    EXPECT_EQ(order(), (std::vector<std::string>{"B", "B", "A2", "A1x", "A1", "A"}));
    EXPECT_EQ(Physics2D::OverlapPointAll({0, 0}).front(), second)
        << "later collider on an object first";
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), second);
    a2->SetAsFirstSibling();
    a->SetAsLastSibling();
    // The walk is now B, A, A2, A1, A1x, and the result again its reverse, without new colliders
    // or a frame in between.
    EXPECT_EQ(order(), (std::vector<std::string>{"A1x", "A1", "A2", "A", "B", "B"}));
    EXPECT_EQ(order(), order());
}

TEST_F(QueriesTest, CircleQueriesTouchingAndBounds) {
    BoxCollider2D* left = AddBox(Place("Left", {0, 0, 0}), {2, 2});
    BoxCollider2D* right = AddBox(Place("Right", {2, 0, 0}), {2, 2});  // edges meet at x = 1
    BoxCollider2D* far = AddBox(Place("Far", {10, 0, 0}), {2, 2});
    EXPECT_TRUE(left->IsTouching(right));
    EXPECT_TRUE(right->IsTouching(left));
    EXPECT_FALSE(left->IsTouching(far));
    // A collider does not count as touching itself.
    EXPECT_FALSE(left->IsTouching(left));
    // Shared edges touch, but a gap of 0.01 is enough to end the contact.
    right->GetTransform()->SetLocalPosition({2.01f, 0, 0});
    EXPECT_FALSE(left->IsTouching(right));
    // Overlaps Left again, so the disabled flag alone makes the next check false.
    right->GetTransform()->SetLocalPosition({1.9f, 0, 0});
    right->SetEnabled(false);
    EXPECT_FALSE(left->IsTouching(right));
    right->SetEnabled(true);

    // The circle spans x from 2.5 to 9.5. Right ends at 2.9 and Far begins at 9, while Left ends
    // at 1 and stays out.
    EXPECT_EQ(Names(Physics2D::OverlapCircleAll({6, 0}, 3.5f)),
              (std::vector<std::string>{"Far", "Right"}));
    EXPECT_EQ(Names(Physics2D::OverlapCircleAll({5, 3}, 1)), std::vector<std::string>{});
    // A corner just outside the circle is not hit even though the bounding boxes meet.
    EXPECT_EQ(Physics2D::OverlapCircle({11.75f, 1.75f}, 1), nullptr);
    EXPECT_EQ(Physics2D::OverlapCircle({11.6f, 1.6f}, 1), far);

    // The bounds enclose the turned box, so its side of 2 gives way to its diagonal of about 2.83.
    far->GetTransform()->SetLocalEulerAngles({0, 0, 45});
    Rect b = far->Bounds();
    EXPECT_NEAR(b.width, 2 * std::sqrt(2.0f), 1e-4);
    EXPECT_NEAR(b.Center().x, 10, 1e-4);
}

TEST_F(QueriesTest, CrossingPolygonPointsAreLoggedAndStillFilled) {
    Log::Clear();
    auto* poly = Place("Bow", {})->AddComponent<PolygonCollider2D>();
    // The two diagonals cross at the origin and leave a triangle on either side; (0.9, 0) lies in
    // the right one.
    poly->points = {{-1, -1}, {1, 1}, {1, -1}, {-1, 1}};  // a bow tie
    EXPECT_TRUE(Hit({0.9f, 0}));
    EXPECT_TRUE(Log::Contains("PolygonCollider2D on 'Bow': the points cross each other"));
    // The points haven't changed, so further frames must not repeat the message.
    h.Frames(3);
    EXPECT_EQ(Log::Count("the points cross each other"), 1) << "logged once per outline";
    poly->points = {{0, 0}, {1, 0}};
    EXPECT_FALSE(Hit({0.5f, 0})) << "two points are no shape";
}

TEST_F(QueriesTest, ColliderFieldsAndMasksComeFromSceneData) {
    ASSERT_TRUE(h.LoadSceneJson(R"({"objects": [
        {"name": "Can", "transform": {"position": [4, 0]}, "components": [
          {"type": "BoxCollider2D", "size": [2, 3], "offset": [1, 0], "isTrigger": true,
           "layer": "SceneBins"},
          {"type": "MaskHolder", "mask": ["Default", "SceneBins"]}]},
        {"name": "Ball", "components": [{"type": "CircleCollider2D", "radius": 0.25},
                                        {"type": "MaskHolder", "mask": "SceneBins"}]},
        {"name": "Shape", "components": [
          {"type": "PolygonCollider2D", "points": [[0, 0], [1, 0], [0, 1]]},
          {"type": "MaskHolder", "mask": 6}]},
        {"name": "Bad", "components": [{"type": "MaskHolder", "mask": ["Default", 3]}]}
      ]})"));
    // The load as a whole succeeds: the number inside Bad's mask list is counted and logged as one
    // problem.
    EXPECT_EQ(h.GetEngine().Scenes().LastLoadProblems(), 1);
    EXPECT_TRUE(Log::Contains("MaskHolder.mask: expected a layer name"));
    auto* box = h.Find("Can")->GetComponent<BoxCollider2D>();
    EXPECT_TRUE(box->isTrigger);
    EXPECT_EQ(box->size, Vec2(2, 3));
    EXPECT_EQ(box->LayerIndex(), Physics2D::NameToLayer("SceneBins"));
    // Position 4 plus offset 1, with a size of 2 by 3, covers x from 4 to 6 and y from -1.5 to
    // 1.5.
    EXPECT_EQ(Physics2D::OverlapPoint({5.9f, 1.4f}), box);
    LayerMask bins = Physics2D::LayerToMask("SceneBins");
    // A mask can be given as a list of names, as one name or as a raw number. Default is layer 0,
    // hence the bit value 1.
    EXPECT_EQ(h.Find("Can")->GetComponent<MaskHolder>()->mask, bins | LayerMask{1});
    EXPECT_EQ(h.Find("Ball")->GetComponent<MaskHolder>()->mask, bins);
    EXPECT_EQ(h.Find("Shape")->GetComponent<MaskHolder>()->mask.bits, 6u);
    // The entry that is no name is dropped, and the valid one before it is kept.
    EXPECT_EQ(h.Find("Bad")->GetComponent<MaskHolder>()->mask, LayerMask{1});
    EXPECT_FLOAT_EQ(h.Find("Ball")->GetComponent<CircleCollider2D>()->radius, 0.25f);
    EXPECT_EQ(h.Find("Shape")->GetComponent<PolygonCollider2D>()->points.size(), 3u);

    // Clones carry the fields over.
    GameObject* copy = Instantiate(h.Find("Can"), nullptr);
    auto* copied = copy->GetComponent<BoxCollider2D>();
    EXPECT_EQ(copied->size, Vec2(2, 3));
    EXPECT_EQ(copied->offset, Vec2(1, 0));
    EXPECT_TRUE(copied->isTrigger);
    EXPECT_EQ(copied->layer, "SceneBins");
    EXPECT_EQ(copy->GetComponent<MaskHolder>()->mask, bins | LayerMask{1});
    // The clone stands where the original does, so both boxes answer.
    EXPECT_EQ(Physics2D::OverlapPointAll({5.9f, 1.4f}).size(), 2u);
}

}  // namespace
