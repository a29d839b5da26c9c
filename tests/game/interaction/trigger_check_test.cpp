// The arrival test: evaluation threshold, in and out events, hit order, listed and any
// targets, layer masks, one-time targets, and the target markers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/interaction/my_trigger_check.h"
#include "game/interaction/target_pos.h"
#include "game/interaction/trigger_activation.h"
#include "stage/physics2d/collider2d.h"
#include "stage/platform/screen.h"
#include "tests/support/harness.h"

using namespace stage;
using namespace wl;

namespace {

// Both recorder components write to this one list, so a test can check the order of events across
// them. It outlives a single test, which is why Load clears it.
std::vector<std::string>& Events() {
    static std::vector<std::string> events;
    return events;
}

// Owns a check as a dragged thing's component does; records what it hears.
class CheckOwner : public Component {
    STAGE_COMPONENT(CheckOwner, Component)
public:
    MyTriggerCheck check;
    void Left() { Events().push_back("out"); }
    void Arrived(GameObject* go) { Events().push_back("in:" + go->Name()); }

protected:
    // Arrivals are heard through a listener added here, whereas departures are heard only if a
    // test's JSON names Left in OutTriggerEvent. Without that entry no "out" is recorded. This
    // listener is added on waking, so it runs before those that a test adds later.
    void Awake() override {
        check.InitWithGO(GetGameObject());
        check.InTriggerEvent.AddListener([this](Vec3, GameObject* go) { Arrived(go); });
    }
};
STAGE_REGISTER(CheckOwner) {
    t.Field("check", &CheckOwner::check);
    t.Method("Left", &CheckOwner::Left);
}

// Records activations it is told about in scene data.
class ArrivalProbe : public Component {
    STAGE_COMPONENT(ArrivalProbe, Component)
public:
    // The position is recorded as hundredths of x cut towards zero, so x = -4 gives "hit -400".
    void Hit(Vec3 pos) { Events().push_back("hit " + std::to_string(int(pos.x * 100))); }
};
STAGE_REGISTER(ArrivalProbe) {
    t.Method("Hit", &ArrivalProbe::Hit);
}

class TriggerCheckTest : public ::testing::Test {
protected:
    // Face has an image but neither collider nor activation, Cup has both of these, Bare has an
    // activation only, and Thing owns the check whose fields come from checkJson. extraChildren is
    // pasted in after Thing, so it must start with a comma, and its objects are later siblings.
    // Each call clears the events and looks up owner again, so a test can load twice.
    void Load(const std::string& checkJson, const std::string& extraChildren = "") {
        Events().clear();
        Screen::SetSize(1920, 1080);
        std::string json = R"({"objects": [
          {"name": "Canvas", "rect": {"size": [1920, 1080]},
           "components": [{"type": "Canvas"}, {"type": "CanvasScaler"}],
           "children": [
             {"name": "Face", "rect": {"pos": [400, 0], "size": [200, 120]},
              "components": [{"type": "Image"}]},
             {"name": "Cup", "rect": {"pos": [-400, 0], "size": [100, 100]},
              "components": [{"type": "TriggerActivation"}, {"type": "BoxCollider2D"}]},
             {"name": "Bare", "rect": {"pos": [0, 300], "size": [100, 100]},
              "components": [{"type": "TriggerActivation"}]},
             {"name": "Thing", "rect": {"size": [80, 80]},
              "components": [{"type": "CheckOwner", "check": )" +
                           checkJson + R"(}]})" + extraChildren + R"(
           ]}]})";
        ASSERT_TRUE(h.LoadSceneJson(json));
        h.Frames(1);
        owner = h.Find("Canvas/Thing")->GetComponent<CheckOwner>();
        ASSERT_NE(owner, nullptr);
    }
    Vec3 At(const std::string& path) { return h.Find(path)->GetTransform()->Position(); }
    // Moves the thing to `p` and evaluates.
    void MoveAndCheck(Vec3 p) {
        owner->GetTransform()->SetPosition(p);
        owner->check.Check();
    }

    stage::testing::Harness h;
    CheckOwner* owner = nullptr;
};

TEST_F(TriggerCheckTest, NothingIsEvaluatedWithinTheThresholdOfTheLastCheck) {
    Load(R"({"targetTriggers": ["Canvas/Face"],
             "OutTriggerEvent": [{"target": "Canvas/Thing", "component": "CheckOwner", "method": "Left"}]})");
    MoveAndCheck({0.2f, 0, 0});  // exactly the threshold from the origin
    MoveAndCheck({0, 0.15f, 0});
    EXPECT_TRUE(Events().empty()) << "not evaluated within 0.2 of the world origin";
    MoveAndCheck({0.21f, 0, 0});
    EXPECT_EQ(Events(), std::vector<std::string>{"out"})
        << "the record starts inside: the first miss fires out once";
    // Face covers x from 3 to 5 and y from -0.6 to 0.6, so both points miss it. The record already
    // says outside, and nothing more fires.
    MoveAndCheck({1, 0, 0});
    MoveAndCheck({2, 1, 0});
    EXPECT_EQ(Events().size(), 1u) << "out fires once per leaving";
}

TEST_F(TriggerCheckTest, InFiresOnEveryEvaluationOnATargetAndOutOncePerLeaving) {
    Load(R"({"targetTriggers": ["Canvas/Face"],
             "OutTriggerEvent": [{"target": "Canvas/Thing", "component": "CheckOwner", "method": "Left"}]})");
    const Vec3 face = At("Canvas/Face");
    MoveAndCheck(face + Vec3{-0.75f, 0, 0});
    MoveAndCheck(face + Vec3{-0.5f, 0, 0});
    MoveAndCheck(face + Vec3{-0.4f, 0, 0});  // 0.1 further: not evaluated
    // Distance is measured from the last evaluated place, not the last one tried: this is 0.25
    // from the evaluated -0.5 and so counts, though it is only 0.15 from the skipped -0.4.
    MoveAndCheck(face + Vec3{-0.25f, 0, 0});
    MoveAndCheck(face + Vec3{0.25f, 0, 0});
    // Face reaches 0.6 above its centre, so 1.5 is off it and fires out. The next point is a
    // second miss in a row and fires nothing.
    MoveAndCheck(face + Vec3{0, 1.5f, 0});
    MoveAndCheck(face + Vec3{0, 2.5f, 0});
    MoveAndCheck(face);
    EXPECT_EQ(Events(), (std::vector<std::string>{"in:Face", "in:Face", "in:Face", "in:Face", "out",
                                                  "in:Face"}))
        << "four evaluations on the face (one step of 0.1 skipped), one leaving, one return";
}

TEST_F(TriggerCheckTest, ListedTargetsGetAnActivationAndAColliderOfTheirSize) {
    // Plain's rectangle is 40 x 40 and its collider starts at 5 x 5, so the expected 100 x 100 can
    // come from neither. No check is run: loading alone has to equip the targets.
    Load(R"({"targetTriggers": ["Canvas/Face", "Canvas/Plain"]})",
         R"(, {"name": "Plain", "rect": {"pos": [0, -300], "size": [40, 40]},
              "components": [{"type": "BoxCollider2D", "size": [5, 5]}]})");
    auto* face = h.Find("Canvas/Face")->GetComponent<BoxCollider2D>();
    auto* plain = h.Find("Canvas/Plain")->GetComponent<BoxCollider2D>();
    ASSERT_NE(face, nullptr);
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(face->size, (Vec2{200, 120})) << "an image: its rectangle's size";
    EXPECT_EQ(plain->size, (Vec2{100, 100})) << "no image: 100 x 100, overwriting the old size";
    EXPECT_NE(h.Find("Canvas/Face")->GetComponent<TriggerActivation>(), nullptr);
    EXPECT_EQ(owner->check.checkPoint.Get(), owner->GetTransform()) << "defaults to the owner";
}

TEST_F(TriggerCheckTest, HitsRunInQueryOrderSoTheLastOneDecides) {
    Load(
        R"({"targetTriggers": ["Canvas/Face"],
             "OutTriggerEvent": [{"target": "Canvas/Thing", "component": "CheckOwner", "method": "Left"}]})",
        R"(, {"name": "Table", "rect": {"size": [1920, 1080]}, "components": [{"type": "BoxCollider2D"}]})");
    h.Find("Canvas/Table")->SetAsFirstSibling();  // drawn below everything: queried last
    const Vec3 face = At("Canvas/Face");
    // Each hit is judged in turn: the listed face fires in, then the unlisted table counts as a
    // miss and fires out. The record thus ends outside, and both events repeat at the next check
    // although the thing never left the face.
    MoveAndCheck(face);
    MoveAndCheck(face + Vec3{0.3f, 0, 0});
    EXPECT_EQ(Events(), (std::vector<std::string>{"in:Face", "out", "in:Face", "out"}))
        << "the table under the face comes last: out right after in, each time";

    Events().clear();
    h.Find("Canvas/Thing")->AddComponent<BoxCollider2D>();  // the thing's own collider, on top
    // Were the record still inside, the thing's own collider would put an extra out in front of
    // in:Face.
    MoveAndCheck(face);
    EXPECT_EQ(Events(), (std::vector<std::string>{"in:Face", "out"}))
        << "the thing's own collider comes first while outside: its out does nothing";
}

TEST_F(TriggerCheckTest, WithoutListedTargetsAnyActivationWithAColliderIsATarget) {
    Load(
        R"({"OutTriggerEvent": [{"target": "Canvas/Thing", "component": "CheckOwner", "method": "Left"}]})");
    // The record starts inside, so missing Bare shows up as an out. Cup then sets it back to
    // inside, which makes the miss on the face a new leaving.
    MoveAndCheck(At("Canvas/Bare"));
    EXPECT_EQ(Events(), std::vector<std::string>{"out"})
        << "a target without collider is never found";
    MoveAndCheck(At("Canvas/Cup"));
    MoveAndCheck(At("Canvas/Face"));
    EXPECT_EQ(Events(), (std::vector<std::string>{"out", "in:Cup", "out"}))
        << "the face is not listed, so nothing gave it a collider or an activation";
}

TEST_F(TriggerCheckTest, LayerMaskLimitsOnlyTheAnyTargetQuery) {
    Load(R"({"castLayerMask": ["Targets"]})",
         R"(, {"name": "Bowl", "rect": {"pos": [-400, -300], "size": [100, 100]},
              "components": [{"type": "TriggerActivation"}, {"type": "BoxCollider2D", "layer": "Targets"}]})");
    // No OutTriggerEvent is authored in this scene, so missing the cup leaves no trace in the
    // events.
    MoveAndCheck(At("Canvas/Cup"));
    MoveAndCheck(At("Canvas/Bowl"));
    EXPECT_EQ(Events(), std::vector<std::string>{"in:Bowl"}) << "the cup is on the default layer";

    Load(R"({"castLayerMask": ["Targets"], "targetTriggers": ["Canvas/Cup"]})");
    MoveAndCheck(At("Canvas/Cup"));
    EXPECT_EQ(Events(), std::vector<std::string>{"in:Cup"}) << "listed targets ignore the mask";
}

TEST_F(TriggerCheckTest, OneTimeTargetRetiresOnItsFirstActivation) {
    Load(R"({})");
    auto* cup = h.Find("Canvas/Cup")->GetComponent<TriggerActivation>();
    cup->oneTime = true;
    // The entry refers to its listener by component and method name, so it can be added before the
    // ArrivalProbe itself exists.
    cup->OnTrigger.persistent.push_back(
        {Ref<GameObject>(h.Find("Canvas/Thing")), "ArrivalProbe", "Hit", {}, false});
    h.Find("Canvas/Thing")->AddComponent<ArrivalProbe>();
    GameObject* arrived = nullptr;
    cup->OnTrigger.AddListener([&](Vec3, GameObject* go) { arrived = go; });
    // This listener hands the arrival on to the target's activation. It was added after
    // CheckOwner's own, so in:Cup is recorded before the hit.
    owner->check.InTriggerEvent.AddListener(
        [](Vec3 p, GameObject* go) { go->GetComponent<TriggerActivation>()->Activation(p, go); });

    const Vec3 at = At("Canvas/Cup");
    MoveAndCheck(at);
    EXPECT_EQ(arrived, h.Find("Canvas/Cup"));
    EXPECT_EQ(Events(),
              (std::vector<std::string>{"in:Cup", "hit " + std::to_string(int(at.x * 100))}))
        << "authored listeners get the position";
    EXPECT_FALSE(cup->Enabled());
    // Moving away first is needed: a second check at the same place would be within the threshold
    // and skipped, proving nothing. With no out listener the trip itself records nothing.
    MoveAndCheck({0, -3, 0});
    MoveAndCheck(at);  // the same frame: the collider is already off
    EXPECT_EQ(Events().size(), 2u);
    // The collider is expected to be gone only after a frame has run, so the same trip is made
    // once before that and once after.
    h.Frames(1);
    EXPECT_EQ(h.Find("Canvas/Cup")->GetComponent<Collider2D>(), nullptr) << "its collider is gone";
    MoveAndCheck({0, -3, 0});
    MoveAndCheck(at);
    EXPECT_EQ(Events().size(), 2u);
}

TEST(TargetPosTest, AutoToRootLiftsTheMarkerKeepingItsPlace) {
    stage::testing::Harness h;
    // Positions in the data are local: Top (1, 0) plus Mid (1, 1) plus Spot (0, 2) puts Spot at
    // (2, 3). Lifting it out of Mid must keep that world place, so its local position under Top
    // becomes (1, 3). No frame runs before the lookup, so the lift is done by the time loading
    // returns.
    ASSERT_TRUE(h.LoadSceneJson(R"({"objects": [
      {"name": "Top", "transform": {"position": [1, 0, 0]}, "children": [
        {"name": "Mid", "transform": {"position": [1, 1, 0]}, "children": [
          {"name": "Spot", "transform": {"position": [0, 2, 0]},
           "components": [{"type": "TargetPos", "Auto2Root": true}]},
          {"name": "Stay", "components": [{"type": "TargetPos"}, {"type": "Mark"}]}]}]}]})"));
    GameObject* spot = h.Find("Top/Spot");
    ASSERT_NE(spot, nullptr) << "a direct child of the top object";
    EXPECT_EQ(spot->GetTransform()->Position(), (Vec3{2, 3, 0}));
    EXPECT_NE(h.Find("Top/Mid/Stay"), nullptr);

    Transform* made = TargetPos::CreateNewTran("Made", h.Find("Top/Mid")->GetTransform());
    EXPECT_EQ(made->GetGameObject()->Path(), "Top/Mid/Made");
    EXPECT_EQ(made->LocalPosition(), (Vec3{0, 0, 0}));
    EXPECT_NE(made->GetGameObject()->GetComponent<TargetPos>(), nullptr);
    EXPECT_EQ(TargetPos::CreateTargetPosGO()->Name(), "targetPos");
}

}  // namespace
