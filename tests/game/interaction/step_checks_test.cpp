// The content validator reports steps whose targets, triggers or message receivers are not
// there, and passes a sound sequence.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "stage/core/content_validator.h"
#include "tests/game/interaction/sequence_fixture.h"

using namespace stage;

namespace {

class StepChecksTest : public ::testing::Test {
protected:
    // Validates a content folder holding one scene with `objects` under a canvas.
    ValidationReport Validate(const std::string& children) {
        namespace fs = std::filesystem;
        dir = fs::temp_directory_path() / ("wl_step_checks_" + std::to_string(::getpid()));
        fs::create_directories(dir / "scenes");
        std::ofstream(dir / "scenes" / "Check.scene.json") << R"({"objects": [
          {"name": "Canvas", "rect": {"size": [1920, 1080]}, "components": [{"type": "Canvas"}],
           "children": [{"name": "Ctrl", "rect": {"size": [10, 10]}, "components": [{"type": "Receiver"}]},
                        {"name": "Plain", "rect": {"size": [10, 10]}},
                        )" + children + R"(]}]})";
        return ValidateContent(dir.string());
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    static bool Mentions(const ValidationReport& r, const std::string& what) {
        for (const auto& m : r.messages)
            if (m.find(what) != std::string::npos) return true;
        return false;
    }
    stage::testing::Harness h;
    std::filesystem::path dir;
};

TEST_F(StepChecksTest, AWellFormedSequencePasses) {
    auto r = Validate(R"({"name": "Game", "rect": {"size": [100, 100]},
        "components": [{"type": "UIInteractiveManager"}],
        "children": [
          {"name": "Tap", "components": [{"type": "ClickOneTime", "clickEvent": {"TargetGO": "Canvas/Ctrl", "MessageName": "Ping"}}]},
          {"name": "Drag", "components": [{"type": "FollowMouse", "targetPosGO": "Canvas/Ctrl"}]},
          {"name": "Tell", "components": [{"type": "SendMessageOneTime",
                                           "myMessage": {"TargetGO": "Canvas/Ctrl", "MessageName": "Pong", "ComponentName": "Receiver"}}]}]})");
    EXPECT_EQ(r.problems, 0) << (r.messages.empty() ? "" : r.messages[0]);
}

TEST_F(StepChecksTest, MissingTargetsTriggersAndReceiversAreReported) {
    auto r = Validate(R"({"name": "Game", "rect": {"size": [100, 100]},
        "components": [{"type": "UIInteractiveManager"}],
        "children": [
          {"name": "Tap", "components": [{"type": "ClickOneTime", "clickEvent": {"TargetGO": "Canvas/Ctrl", "MessageName": "Nope"}}]},
          {"name": "Drag", "components": [{"type": "FollowMouse"}]},
          {"name": "Rub", "components": [{"type": "FollowMouse", "isTriggerCheck": true, "targetTriggers": ["Canvas/Plain"]}]},
          {"name": "Tell", "components": [{"type": "SendMessageOneTime", "myMessage": {"TargetGO": "Canvas/Ctrl", "MessageName": "Pong", "ComponentName": "Image"}}]},
          {"name": "Event", "components": [{"type": "SendEventOneTime"}]},
          {"name": "Relay", "components": [{"type": "ItemRelay", "startItem": "Canvas/Plain"}]},
          {"name": "Walk", "components": [{"type": "PathMove"}]}]},
      {"name": "Stray", "components": [{"type": "DelayOneTime"}]})");
    EXPECT_TRUE(Mentions(r, "Canvas/Game/Tap")) << "problems name the object";
    EXPECT_TRUE(Mentions(r, "method 'Nope'"));
    EXPECT_TRUE(Mentions(r, "it never arrives"));
    EXPECT_TRUE(Mentions(r, "(Plain) has no TriggerActivation"));
    EXPECT_TRUE(Mentions(r, "Ctrl has no Image"));
    EXPECT_TRUE(Mentions(r, "triggerGO is null"));
    EXPECT_TRUE(Mentions(r, "startItem don't have UIInteractiveManager"));
    EXPECT_TRUE(Mentions(r, "has no PathAnimation"));
    EXPECT_TRUE(Mentions(r, "not on or under a UIInteractiveManager"));
    EXPECT_EQ(r.problems, 8) << "one for each faulty step";
}

// Drop targets that no drag can reach: no collider, and nothing listing them adds one.
TEST_F(StepChecksTest, DropTargetsWithoutAColliderThatNoneWillGetAreReported) {
    auto r = Validate(R"({"name": "Bare", "rect": {"size": [100, 100]}, "components": [{"type": "TriggerActivation"}]},
        {"name": "Listed", "rect": {"size": [100, 100]}, "components": [{"type": "TriggerActivation"}]},
        {"name": "Boxed", "rect": {"size": [100, 100]}, "components": [{"type": "BoxCollider2D"}, {"type": "TriggerActivation"}]},
        {"name": "Dabbed", "rect": {"size": [100, 100]}, "components": [{"type": "TriggerActivation"}]},
        {"name": "Game", "rect": {"size": [100, 100]},
         "components": [{"type": "UIInteractiveManager"}],
         "children": [
           {"name": "Rub", "components": [{"type": "FollowMouse", "isTriggerCheck": true, "targetTriggers": ["Canvas/Listed"]}]},
           {"name": "Any", "components": [{"type": "FollowMouse", "isTriggerCheck": true}]},
           {"name": "Dab", "components": [{"type": "ItemTrigger", "myTriggerCheck": {"targetTriggers": ["Canvas/Dabbed"]}}]}]})");
    EXPECT_EQ(r.problems, 1);
    EXPECT_TRUE(Mentions(r, "Canvas/Bare")) << (r.messages.empty() ? "" : r.messages[0]);
    EXPECT_TRUE(Mentions(r, "without a collider"));
}

}  // namespace
