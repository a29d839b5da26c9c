// The pouring tools played by the named message "Play": the liquid's stream and inside
// pictures over time, the powder's particles, and the pieces that fly out and go.
#include "game/interaction/pouring_tools.h"

#include <gtest/gtest.h>

#include <string>

#include "game/interaction/item_fly_in_out.h"
#include "game/presentation/my_message.h"
#include "stage/core/log.h"
#include "stage/ui/canvas_group.h"
#include "tests/game/interaction/probe_counts.h"
#include "tests/support/harness.h"

using namespace stage;
using namespace wl;

namespace {

// Three tools in one scene, Bottle, Bag and Jar, report to one Receiver. "Play" received there is
// a tool's startMsg and "Done" its finMsg; neither is the Play that starts the tool. Bag has no
// startMsg and Jar no finMsg.
class PouringToolsTest : public ::testing::Test {
protected:
    void SetUp() override {
        stage::testing::MessageProbe::StaticType();  // registered before scene data names it
        ASSERT_TRUE(h.LoadSceneJson(R"({"objects": [
          {"name": "Canvas", "rect": {"size": [1920, 1080]}, "components": [{"type": "Canvas"}],
           "children": [
             {"name": "Bottle", "rect": {"pos": [-500, 200], "size": [200, 300]},
              "components": [{"type": "DaoYeTi", "waterInsideIdleImage": "Canvas/Bottle/Idle",
                 "waterInsidePouringImage": "Canvas/Bottle/Pouring",
                 "waterOutsideImage": "Canvas/Bottle/Stream", "waterAlphaChange": 0.75,
                 "pourTotalTime": 2,
                 "startMsg": {"TargetGO": "Receiver", "MessageName": "Play"},
                 "finMsg": {"TargetGO": "Receiver", "MessageName": "Done"}}],
              "children": [
                {"name": "Idle", "rect": {"size": [100, 100]}, "components": [{"type": "Image"}]},
                {"name": "Pouring", "rect": {"size": [100, 100]}, "components": [{"type": "Image"}]},
                {"name": "Stream", "rect": {"size": [20, 300]}, "components": [{"type": "Image"}]}]},
             {"name": "Bag", "rect": {"pos": [0, 200], "size": [200, 300]},
              "components": [{"type": "DaoLiZi", "InsideIdleImage": "Canvas/Bag/Idle",
                 "InsidePouringImage": "Canvas/Bag/Pouring", "OutsideParticle": "Canvas/Bag/Powder",
                 "AlphaChange": 0.5, "pourTotalTime": 3,
                 "finMsg": {"TargetGO": "Receiver", "MessageName": "Done"}}],
              "children": [
                {"name": "Idle", "rect": {"size": [100, 100]}, "components": [{"type": "Image"}]},
                {"name": "Pouring", "rect": {"size": [100, 100]}, "components": [{"type": "Image"}]},
                {"name": "Powder", "components": [{"type": "ParticleSystem", "playOnAwake": false}]}]},
             {"name": "Jar", "rect": {"pos": [500, 200], "size": [200, 300]},
              "components": [{"type": "DaoGuTi", "export": "Canvas/Jar/Mouth", "movePos": "Canvas/Bowl",
                 "prefsbParent": "Canvas/Jar/Pieces", "flyOffset": 0.1,
                 "startMsg": {"TargetGO": "Receiver", "MessageName": "Play"}}],
              "children": [
                {"name": "Mouth", "rect": {"pos": [0, 150], "size": [10, 10]}},
                {"name": "Pieces", "rect": {"size": [10, 10]}, "children": [
                  {"name": "Bean", "rect": {"size": [30, 30]}, "components": [{"type": "Image"}]},
                  {"name": "Nut", "rect": {"size": [30, 30]}, "components": [{"type": "Image"}]}]}]},
             {"name": "Bowl", "rect": {"pos": [500, -300], "size": [300, 100]}}]},
          {"name": "Receiver", "components": [{"type": "MessageProbe"}]}
        ]})"));
        h.Frames(2);
        receiver = h.Find("Receiver")->GetComponent<stage::testing::MessageProbe>();
    }
    // A picture without a CanvasGroup is fully visible, so it counts as 1.
    float Alpha(const std::string& path) {
        auto* group = h.Find(path)->GetComponent<CanvasGroup>();
        return group ? group->alpha : 1.0f;
    }
    Image* Stream() { return h.Find("Canvas/Bottle/Stream")->GetComponent<Image>(); }
    // Sends the tool its named message, the way a scene starts it. A failed assertion leaves this
    // helper, not the test that called it.
    void Play(const std::string& path) {
        ASSERT_TRUE(MyMessage(h.Find(path), "Play", "", nullptr).SendMessage());
    }

    stage::testing::Harness h;
    stage::testing::MessageProbe* receiver = nullptr;
};

TEST_F(PouringToolsTest, TheLiquidStreamsOutPoursAndEmptiesInItsTotalTime) {
    // The scene data gives the stream a plain Image. The tool has made it a vertically filled one
    // and emptied it before the first Play.
    EXPECT_EQ(Stream()->type, ImageType::Filled);
    EXPECT_EQ(Stream()->fillMethod, FillMethod::Vertical);
    EXPECT_EQ(Stream()->fillOrigin, 1);
    EXPECT_EQ(Stream()->fillAmount, 0);
    EXPECT_EQ(Alpha("Canvas/Bottle/Idle"), 1);
    EXPECT_EQ(Alpha("Canvas/Bottle/Pouring"), 0);

    Play("Canvas/Bottle");
    // The stream grows for 0.5 s, so half of that time gives half the fill.
    h.Seconds(0.25f);
    EXPECT_NEAR(Stream()->fillAmount, 0.5f, 0.05f) << "the stream grows";
    EXPECT_EQ(wl::testing::Received(receiver, "Play"), 0);
    // 0.55 s since Play: the growth is complete, the idle picture has given way to the pouring
    // one, and the fill origin is already turned round for the emptying.
    h.Seconds(0.3f);
    EXPECT_EQ(Stream()->fillAmount, 1);
    EXPECT_EQ(Alpha("Canvas/Bottle/Idle"), 0);
    EXPECT_EQ(wl::testing::Received(receiver, "Play"), 1) << "startMsg once the stream has grown";
    EXPECT_EQ(Stream()->fillOrigin, 0) << "empties from the other end";
    // Pouring for pourTotalTime - 1 = 1 s thins the inside liquid to 1 - 0.75.
    h.Seconds(1.0f);
    // 1.55 s since Play. The thinning ran from 0.5 to 1.5 s and is over, while the stream has just
    // begun its last half second: below 1, not yet gone, so no Done.
    EXPECT_NEAR(Alpha("Canvas/Bottle/Pouring"), 0.25f, 0.02f);
    EXPECT_EQ(wl::testing::Received(receiver, "Done"), 0);
    EXPECT_LT(Stream()->fillAmount, 1);
    // 2.05 s since Play. Growth 0.5, pouring 1 and emptying 0.5 add up to the pourTotalTime of 2.
    h.Seconds(0.5f);
    EXPECT_EQ(Stream()->fillAmount, 0);
    EXPECT_EQ(wl::testing::Received(receiver, "Done"), 1)
        << "finMsg when the stream is gone, at 2 s";
    EXPECT_EQ(wl::testing::Received(receiver, "Play"), 1);
}

TEST_F(PouringToolsTest, APourShorterThanASecondStillGrowsAndEmptiesTheStream) {
    // Changed after the scene has started, so the tool has to use the value it finds at Play. 0.2
    // - 1 is negative and leaves no time for pouring, but growth and emptying keep their 0.5 s
    // each: the start is reported by 0.55 s and the finish by 1.05 s, not at 0.2 s.
    h.Find("Canvas/Bottle")->GetComponent<DaoYeTi>()->pourTotalTime = 0.2f;
    Play("Canvas/Bottle");
    h.Seconds(0.55f);
    EXPECT_EQ(wl::testing::Received(receiver, "Play"), 1);
    EXPECT_EQ(wl::testing::Received(receiver, "Done"), 0);
    h.Seconds(0.5f);
    EXPECT_EQ(wl::testing::Received(receiver, "Done"), 1);
    EXPECT_EQ(Stream()->fillAmount, 0);
}

TEST_F(PouringToolsTest, ThePowderFallsAsParticlesWhileTheBagThinsOut) {
    auto* powder = h.Find("Canvas/Bag/Powder");
    // Inactive until Play, so nothing falls beforehand.
    EXPECT_FALSE(powder->ActiveSelf());
    Play("Canvas/Bag");
    h.Frames(1);
    EXPECT_TRUE(powder->ActiveSelf());
    EXPECT_TRUE(powder->GetComponent<ParticleSystem>()->IsPlaying());
    h.Seconds(0.6f);
    EXPECT_EQ(Alpha("Canvas/Bag/Idle"), 0);
    // 0.5 s after the swap the pouring picture fades to 1 - 0.5 over 3 - 1 = 2 s.
    h.Seconds(1.0f);
    // The wide limits show that the fade is under way, having left 1 but not yet reached 0.5.
    EXPECT_GT(Alpha("Canvas/Bag/Pouring"), 0.52f);
    EXPECT_LT(Alpha("Canvas/Bag/Pouring"), 0.95f);
    // About 2.7 s since Play, by which time the fade has ended and the picture rests at 0.5.
    h.Seconds(1.1f);
    EXPECT_NEAR(Alpha("Canvas/Bag/Pouring"), 0.5f, 0.01f);
    EXPECT_EQ(wl::testing::Received(receiver, "Done"), 0)
        << "the powder's finish is sent by Finish";
    // Unlike the liquid, the powder does not report by itself when its time is up; whoever uses it
    // has to call Finish.
    h.Find("Canvas/Bag")->GetComponent<DaoLiZi>()->Finish();
    EXPECT_EQ(wl::testing::Received(receiver, "Done"), 1);
}

TEST_F(PouringToolsTest, TenPiecesFlyToTheBowlOneAfterTheOtherAndGo) {
    // The templates' parent is hidden, so the originals are not seen. The flying pieces are copies
    // under the mouth, which is why they are active in the hierarchy.
    EXPECT_FALSE(h.Find("Canvas/Jar/Pieces")->ActiveSelf());
    GameObject* mouth = h.Find("Canvas/Jar/Mouth");
    const Vec3 bowl = h.Find("Canvas/Bowl")->GetTransform()->Position();
    Play("Canvas/Jar");
    // Sent within Play, before any frame, whereas the liquid waits until its stream has grown.
    EXPECT_EQ(wl::testing::Received(receiver, "Play"), 1);
    // The ten pieces exist from the start and leave one by one, so a child's index is its turn.
    ASSERT_EQ(mouth->ChildCount(), 10u);
    for (GameObject* piece : mouth->Children()) {
        EXPECT_TRUE(piece->Name() == "Bean" || piece->Name() == "Nut") << piece->Name();
        EXPECT_TRUE(piece->ActiveInHierarchy());
    }
    // The first piece lands at 0.5 s; the last has not started.
    h.Seconds(0.52f);
    const Vec3 first = mouth->Child(0)->GetTransform()->Position();
    // flyOffset is 0.1, so a piece may land up to that far from the bowl's centre on either axis;
    // the rest is rounding.
    EXPECT_LE(std::fabs(first.x - bowl.x), 0.1f + 1e-4f);
    EXPECT_LE(std::fabs(first.y - bowl.y), 0.1f + 1e-4f);
    // A flight takes 0.5 s and the last one ends at 1.4 s, so the tenth piece sets off at 0.9 s
    // and is still at the mouth.
    EXPECT_NEAR(mouth->Child(9)->GetTransform()->LocalPosition().y, 0, 1e-4f);
    // The last lands at 1.4 s and is gone after its 0.2 s fade.
    h.Seconds(1.2f);
    EXPECT_EQ(mouth->ChildCount(), 0u);
}

TEST_F(PouringToolsTest, PiecesWithoutTemplatesAreLoggedAndNothingFlies) {
    auto* jar = h.Find("Canvas/Jar")->GetComponent<DaoGuTi>();
    // The templates and the mouth are still there; a lost target alone stops the tool. One log
    // line covers the three things it needs, and it gives up before making a piece.
    jar->movePos = nullptr;
    jar->Play();
    EXPECT_TRUE(Log::Contains("DaoGuTi: Canvas/Jar needs piece templates, export and movePos"));
    EXPECT_EQ(h.Find("Canvas/Jar/Mouth")->ChildCount(), 0u);
}

}  // namespace

// A liquid or a powder held by a fly-in tool keeps the tool in use for its whole pour.
TEST(PouringToolsInAFlyInTool, TheToolPlaysForThePourTotalTime) {
    // A new harness for each turn, so the second tool does not meet the scene of the first.
    for (const char* pourer : {"DaoYeTi", "DaoLiZi"}) {
        SCOPED_TRACE(pourer);
        stage::testing::Harness h;
        // The tool names no slot or item, so it has to find the pourer among its children. Its own
        // PlayingTime of 5 differs from the pour's 2.5 to show which of the two wins.
        ASSERT_TRUE(h.LoadSceneJson(std::string(R"({"objects": [
          {"name": "Canvas", "rect": {"size": [1920, 1080]}, "components": [{"type": "Canvas"}],
           "children": [
             {"name": "Tool", "components": [{"type": "ItemFlyInOut", "PlayingTime": 5}],
              "children": [
                {"name": "Slot", "rect": {"size": [100, 100]}, "children": [
                  {"name": "Item", "rect": {"size": [100, 100]},
                   "components": [{"type": ")") +
                                    pourer + R"(", "pourTotalTime": 2.5}]}]}]}]}
        ]})"));
        // The tool takes over the time while starting up, without having been played.
        h.Frames(2);
        EXPECT_FLOAT_EQ(h.Find("Canvas/Tool")->GetComponent<ItemFlyInOut>()->PlayingTime, 2.5f);
    }
}
