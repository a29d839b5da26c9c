/*
 * Loads scenes from JSON and checks the live objects they produce, then drives those objects by
 * name through messages, event lists and deferred calls. Most tests go through the harness: it
 * loads the text, the test looks objects up by path, and the problem count and log show what was
 * rejected. Log checks search what has been logged so far, so an absence must be checked before
 * the call that would log it. The last test saves field values from two loads and compares them.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "stage/core/data_context.h"
#include "stage/core/resources.h"
#include "stage/core/scene.h"
#include "stage/core/type_registry.h"
#include "tests/stage/core/probe.h"
#include "tests/support/harness.h"

using namespace stage;
using namespace stage::testing;

namespace {

class SceneDataTest : public ::testing::Test {
protected:
    // The call log lives outside the fixture, so entries from an earlier test would otherwise show
    // up in this one.
    void SetUp() override { Calls().clear(); }
    Harness h;
};

TEST_F(SceneDataTest, FieldsReferencesRecordsAndEnumsLoadFromData) {
    ASSERT_TRUE(h.LoadSceneJson(R"({
      // comments are allowed
      "objects": [
        {"name": "A", "components": [
          {"type": "Probe", "label": "a", "count": 3, "speed": 2.5, "other": "B/C",
           "peer": "B/C", "items": ["B", "B/C", null]},
          {"type": "Recorder", "point": {"x": 4, "note": "hi"}, "points": [{"x": 1}, {"x": 2}],
           "mood": "Grumpy", "tint": "#ff000080", "offset": [1, 2]}
        ]},
        {"name": "B", "children": [{"name": "C", "components": [{"type": "Probe", "label": "c"}]}]}
      ]})"));
    // Zero problems also shows that the comment in the JSON and the null list entry are accepted
    // silently.
    EXPECT_EQ(h.GetEngine().Scenes().LastLoadProblems(), 0);
    auto* a = h.Find("A")->GetComponent<Probe>();
    auto* rec = h.Find("A")->GetComponent<Recorder>();
    EXPECT_EQ(a->count, 3);
    EXPECT_FLOAT_EQ(a->speed, 2.5f);
    EXPECT_EQ(a->other.Get(), h.Find("B/C"));
    // Other and peer carry the same path "B/C". The field's type decides what it resolves to: the
    // object itself for one, its Probe for the other.
    EXPECT_EQ(a->peer.Get(), h.Find("B/C")->GetComponent<Probe>());
    // The null entry keeps its place as an empty reference instead of being skipped, so indexes
    // match the data.
    ASSERT_EQ(a->items.size(), 3u);
    EXPECT_EQ(a->items[0].Get(), h.Find("B"));
    EXPECT_EQ(a->items[2].Get(), nullptr);
    EXPECT_EQ(rec->point.x, 4);
    EXPECT_EQ(rec->point.note, "hi");
    EXPECT_EQ(rec->points.size(), 2u);
    EXPECT_EQ(rec->mood, Mood::Grumpy);
    // The last two hex digits are alpha: 0x80 is 128, and 128 / 255 is about 0.502, within the
    // tolerance of 0.5.
    EXPECT_NEAR(rec->tint.a, 0.5f, 0.01f);
    // A vector with two numbers leaves z at 0.
    EXPECT_EQ(rec->offset, Vec3(1, 2, 0));
}

TEST_F(SceneDataTest, BadDataIsReportedWithFileObjectAndFieldAndTheRestLoads) {
    ASSERT_TRUE(h.LoadSceneJson(R"({"objects": [
        {"name": "A", "colour": 1, "components": [
          {"type": "Nope"},
          {"type": "Probe", "count": "three", "missing": 1, "other": "No/Where", "label": "still"}
        ]},
        {"name": "B", "components": [{"type": "Probe", "onPing": [
          {"target": "A", "component": "Probe", "method": "Pong"}]}]}
      ]})",
                                "Broken"));
    // One each for the unknown key colour, the unknown type Nope, the text given for count, the
    // unknown field missing, the dangling other and the unknown method Pong.
    EXPECT_EQ(h.GetEngine().Scenes().LastLoadProblems(), 6);
    EXPECT_TRUE(Log::Contains("(json Broken): A: colour: unknown object key"));
    EXPECT_TRUE(Log::Contains("unknown component type 'Nope'"));
    EXPECT_TRUE(Log::Contains("A: Probe.count: expected int"));
    EXPECT_TRUE(Log::Contains("A: Probe.missing: unknown field"));
    EXPECT_TRUE(Log::Contains("A: Probe.other: dangling reference: no object at 'No/Where'"));
    EXPECT_TRUE(Log::Contains("unknown method 'Pong' of Probe"));
    // Label stands after three bad fields of the same component, so its value shows that reading
    // goes on past each of them.
    EXPECT_EQ(h.Find("A")->GetComponent<Probe>()->label, "still");
    EXPECT_NE(h.Find("B"), nullptr);
}

TEST_F(SceneDataTest, UnparsableSceneKeepsTheCurrentOne) {
    ASSERT_TRUE(h.LoadSceneJson(R"({"objects": [{"name": "Keep"}]})"));
    // The parse has to fail before the current scene is taken down, otherwise Keep would already
    // be gone.
    h.LoadSceneJson("{ not json", "Bad");
    EXPECT_NE(h.Find("Keep"), nullptr);
    EXPECT_TRUE(Log::Contains("(json Bad)"));
}

TEST_F(SceneDataTest, TemplateInstanceWithOverridesAndClones) {
    ASSERT_TRUE(h.LoadSceneJson(R"({"objects": [
        {"template": "Test/Badge", "name": "First", "transform": {"position": [5, 0, 0]},
         "components": [{"type": "Probe", "count": 7}],
         "overrides": {"Star": {"components": [{"type": "Probe", "label": "bright"}]}}},
        {"template": "Test/Badge"}
      ]})"));
    EXPECT_EQ(h.GetEngine().Scenes().LastLoadProblems(), 0);
    GameObject* first = h.Find("First");
    ASSERT_NE(first, nullptr);
    auto* p = first->GetComponent<Probe>();
    // The instance lists only count, so that one field is replaced and the template's label stays.
    EXPECT_EQ(p->count, 7) << "override wins";
    EXPECT_EQ(p->label, "badge") << "template value kept";
    EXPECT_EQ(p->other.Get(), first->FindChild("Star")) << "inner reference points at the copy";
    EXPECT_EQ(first->FindChild("Star")->GetComponent<Probe>()->label, "bright");
    // The second instance has no changes and still shows the template's 2, so the 7 given to First
    // did not leak into the shared template.
    EXPECT_EQ(h.Find("Badge")->GetComponent<Probe>()->count, 2);

    GameObject* copy = Instantiate(first, nullptr);
    EXPECT_EQ(copy->Name(), "First(Clone)");
    // A reference to an object inside the copied tree is redirected to its counterpart in the
    // copy. Left alone, it would point at the Star of the original.
    EXPECT_EQ(copy->GetComponent<Probe>()->other.Get(), copy->FindChild("Star"));
    EXPECT_EQ(copy->GetComponent<Probe>()->count, 7);
    GameObject* fromResource = Resources::Instantiate("Test/Badge", first);
    // The clone is named after the template's root object, not after the resource path, and is
    // attached to the parent passed in.
    EXPECT_EQ(fromResource->Name(), "Badge(Clone)");
    EXPECT_EQ(fromResource->Parent(), first);
    EXPECT_EQ(Resources::Load("Test/Missing"), nullptr);
    EXPECT_TRUE(Log::Contains("no resource at 'Test/Missing'"));
}

TEST_F(SceneDataTest, ClonesKeepReferencesToOutsideObjects) {
    GameObject* outside = GameObject::Create("Outside");
    GameObject* a = GameObject::Create("A");
    a->AddComponent<Probe>()->other = outside;
    GameObject* copy = Instantiate(a);
    // Outside is not part of the cloned tree, so it has no counterpart and the reference is kept
    // as it is.
    EXPECT_EQ(copy->GetComponent<Probe>()->other.Get(), outside);
}

TEST_F(SceneDataTest, MessagesAndMethodsByName) {
    GameObject* o = GameObject::Create("O");
    auto* p = o->AddComponent<Probe>();
    // The return value is the number of receivers, here the one Probe.
    EXPECT_EQ(o->SendMessage("Add", 5), 1);
    EXPECT_EQ(p->count, 5);
    // 2.9 is truncated to 2, not rounded, so the count goes from 5 to 7.
    EXPECT_EQ(o->SendMessage("Add", 2.9f), 1) << "floats convert to int parameters";
    EXPECT_EQ(p->count, 7);
    EXPECT_FALSE(p->CallMethod("Say", 3));
    EXPECT_TRUE(Log::Contains("Probe.Say: argument 3 does not fit its string parameter"));
    // The false turns off the report about a missing receiver. This has to run before the default
    // call below, which logs the very text that must be absent here.
    EXPECT_EQ(o->SendMessage("Nothing", {}, false), 0);
    EXPECT_FALSE(Log::Contains("SendMessage Nothing"));
    o->SendMessage("Nothing");
    EXPECT_TRUE(Log::Contains("SendMessage Nothing has no receiver on 'O'"));
}

TEST_F(SceneDataTest, EventListsFromDataAndCode) {
    ASSERT_TRUE(h.LoadSceneJson(R"({"objects": [
        {"name": "Btn", "components": [{"type": "Probe", "onPing": [
          {"target": "Target", "component": "Probe", "method": "Add", "argument": 4},
          {"target": "Target", "component": "Probe", "method": "Say", "argument": "hello"},
          {"target": "Hidden", "component": "GameObject", "method": "SetActive", "argument": true}]}]},
        {"name": "Target", "components": [{"type": "Probe", "label": "t"}]},
        {"name": "Hidden", "active": false}
      ]})"));
    auto* btn = h.Find("Btn")->GetComponent<Probe>();
    auto* target = h.Find("Target")->GetComponent<Probe>();
    int fromCode = 0;
    ListenerId id = btn->onPing.AddListener([&] { ++fromCode; });
    // Drops what was recorded during loading, so the comparison below sees the calls of this one
    // Invoke.
    Calls().clear();
    btn->onPing.Invoke();
    EXPECT_EQ(target->count, 4);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"t:Say hello"}));
    // A listener naming GameObject calls the object itself, and it reaches Hidden although that
    // object is inactive.
    EXPECT_TRUE(h.Find("Hidden")->ActiveSelf());
    EXPECT_EQ(fromCode, 1);
    btn->onPing.RemoveListener(id);
    // Removing the code listener by its id leaves the listeners from data in place. Target's count
    // is therefore not checked again after this second call.
    btn->onPing.Invoke();
    EXPECT_EQ(fromCode, 1);

    EventListOf<int> typed;
    int got = 0;
    typed.AddListener([&](int v) { got = v; });
    typed.Invoke(9);
    EXPECT_EQ(got, 9);
}

TEST_F(SceneDataTest, DeferredCallsByNameAreCancelledAndDroppedWithTheirObject) {
    GameObject* o = GameObject::Create("O");
    auto* p = o->AddComponent<Probe>();
    // Two calls of the same method wait side by side. At 0.55 s the first has run and the second,
    // due at 1.0 s, is still pending, so the cancel has something to remove.
    p->Invoke("Ping", 0.5f);
    p->Invoke("Ping", 1.0f);
    EXPECT_TRUE(p->IsInvoking("Ping"));
    h.Seconds(0.45f);
    EXPECT_EQ(p->count, 0) << "never before its delay";
    h.Seconds(0.1f);
    EXPECT_EQ(p->count, 1);
    p->CancelInvoke("Ping");
    h.Seconds(1);
    EXPECT_EQ(p->count, 1);
    // The name is looked up at once: the message is there without a frame having passed.
    p->Invoke("Nope", 0);
    EXPECT_TRUE(Log::Contains("Invoke: Probe has no method 'Nope'"));

    GameObject* other = GameObject::Create("Other");
    auto* q = other->AddComponent<Probe>();
    q->Invoke("Ping", 0.2f);
    // Destroyed before the 0.2 s are over, so the call is still pending when its object goes. The
    // final count of zero shows that it was dropped.
    DestroyImmediate(other);
    h.Seconds(0.5f);  // must not touch the destroyed probe
    EXPECT_EQ(h.GetEngine().Calls().PendingCount(), 0u);
}

TEST_F(SceneDataTest, AsyncLoadReportsProgressAndWaitsForActivation) {
    h.GetEngine().Scenes().SetBuildList({"Sample"});
    auto op = h.GetEngine().Scenes().LoadSceneAsync("Sample");
    // Set before the first frame, so the load cannot activate on its own. Progress then stops at
    // 0.9 and the old scene stays active until the flag is set again.
    op->allowSceneActivation = false;
    EXPECT_FLOAT_EQ(op->Progress(), 0.0f);
    h.Frames(1);
    EXPECT_GT(op->Progress(), 0.0f);
    EXPECT_LT(op->Progress(), 0.9f);
    h.Frames(3);
    EXPECT_FLOAT_EQ(op->Progress(), 0.9f);
    EXPECT_FALSE(op->IsDone());
    EXPECT_NE(h.GetEngine().Scenes().ActiveScene()->Name(), "Sample");
    op->allowSceneActivation = true;
    h.Frames(1);
    EXPECT_TRUE(op->IsDone());
    EXPECT_EQ(h.GetEngine().Scenes().ActiveScene()->Name(), "Sample");
    // Sample is the only entry of the build list set above, which makes its index 0.
    EXPECT_EQ(h.GetEngine().Scenes().ActiveScene()->BuildIndex(), 0);
    EXPECT_FALSE(h.GetEngine().Scenes().LoadScene("NoSuchScene"));
    EXPECT_TRUE(Log::Contains("no scene 'NoSuchScene'"));
}

// Every object of the active scene with its components and their fields as data writes them.
nlohmann::json SceneSnapshot(const Scene& scene) {
    DataContext ctx;
    // A std::function, because the lambda has to call itself for the children. It captures itself
    // by reference, so it must not outlive this function.
    std::function<nlohmann::json(const GameObject&)> object = [&](const GameObject& o) {
        nlohmann::json j = {{"name", o.Name()}, {"active", o.ActiveSelf()}};
        for (const auto& c : o.Components()) {
            nlohmann::json fields = nlohmann::json::object();
            for (const FieldInfo* f : c->Type().AllFields())
                fields[f->name] = f->write(c.get(), ctx);
            // The first push_back turns the missing key into an array. An object without
            // components therefore has no such key, and the same goes for children.
            j["components"].push_back({{"type", c->Type().name}, {"fields", fields}});
        }
        for (const GameObject* child : o.Children()) j["children"].push_back(object(*child));
        return j;
    };
    nlohmann::json roots = nlohmann::json::array();
    // Roots, children and components are stored as arrays in scene order, so two scenes with the
    // same objects in a different order compare as different.
    for (const GameObject* r : scene.RootObjects()) roots.push_back(object(*r));
    return roots;
}

// The asynchronous load parses the file once, on its way; what it activates is what a direct
// load of the same file builds.
TEST(SceneLoad, AsyncLoadBuildsWhatADirectLoadBuilds) {
    for (const char* name : {"Start", "Map", "Level3"}) {
        nlohmann::json direct, async;
        {
            // Each load gets a harness in its own scope, so the first is destroyed before the
            // second exists. The snapshots are plain JSON values and outlive both.
            Harness h;
            ASSERT_TRUE(h.LoadScene(name));
            direct = SceneSnapshot(*h.GetEngine().Scenes().ActiveScene());
        }
        {
            Harness h;
            auto op = h.GetEngine().Scenes().LoadSceneAsync(name);
            // The bound of ten frames makes a load that never finishes fail the next check instead
            // of hanging the test.
            for (int i = 0; i < 10 && !op->IsDone(); ++i) h.Frames(1);
            ASSERT_TRUE(op->IsDone()) << name;
            EXPECT_FALSE(op->Failed()) << name;
            ASSERT_EQ(h.GetEngine().Scenes().ActiveScene()->Name(), name);
            async = SceneSnapshot(*h.GetEngine().Scenes().ActiveScene());
        }
        // Two empty snapshots would be equal as well. The size check makes sure that there is real
        // content to compare.
        EXPECT_GT(direct.dump().size(), 1000u) << name;
        EXPECT_EQ(async, direct) << name;
    }
}

}  // namespace
