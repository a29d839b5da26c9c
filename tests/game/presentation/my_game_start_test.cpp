/*
 * Checks that a scene can set itself going with one message written in its data. Loading the JSON
 * fills in the message and resolves its references; the message goes out once frames run. A faulty
 * message is counted as load problems and does not stop the frame.
 */
#include "game/presentation/my_game_start.h"

#include <gtest/gtest.h>

#include "tests/support/harness.h"

using namespace stage;
using namespace stage::testing;

namespace wl {

// The scene's first component: counts its starts and keeps the argument.
class FirstStep : public Component {
    STAGE_COMPONENT(FirstStep, Component)
public:
    int plays = 0;
    Ref<Object> got;
    void Begin(Object* o) {
        ++plays;
        got = o;
    }
};
STAGE_REGISTER(FirstStep) {
    // The scene data names the method as text, so it is registered under that name.
    t.Method("Begin", &FirstStep::Begin);
}

}  // namespace wl

namespace {

TEST(MyGameStartTest, SendsItsMessageFromSceneDataOnceWhenTheSceneStarts) {
    Harness h;
    ASSERT_TRUE(h.LoadSceneJson(R"({"objects": [
        {"name": "Start", "components": [{"type": "MyGameStart", "myMessage": {
            "TargetGO": "Chapter", "MessageName": "Begin", "ComponentName": "FirstStep",
            "value": "Props/Ball"}}]},
        {"name": "Chapter", "components": [{"type": "FirstStep"}]},
        {"name": "Props", "children": [{"name": "Ball"}]}
      ]})"));
    // Zero problems means that the target and the path given as value were both found.
    EXPECT_EQ(h.GetEngine().Scenes().LastLoadProblems(), 0);
    auto* step = h.Find("Chapter")->GetComponent<wl::FirstStep>();
    auto* start = h.Find("Start")->GetComponent<wl::MyGameStart>();
    EXPECT_EQ(start->myMessage.TargetGO.Get(), h.Find("Chapter"));
    EXPECT_EQ(step->plays, 0) << "not before the first frame";
    // Three frames, so a message repeated on each frame would be counted 3 times.
    h.Frames(3);
    EXPECT_EQ(step->plays, 1);
    EXPECT_EQ(step->got.Get(), h.Find("Props/Ball"));
}

TEST(MyGameStartTest, WrittenMessageDefaultsToPlayAndReportsBadFields) {
    Harness h;
    ASSERT_TRUE(h.LoadSceneJson(R"({"objects": [
        {"name": "Start", "components": [{"type": "MyGameStart", "myMessage": {
            "TargetGO": "Nowhere", "MessgeName": "Begin"}}]}
      ]})"));
    // One problem is the target that does not exist, the other the misspelled "MessgeName", which
    // also leaves the method name at its default.
    EXPECT_EQ(h.GetEngine().Scenes().LastLoadProblems(), 2);
    auto* start = h.Find("Start")->GetComponent<wl::MyGameStart>();
    EXPECT_EQ(start->myMessage.MessageName, "Play");
    h.Frames(1);  // a start without a target sends nothing and goes on
    EXPECT_FALSE(start->myMessage.TargetGO);
}

}  // namespace
