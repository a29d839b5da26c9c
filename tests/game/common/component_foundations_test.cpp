/*
 * Checks the shared gameplay helpers inside a running engine: delayed calls, sounds looked up by
 * number, kept objects, singletons, timed destruction and the advert event. The fixture gives each
 * test a new harness, and a test moves time on by asking it for frames or seconds. Loading an
 * empty scene from text stands for a scene change and shows what outlives it. Ref handles show
 * whether an object is gone, since a raw pointer could no longer be used to ask.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "game/common/data_int.h"
#include "game/common/destroy_by_time.h"
#include "game/common/keep_across_scenes.h"
#include "game/common/my_ad_event.h"
#include "game/common/my_delay_invoke.h"
#include "game/common/my_play_sound.h"
#include "game/common/singleton.h"
#include "stage/audio/audio_module.h"
#include "stage/core/dispatch.h"
#include "tests/support/harness.h"

using namespace stage;
using namespace wl;

namespace {

class Lonely : public Singleton<Lonely> {
    STAGE_COMPONENT(Lonely, Singleton<Lonely>)
};
// Registering the type, even without fields, lets the scene text further down name it as a
// component.
STAGE_REGISTER(Lonely) {}

class FoundationsTest : public ::testing::Test {
protected:
    stage::testing::Harness h;
};

TEST_F(FoundationsTest, FailingDelayedCallIsLoggedOnceAndTheOthersStillRun) {
    std::vector<int> ran;
    MyDelayInvoke::Run(0.1f, [&] { ran.push_back(1); });
    MyDelayInvoke::Run(0.1f, [] { throw std::runtime_error("boom"); });
    // This overload takes the call first. It falls due after the throwing one, so it also shows
    // that later frames go on running calls.
    MyDelayInvoke::Run([&] { ran.push_back(3); }, 0.2f);
    h.Seconds(0.5f);
    EXPECT_EQ(ran, (std::vector<int>{1, 3}));
    EXPECT_EQ(Log::Count("MyDelayInvoke:boom"), 1);
}

TEST_F(FoundationsTest, DelayedCallsByTagSkipFrameAndKillAll) {
    int a = 0, b = 0, skipped = 0;
    MyDelayInvoke::Run(0.1f, "a", [&] { ++a; });
    MyDelayInvoke::Run(0.1f, "b", [&] { ++b; });
    MyDelayInvoke::Kill({"a"});
    MyDelayInvoke::SkipFrame([&] { ++skipped; });
    EXPECT_EQ(skipped, 0);
    h.Frames(1);
    EXPECT_EQ(skipped, 1);
    h.Seconds(0.2f);
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 1);
    // A call without a tag is dropped by KillAll too, so a is still 0 at the end.
    MyDelayInvoke::Run(0.1f, [&] { ++a; });
    MyDelayInvoke::KillAll();
    h.Seconds(0.2f);
    EXPECT_EQ(a, 0);
}

TEST_F(FoundationsTest, InitWithoutKeepingCancelsCallsAtSceneChanges) {
    // Calls of a kept object survive scene changes only while the host is kept.
    GameObject* kept = GameObject::Create("Kept");
    DontDestroyOnLoad(kept);
    int ran = 0;
    MyDelayInvoke::Init(false);
    Dispatch("test", kept, [&] { MyDelayInvoke::Run(0.5f, [&] { ++ran; }); });
    h.LoadSceneJson(R"({"objects": []})");
    h.Seconds(1);
    EXPECT_EQ(ran, 0);
    // The counter is still 0 from the first half, so ending at 1 means just the second call ran.
    MyDelayInvoke::Init(true);
    Dispatch("test", kept, [&] { MyDelayInvoke::Run(0.5f, [&] { ++ran; }); });
    h.LoadSceneJson(R"({"objects": []})");
    h.Seconds(1);
    EXPECT_EQ(ran, 1);
}

TEST_F(FoundationsTest, PlayDefMapsTheTableAndNumbersOutsideItPlayNothing) {
    MyPlaySound::PlayDef(SoundName::Cheer, 0);
    MyPlaySound::PlayDef(static_cast<SoundName>(7), 0);
    MyPlaySound::SmallSuccess();
    h.Frames(1);
    auto* audio = AudioModule::Find();
    ASSERT_NE(audio, nullptr);
    EXPECT_EQ(audio->Sounds().PlayedGroups(), (std::vector<std::string>{"hecai", "小成功"}));
    EXPECT_EQ(MyPlaySound::GroupOf(static_cast<SoundName>(7)), "");
}

TEST_F(FoundationsTest, SecondKeptObjectWithTheSameNameIsDestroyed) {
    GameObject* first = GameObject::Create("Keeper");
    first->AddComponent<DontDestoryGO>();
    GameObject* second = GameObject::Create("Keeper");
    second->AddComponent<DontDestoryGO>();
    // The handles are taken before the frame that destroys the second object, whose raw pointer
    // must not be used afterwards.
    Ref<GameObject> r1(first), r2(second);
    h.Frames(1);
    EXPECT_TRUE(r1);
    EXPECT_FALSE(r2);
    EXPECT_TRUE(Log::Contains("重复的DontDestoryGOKeeper"));
    h.LoadSceneJson(R"({"objects": []})");
    EXPECT_TRUE(r1) << "kept across the scene change";
}

TEST_F(FoundationsTest, SingletonCreatesItsObjectOnceAndFindsItLater) {
    Lonely* a = Lonely::Instance();
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->GetGameObject()->Name(), "(singleton) Lonely");
    EXPECT_EQ(Lonely::Instance(), a);
    h.LoadSceneJson(R"({"objects": [{"name": "Here", "components": [{"type": "Lonely"}]}]})");
    Lonely* b = Lonely::Instance();
    EXPECT_NE(b, a) << "a destroyed instance counts as none";
    EXPECT_EQ(b->GetGameObject()->Name(), "Here");
}

TEST_F(FoundationsTest, DestroyByTimeZeroGoesOnTheNextDeferredPass) {
    GameObject* o = GameObject::Create("Puff");
    o->AddComponent<DestroyByTime>()->time = 0;
    Ref<GameObject> r(o);
    h.Frames(1);  // starts and schedules
    EXPECT_TRUE(r);
    h.Frames(2);
    EXPECT_FALSE(r);
}

TEST_F(FoundationsTest, AdEventReusesOneRecordAndNeedsNoListener) {
    MyADEvent::ShowBanner();  // nobody listens: nothing happens
    std::vector<std::string> seen;
    // Keeps the address the listener was given, to compare it with the one static record that both
    // events reuse.
    MyADEvent* record = nullptr;
    auto id = h.GetEngine().Bus().Subscribe<MyADEvent>([&](MyADEvent& e) {
        seen.push_back(e.EventName);
        record = &e;
    });
    MyADEvent::HideBanner();
    MyADEvent::UpdateHeight();
    EXPECT_EQ(seen, (std::vector<std::string>{"HideBanner", "UpdateHeight"}));
    EXPECT_EQ(record, &MyADEvent::e);
    // The listener holds references to local variables, so it has to be removed before they go out
    // of scope.
    h.GetEngine().Bus().Unsubscribe<MyADEvent>(id);
}

}  // namespace
