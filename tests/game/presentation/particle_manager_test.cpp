// Success effects: lookup by name, index and random pool, placement and the 10 s lifetime.
#include "game/presentation/particle_manager.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "game/common/destroy_by_time.h"
#include "stage/core/log.h"
#include "stage/platform/screen.h"
#include "stage/render/particle_system.h"
#include "stage/ui/canvas.h"
#include "tests/support/harness.h"

using namespace stage;
using namespace wl;

namespace {

// Templates are inactive scene objects; the manager sits on the canvas.
constexpr const char* kScene = R"({"objects": [
  {"name": "Templates", "rect": {"size": [10, 10]}, "children": [
    {"name": "BigRing", "active": false, "rect": {"size": [10, 10]}, "components": [{"type": "ParticleSystem", "playOnAwake": false}]},
    {"name": "Ring", "active": false, "rect": {"size": [10, 10]}, "components": [{"type": "ParticleSystem", "playOnAwake": false}]},
    {"name": "Star01", "active": false, "rect": {"size": [10, 10], "scale": 2}, "components": [{"type": "ParticleSystem", "playOnAwake": false}]},
    {"name": "Puff", "active": false, "rect": {"size": [10, 10]}},
    {"name": "Small1", "active": false, "rect": {"size": [10, 10]}},
    {"name": "Small2", "active": false, "rect": {"size": [10, 10]}},
    {"name": "Win", "active": false, "rect": {"size": [10, 10]}},
    {"name": "Big", "active": false, "rect": {"size": [10, 10]}}
  ]},
  {"name": "Canvas", "rect": {"size": [1920, 1080]}, "components": [{"type": "Canvas"}, {"type": "CanvasScaler"}],
   "children": [
    {"name": "Other", "rect": {"size": [10, 10]}},
    {"name": "Manager", "rect": {"pos": [300, 200], "size": [10, 10]},
     "components": [{"type": "ParticleManager",
       "particleArray": [{"object": "Templates/BigRing"}, {"object": "Templates/Ring"},
                         {"object": "Templates/Star01"}, {"object": "Templates/Puff"}],
       "SmallSuccessArray": [{"object": "Templates/Small1"}, {"object": "Templates/Small2"}],
       "SuccessArray": [{"object": "Templates/Win"}],
       "BigSuccessArray": [{"object": "Templates/Big"}]}]}
  ]}
]})";

// The tests ask the static ParticleManager functions for copies of inactive templates and check
// what comes back: name, parent, position, scale, playing state and life. SetUp loads the shared
// scene and runs one frame, so the manager in it is running before a static call is made. Google
// Test builds a new fixture for each TEST_F, so copies and elapsed time do not carry over through
// the harness. The last test stands outside the fixture and builds its own manager, whose arrays
// hold asset paths instead of scene objects.
class ParticleManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(h.LoadSceneJson(kScene));
        h.Frames(1);
    }
    // Cuts one trailing "(Clone)" from the name, so "Ring(Clone)" gives "Ring". A null copy gives
    // "", which is how the tables write "nothing was shown". A name without the suffix comes back
    // whole.
    static std::string TemplateOf(const GameObject* copy) {
        std::string n = copy ? copy->Name() : "";
        const std::string suffix = "(Clone)";
        // The size test must come first: the subtraction is unsigned and would wrap for a shorter
        // name, making compare throw. For "Ring(Clone)" it is 11 - 7 = 4, so compare starts at 4
        // and resize keeps four characters.
        if (n.size() >= suffix.size() &&
            n.compare(n.size() - suffix.size(), suffix.size(), suffix) == 0)
            n.resize(n.size() - suffix.size());
        return n;
    }
    stage::testing::Harness h;
};

TEST_F(ParticleManagerTest, ShowByNameMatchesEqualThenContainedThenStarForSmallSuccess) {
    struct Case {
        const char* name;
        const char* expected;  // "" : nothing
    } cases[] = {
        {"ring", "Ring"},            // equality wins over the earlier BigRing that contains it
        {"RING", "Ring"},            // both sides lower-cased
        {"bigr", "BigRing"},         // contained
        {"SmallSuccess", "Star01"},  // no name fits; the first "star" template
        {"smallsuccess", "Star01"}, {"Success", ""},  // the star rule is only for SmallSuccess
        {"Confetti", ""},
    };
    for (const auto& c : cases) {
        // Cleared for each row, so that a message found below was written by this row's Show.
        Log::Clear();
        GameObject* copy = ParticleManager::Show({1, 1, 0}, c.name);
        EXPECT_EQ(TemplateOf(copy), c.expected) << c.name;
        if (*c.expected == '\0') {
            EXPECT_TRUE(Log::Contains(std::string("don't have particle :") + c.name)) << c.name;
        }
    }
}

TEST_F(ParticleManagerTest, ShownCopyIsPlacedOnTheCanvasPlaysAndLivesTenSeconds) {
    // "star" is only part of "Star01", so this goes through the contained match. The null parent
    // puts the copy under the canvas, and the final false keeps the template's scale of 2.
    GameObject* copy = ParticleManager::Show({1.5f, -2, 0}, "star", nullptr, false);
    ASSERT_NE(copy, nullptr);
    // A Ref turns false once its object is destroyed, so it can still be asked after the raw
    // pointer has gone stale.
    Ref<GameObject> ref(copy);
    EXPECT_EQ(copy->Parent(), h.Find("Canvas"));
    EXPECT_TRUE(copy->ActiveSelf()) << "activated although its template is inactive";
    EXPECT_NEAR(copy->GetTransform()->Position().x, 1.5f, 1e-4f);
    EXPECT_NEAR(copy->GetTransform()->Position().y, -2.0f, 1e-4f);
    EXPECT_FLOAT_EQ(copy->GetTransform()->LocalScale().x, 2) << "template scale kept";
    EXPECT_TRUE(copy->GetComponent<ParticleSystem>()->IsPlaying());
    // 9.8 s and then 10.2 s in total bracket the 10 s mark with 0.2 s to spare on both sides, so
    // the length of a frame does not decide the result.
    h.Seconds(9.8f);
    EXPECT_TRUE(ref);
    h.Seconds(0.4f);
    EXPECT_FALSE(ref) << "destroyed 10 s after it was made";
}

TEST_F(ParticleManagerTest, StandardizationAndParentAndAddedParticleSystem) {
    Transform* other = h.Find("Canvas/Other")->GetTransform();
    // The same template with the last argument true: its scale of 2 becomes 1, and the given
    // parent is used instead of the canvas.
    GameObject* star = ParticleManager::Show({0, 0, 0}, "star01", other, true);
    ASSERT_NE(star, nullptr);
    EXPECT_EQ(star->Parent(), other->GetGameObject());
    EXPECT_FLOAT_EQ(star->GetTransform()->LocalScale().x, 1);
    // The Puff template has no ParticleSystem, so one found on the copy must have been added by
    // Show, which also has to start it.
    GameObject* puff = ParticleManager::Show({0, 0, 0}, "puff");
    ASSERT_NE(puff, nullptr);
    ASSERT_NE(puff->GetComponent<ParticleSystem>(), nullptr) << "added when missing";
    EXPECT_TRUE(puff->GetComponent<ParticleSystem>()->IsPlaying());
}

TEST_F(ParticleManagerTest, ShowByIndexCopiesWithoutActivatingAndRejectsOutOfRange) {
    // The index counts through particleArray in scene order: 0 BigRing, 1 Ring, 2 Star01, 3 Puff.
    GameObject* ring = ParticleManager::Show({0.5f, 0, 0}, 1);
    ASSERT_NE(ring, nullptr);
    EXPECT_EQ(TemplateOf(ring), "Ring");
    EXPECT_FALSE(ring->ActiveSelf()) << "the by-index form neither activates nor plays";
    ASSERT_NE(ring->GetComponent<DestroyByTime>(), nullptr);
    EXPECT_FLOAT_EQ(ring->GetComponent<DestroyByTime>()->time, 10);
    // With four templates the valid range is 0 to 3, so 4 is the first index past the end. Each
    // bad index must give null and a log entry, not an exception.
    for (int index : {4, 99, -1}) {
        Log::Clear();
        EXPECT_EQ(ParticleManager::Show({0, 0, 0}, index), nullptr);
        EXPECT_TRUE(Log::Contains("OutOfRange")) << index;
    }
}

TEST_F(ParticleManagerTest, ACopyOfAnInactiveTemplateIsStillGoneAfterTenSeconds) {
    Ref<GameObject> idle = ParticleManager::Show({0, 0, 0}, 1);
    Ref<GameObject> woken = ParticleManager::Show({0, 0, 0}, 2);
    ASSERT_TRUE(idle && woken);
    // The times add up to 4 + 5.9 = 9.9 s and then 10.1 s. If the clock started on activation, the
    // woken copy would last until 14 s and the final check would fail.
    h.Seconds(4);
    woken->SetActive(true);  // a caller switching it on later does not stretch its life
    h.Seconds(5.9f);
    EXPECT_TRUE(idle);
    EXPECT_TRUE(woken);
    h.Seconds(0.2f);
    EXPECT_FALSE(idle) << "never activated, destroyed on time";
    EXPECT_FALSE(woken);
}

TEST_F(ParticleManagerTest, RandomPicksDrawOnlyFromTheirOwnPool) {
    // The set must equal the pool exactly, so a name from another pool fails, and so does a member
    // that is not drawn. With an even choice between two, 40 draws miss one of them about twice in
    // 10^12 runs.
    std::set<std::string> small;
    for (int i = 0; i < 40; ++i) small.insert(TemplateOf(ParticleManager::SmallSuccess(Vec3{})));
    EXPECT_EQ(small, (std::set<std::string>{"Small1", "Small2"}));
    Transform* other = h.Find("Canvas/Other")->GetTransform();
    // This pool and the next hold one template each, so the random pick has a certain result.
    EXPECT_EQ(TemplateOf(ParticleManager::Success(other)), "Win");
    // Without an argument the effect is placed at the manager's own position, which is compared
    // below.
    GameObject* big = ParticleManager::BigSuccess();
    ASSERT_NE(big, nullptr);
    EXPECT_EQ(TemplateOf(big), "Big");
    Vec3 managerPos = h.Find("Canvas/Manager")->GetTransform()->Position();
    EXPECT_NEAR(big->GetTransform()->Position().x, managerPos.x, 1e-4f);
    EXPECT_NEAR(big->GetTransform()->Position().y, managerPos.y, 1e-4f);
    // The cast gives the null pointer a type, which settles the overload. A null target yields no
    // effect here, whereas Show takes a null parent to mean the canvas.
    EXPECT_EQ(ParticleManager::Success(static_cast<Transform*>(nullptr)), nullptr);
}

TEST(ParticleManagerContentTest, SharedTemplatesAnswerTheNamesTheGameAsksFor) {
    stage::testing::Harness h;
    ASSERT_TRUE(h.LoadSceneJson(R"({"objects": [
      {"name": "Canvas", "rect": {"size": [1920, 1080]}, "components": [{"type": "Canvas"}, {"type": "CanvasScaler"}],
       "children": [{"name": "Manager", "rect": {"size": [10, 10]}, "components": [{"type": "ParticleManager",
         "particleArray": ["Particle/Ring", "Particle/Sparkle", "Particle/Star", "Particle/Success"],
         "SmallSuccessArray": ["Particle/Star", "Particle/Sparkle"], "SuccessArray": ["Particle/Success"],
         "BigSuccessArray": ["Particle/BigSuccess"]}]}]}
    ]})"));
    h.Frames(1);
    // Star is expected although a template called Success is also in the list.
    EXPECT_EQ(ParticleManager::Show({0, 0, 0}, ParticleName::SmallSuccess)->Name(), "Star(Clone)");
    EXPECT_EQ(ParticleManager::Show({0, 0, 0}, ParticleName::Success)->Name(), "Success(Clone)");
    GameObject* big = ParticleManager::BigSuccess();
    ASSERT_NE(big, nullptr);
    // The systems need a few frames to emit before their particles are counted.
    h.Frames(3);
    int particles = 0;
    for (ParticleSystem* ps : big->GetComponentsInChildren<ParticleSystem>())
        particles += ps->ParticleCount();
    EXPECT_GT(particles, 0) << "every system of the effect plays";
}

}  // namespace
