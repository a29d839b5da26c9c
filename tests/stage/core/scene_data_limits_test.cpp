// Scene data that asks for too much or says the same thing twice: reported, bounded, and the
// rest loads.
#include <gtest/gtest.h>

#include "stage/core/content_limits.h"
#include "stage/core/scene.h"
#include "stage/physics2d/collider2d.h"
#include "stage/render/particle_system.h"
#include "stage/ui/text.h"
#include "tests/stage/core/probe.h"
#include "tests/support/harness.h"

using namespace stage;
using namespace stage::testing;

namespace stage::testing {

// A value kept behind a pointer whose reader sets no locator of it.
template <class T>
struct Boxed {
    // Null until Read has run, which is why the test checks it before looking at the slots.
    std::shared_ptr<T> data;
};

// The id shows which of the two reads produced a record, independently of whether its target
// resolved.
struct Slot {
    STAGE_RECORD(Slot)
    int id = 0;
    Ref<GameObject> target;
};

struct Shelf {
    STAGE_RECORD(Shelf)
    std::vector<Slot> slots;
};

class ShelfHolder : public Component {
    STAGE_COMPONENT(ShelfHolder, Component)
public:
    // Both members hold the same record type, one behind the pointer and one directly, so a
    // difference in the outcome comes from the box alone.
    Boxed<Shelf> boxed;
    Shelf shelf;
};

STAGE_REGISTER(Slot) {
    t.Field("id", &Slot::id).Field("target", &Slot::target);
}
STAGE_REGISTER(Shelf) {
    t.Field("slots", &Shelf::slots);
}
STAGE_REGISTER(ShelfHolder) {
    t.Field("boxed", &ShelfHolder::boxed).Field("shelf", &ShelfHolder::shelf);
}

}  // namespace stage::testing

// Reading and writing are handed on to the traits of T, so the box adds no JSON level of its own:
// its data looks exactly like that of a plain T.
template <class T>
struct stage::FieldTraits<stage::testing::Boxed<T>> {
    static constexpr const char* kKind = "boxed record";
    static bool Read(const Json& j, stage::testing::Boxed<T>& out, DataContext& ctx) {
        // Each read allocates a new T. A second read of the same field therefore drops the object
        // filled by the first, and an address taken inside that one must not be used when
        // references are resolved later.
        out.data = std::make_shared<T>();
        return FieldTraits<T>::Read(j, *out.data, ctx);
    }
    static Json Write(const stage::testing::Boxed<T>& v, DataContext& ctx) {
        // An empty box is written as a default-constructed Json rather than by dereferencing the
        // null pointer.
        return v.data ? FieldTraits<T>::Write(*v.data, ctx) : Json();
    }
};

namespace {

class SceneDataLimitsTest : public ::testing::Test {
protected:
    // Reports the latest load alone, so a test that loads twice has to check it after each load.
    int Problems() { return h.GetEngine().Scenes().LastLoadProblems(); }
    Harness h;
};

// The root's Probe is written by the instance and again by an override of the root: the
// references of both reads resolve, each into the list that was read last.
TEST_F(SceneDataLimitsTest, AFieldWrittenTwiceResolvesItsReferencesIntoTheLastList) {
    // The first read yields four items and two listeners, the override one of each. A reference
    // recorded for items[3] by the first read would lie past the end of the final list, so the
    // lengths are chosen to expose writes to stale positions.
    ASSERT_TRUE(h.LoadSceneJson(R"({"objects": [
        {"name": "X"}, {"name": "Y"},
        {"template": "Test/Badge", "name": "B",
         "components": [{"type": "Probe", "items": ["X", "X", "X", "X"],
                         "onPing": [{"target": "X", "method": "SetActive", "argument": false},
                                    {"target": "X", "method": "SetActive", "argument": false}]}],
         "overrides": {"": {"components": [{"type": "Probe", "items": ["Y"],
             "onPing": [{"target": "Y", "method": "SetActive", "argument": false}]}]}}}
      ]})"));
    EXPECT_EQ(Problems(), 0);
    auto* probe = h.Find("B")->GetComponent<Probe>();
    ASSERT_EQ(probe->items.size(), 1u);
    EXPECT_EQ(probe->items[0].Get(), h.Find("Y"));
    ASSERT_EQ(probe->onPing.persistent.size(), 1u);
    EXPECT_EQ(probe->onPing.persistent[0].target.Get(), h.Find("Y"));
    // Y being switched off while X stays on shows that the listeners of the first read are gone,
    // not just hidden behind the new ones.
    probe->onPing.Invoke();
    EXPECT_FALSE(h.Find("Y")->ActiveSelf());
    EXPECT_TRUE(h.Find("X")->ActiveSelf());
}

// References in records behind a pointer that no locator reaches are reported and left
// unresolved instead of written through the enclosing value; the plain record still resolves.
TEST_F(SceneDataLimitsTest, ReferencesInARecordListNoLocatorReachesAreReportedNotWritten) {
    ASSERT_TRUE(h.LoadSceneJson(R"({"objects": [
        {"name": "X"}, {"name": "Y"},
        {"template": "Test/Badge", "name": "B",
         "components": [{"type": "ShelfHolder",
             "boxed": {"slots": [{"id": 1, "target": {"object": "X"}}, {"id": 2, "target": "Y"}]},
             "shelf": {"slots": [{"id": 3, "target": "X"}]}}],
         "overrides": {"": {"components": [{"type": "ShelfHolder",
             "boxed": {"slots": [{"id": 4, "target": {"object": "Y"}}]},
             "shelf": {"slots": [{"id": 5, "target": "Y"}, {"id": 6, "target": {"object": "X"}}]}}]}}}
      ]})"));
    // The test asks for some problem plus the specific message and does not fix how many reports
    // the unreachable references give.
    EXPECT_GT(Problems(), 0);
    EXPECT_TRUE(Log::Contains("B: ShelfHolder.boxed.slots: the value is read where no locator"));
    auto* holder = h.Find("B")->GetComponent<ShelfHolder>();
    ASSERT_NE(holder, nullptr);
    ASSERT_NE(holder->boxed.data, nullptr);
    ASSERT_EQ(holder->boxed.data->slots.size(), 1u);
    // The record itself comes from the override, as id 4 shows. Only its reference stays null.
    EXPECT_EQ(holder->boxed.data->slots[0].id, 4);
    EXPECT_EQ(holder->boxed.data->slots[0].target.Get(), nullptr);
    ASSERT_EQ(holder->shelf.slots.size(), 2u);
    // The plain shelf takes both spellings of a reference: a bare path for id 5 and an object with
    // an "object" key for id 6.
    EXPECT_EQ(holder->shelf.slots[0].target.Get(), h.Find("Y"));
    EXPECT_EQ(holder->shelf.slots[1].target.Get(), h.Find("X"));
}

TEST_F(SceneDataLimitsTest, ATypeListedTwiceInAnInstanceIsReportedAndMergedOnce) {
    ASSERT_TRUE(h.LoadSceneJson(R"({"objects": [
        {"name": "X"},
        {"template": "Test/Badge", "name": "B", "components": [
          {"type": "Probe", "label": "first", "items": ["X"]},
          {"type": "Probe", "label": "second", "items": ["X", "X"]}]}
      ]})"));
    // The duplicate counts as one problem however many fields it carries. Its label and its two
    // items are dropped whole, so the first entry is what remains.
    EXPECT_EQ(Problems(), 1);
    EXPECT_TRUE(Log::Contains("B: components: component type 'Probe' is listed twice"));
    EXPECT_EQ(h.Find("B")->GetComponents<Probe>().size(), 1u);
    auto* probe = h.Find("B")->GetComponent<Probe>();
    EXPECT_EQ(probe->label, "first");
    ASSERT_EQ(probe->items.size(), 1u);
    EXPECT_EQ(probe->items[0].Get(), h.Find("X"));
}

// Wraps from the innermost object outwards, so a depth of 3 means two wraps. Each wrap adds two
// JSON levels, an object and an array, and the outer text adds two more: depth d gives 2d + 1
// levels.
std::string Nested(int depth) {
    std::string json = R"({"name": "n"})";
    for (int i = 1; i < depth; ++i) json = R"({"name": "n", "children": [)" + json + "]}";
    return R"({"objects": [)" + json + "]}";
}

// Follows the first child at each level, which measures the whole tree only when each object has
// at most one child, as Nested builds it. A null object gives 1, so compare against a larger
// depth.
int Depth(GameObject* o) {
    int d = 1;
    while (o && !o->Children().empty()) {
        o = o->Children().front();
        ++d;
    }
    return d;
}

TEST_F(SceneDataLimitsTest, NestingUpToTheLimitLoadsAndDeeperIsCutAndReported) {
    ASSERT_TRUE(h.LoadSceneJson(Nested(limits::kObjectDepth)));
    EXPECT_EQ(Problems(), 0);
    EXPECT_EQ(Depth(h.Find("n")), limits::kObjectDepth);

    // Ten levels too many still give one problem, since the cut is reported where it happens and
    // nothing below it is visited. At 74 objects the text has 149 JSON levels, under the parser's
    // 256, so it is the object limit that applies.
    ASSERT_TRUE(h.LoadSceneJson(Nested(limits::kObjectDepth + 10)));
    EXPECT_EQ(Problems(), 1);
    EXPECT_TRUE(Log::Contains("objects nest deeper than 64"));
    EXPECT_EQ(Depth(h.Find("n")), limits::kObjectDepth);

    // This text has 14001 JSON levels, so the parser's limit of 256 applies long before objects
    // are counted.
    h.LoadSceneJson(Nested(7000));  // refused before it is parsed
    EXPECT_TRUE(Log::Contains("nested deeper than 256 levels"));
}

TEST_F(SceneDataLimitsTest, ObjectsBeyondTheCountOfAFileAreLeftOutOnce) {
    std::string json = R"({"objects": [)";
    // The comma goes before each entry but the first, which keeps the array valid. Five entries
    // beyond the limit are reported as one problem, not five.
    for (int i = 0; i < limits::kObjectsPerFile + 5; ++i)
        json += std::string(i ? "," : "") + R"({"name": "o"})";
    ASSERT_TRUE(h.LoadSceneJson(json + "]}"));
    EXPECT_EQ(Problems(), 1);
    EXPECT_EQ(int(h.GetEngine().Scenes().ActiveScene()->RootObjects().size()),
              limits::kObjectsPerFile);
}

TEST_F(SceneDataLimitsTest, ParticleCountsAndRatesAreClampedAndNeverOutgrowMaxParticles) {
    ASSERT_TRUE(h.LoadSceneJson(R"({"objects": [
        {"name": "Huge", "components": [{"type": "ParticleSystem", "maxParticles": 2147483647,
          "rateOverTime": 2147483648.0, "bursts": [{"time": 0, "count": 2147483647}]}]},
        {"name": "Small", "components": [{"type": "ParticleSystem", "maxParticles": 50,
          "looping": false, "bursts": [{"time": 0, "count": 2147483647}]}]}
      ]})"));
    // Huge gives three: its maximum, its rate and its burst count. Small gives one for its burst
    // count, as its maximum of 50 is within the limit.
    EXPECT_EQ(Problems(), 4);
    auto* huge = h.Find("Huge")->GetComponent<ParticleSystem>();
    EXPECT_EQ(huge->maxParticles, limits::kParticles);
    EXPECT_EQ(huge->rateOverTime, float(limits::kParticleRate));
    EXPECT_EQ(huge->bursts[0].count, limits::kParticles);
    auto* small = h.Find("Small")->GetComponent<ParticleSystem>();
    small->Play();
    h.Frames(3);
    // The clamped burst count is still held to the system's own maximum, so 50 particles are
    // alive. The system does not loop and is full, so the following Emit adds nothing.
    EXPECT_EQ(small->ParticleCount(), 50);
    small->Emit(2147483647);
    EXPECT_EQ(small->ParticleCount(), 50);
}

TEST_F(SceneDataLimitsTest, LongPolygonsAndTextsAreCutWhereACharacterEnds) {
    std::string points;
    for (int i = 0; i < 100000; ++i) points += std::string(i ? "," : "") + "[1, 2]";
    std::string text;
    // Makes 900000 bytes. Equal three-byte characters turn the boundary check into a simple
    // division.
    for (int i = 0; i < 300000; ++i) text += "字";  // three bytes each
    ASSERT_TRUE(h.LoadSceneJson(R"({"objects": [
        {"name": "P", "components": [{"type": "PolygonCollider2D", "points": [)" +
                                points +
                                R"(]}]},
        {"name": "T", "rect": {}, "components": [{"type": "Text", "text": ")" +
                                text + R"("}]}
      ]})"));
    EXPECT_EQ(Problems(), 2);
    EXPECT_EQ(h.Find("P")->GetComponent<PolygonCollider2D>()->points.size(),
              limits::kPolygonPoints);
    const std::string& cut = h.Find("T")->GetComponent<Text>()->text;
    EXPECT_LE(cut.size(), limits::kTextLength);
    // Cutting back to a character boundary loses at most two bytes. With a limit of 100, for
    // example, the cut would fall at 99. The lower bound catches a cut that removes more than it
    // has to.
    EXPECT_GT(cut.size(), limits::kTextLength - 3);
    EXPECT_EQ(cut.size() % 3, 0u) << "cut inside a character";
}

}  // namespace
