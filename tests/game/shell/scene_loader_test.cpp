// The loader's less travelled paths: failed loads, a loader without fades, no loading
// scene, fades switched off, the zero-minimum shortcut, two loaders, paused game time.
#include <gtest/gtest.h>

#include "game/shell/my_scene_loader.h"
#include "stage/core/scene.h"
#include "stage/core/time.h"
#include "tests/support/harness.h"

using namespace stage;
using namespace wl;

namespace {

// A scene with a loader of its own: `fields` are extra MySceneLoader fields, `children`
// extra objects under the loader's canvas (the fade image unless `withFadeImage` is false).
std::string LoaderScene(const std::string& fields, bool withFadeImage = true,
                        const std::string& extra = "") {
    // The piece carries its own trailing comma, so leaving it out keeps the JSON valid. Only the
    // loader's reference goes; the FadeImage object itself stays in the scene. `extra` is appended
    // after that object and therefore has to begin with a comma.
    std::string fade = withFadeImage ? R"("FadeImage": "Loader/FadeImage", )" : "";
    return R"({"objects": [{"name": "Loader", "rect": {"size": [1920, 1080]},
        "components": [{"type": "Canvas"}, {"type": "MySceneLoader", )" +
           fade + R"("FadeSeconds": 0.5)" + (fields.empty() ? "" : ", " + fields) + R"(}],
        "children": [{"name": "FadeImage", "rect": {"stretch": true},
                      "components": [{"type": "Image"}]})" +
           extra + "]}]}";
}

class SceneLoaderTest : public ::testing::Test {
protected:
    std::string Active() { return h.GetEngine().Scenes().ActiveScene()->Name(); }
    // Steps frame by frame until `done` holds, noting every scene that was active.
    bool RunUntil(const std::function<bool()>& done, float seconds = 10) {
        // `done` is asked before each frame and once more on return, so it runs twice after the
        // last frame. A condition that counts or records has to bear that.
        for (int i = 0; i < int(seconds * 60) && !done(); ++i) {
            h.Frames(1);
            // A scene is added only when it differs from the last one noted: frames in Start,
            // Start, Loading give Start, Loading. The list goes on growing over several calls
            // within a test.
            if (seen.empty() || seen.back() != Active()) seen.push_back(Active());
        }
        return done();
    }
    // The flag alone is not enough, because a fade can run without a load, as the opening reveal
    // does.
    bool Idle(MySceneLoader* l) { return !l->Loading && !l->FadingIn && !l->FadingOut; }
    // Loads `json` as the scene "Test" and returns its loader, already started.
    MySceneLoader* LoadLoaderScene(const std::string& json) {
        // EXPECT is used here because ASSERT needs a function that returns nothing. A missing
        // loader is reported, but null is still returned.
        EXPECT_TRUE(h.LoadSceneJson(json));
        h.Frames(1);
        MySceneLoader* l = MySceneLoader::Instance();
        EXPECT_NE(l, nullptr);
        return l;
    }

    stage::testing::Harness h;
    std::vector<std::string> seen;
};

// The failure shows only after the loading scene has replaced the start scene, so the loader has
// to load the start scene again and not merely stay.
TEST_F(SceneLoaderTest, AMissingSceneLeadsBackToWhereTheLoadStarted) {
    ASSERT_TRUE(h.LoadScene("Start"));
    h.Frames(1);
    MySceneLoader* loader = MySceneLoader::Instance();
    MySceneLoader::LoadScene("NoSuchScene");
    ASSERT_TRUE(RunUntil([&] { return Idle(loader); })) << "the load ends, the fades end";
    EXPECT_EQ(seen, (std::vector<std::string>{"Start", "Loading", "Start"}));
    EXPECT_TRUE(
        Log::Contains("MySceneLoader: scene 'NoSuchScene' could not be loaded; back to "
                      "'Start'"));
    EXPECT_FALSE(loader->FadeImage->GetGameObject()->ActiveSelf()) << "revealed";

    // The loader takes the next request.
    MySceneLoader::LoadScene("Level1");
    // A failed load must not leave the loader busy, or this request would be ignored.
    ASSERT_TRUE(RunUntil([&] { return Active() == "Level1"; }));
}

TEST_F(SceneLoaderTest, AMissingSceneLoadedFromASceneWithoutFileLeadsToTheMap) {
    MySceneLoader* loader = LoadLoaderScene(LoaderScene(""));
    // Asks by build index, the other way to name a scene. The scene "Test" was made from text and
    // has no file to go back to, so the map takes its place.
    MySceneLoader::LoadScene(99);  // no such build index
    ASSERT_TRUE(RunUntil([&] { return Idle(loader); }));
    EXPECT_EQ(Active(), "Map");
    EXPECT_TRUE(Log::Contains("could not be loaded; back to 'Map'"));
}

TEST_F(SceneLoaderTest, AMissingSceneWithoutLoadingSceneKeepsTheCurrentScene) {
    MySceneLoader* loader = LoadLoaderScene(
        LoaderScene(R"("UseSceneForLoadingScreen": false, "LoadingScreen": "Loader/Screen")", true,
                    R"(, {"name": "Screen", "rect": {"stretch": true}})"));
    GameObject* screen = h.Find("Loader/Screen");
    MySceneLoader::LoadScene("NoSuchScene");
    ASSERT_TRUE(RunUntil([&] { return Idle(loader); }));
    // Without a loading scene the current one is never left, so a failure needs no way back: the
    // screen object is hidden and "Test" goes on.
    EXPECT_EQ(seen, (std::vector<std::string>{"Test"}));
    EXPECT_FALSE(screen->ActiveSelf());
    EXPECT_TRUE(Log::Contains("could not be loaded; staying in 'Test'"));
}

TEST_F(SceneLoaderTest, ALoaderWithoutFadeImageLoadsWithoutFades) {
    MySceneLoader* loader = LoadLoaderScene(LoaderScene("", false));
    EXPECT_TRUE(Log::Contains("Fade Image is required!"));
    MySceneLoader::LoadScene("Level1");
    // Read right after the request, so the limit below covers the whole way to the new scene. The
    // 0.2 s of slack is less than a single fade of 0.5 s.
    float asked = Time::UnscaledNow();
    ASSERT_TRUE(RunUntil([&] { return Active() == "Level1"; }, 5));
    // Only the minimum time of the loading scene: no fade waits.
    EXPECT_LT(Time::UnscaledNow() - asked, loader->MinimumLoadingScreenSeconds + 0.2f);
    h.Frames(2);
    EXPECT_TRUE(Idle(loader));
    MySceneLoader::LoadScene("Level2");
    ASSERT_TRUE(RunUntil([&] { return Active() == "Level2"; }, 5)) << "later loads go on";
}

TEST_F(SceneLoaderTest, WithoutLoadingSceneTheLoadingScreenObjectCoversTheLoad) {
    MySceneLoader* loader = LoadLoaderScene(
        LoaderScene(R"("UseSceneForLoadingScreen": false, "LoadingScreen": "Loader/Screen")", true,
                    R"(, {"name": "Screen", "rect": {"stretch": true}})"));
    // The pointer is still used after Level1 has replaced the scene. That works because the screen
    // is a child of the loader, which is kept across loads.
    GameObject* screen = h.Find("Loader/Screen");
    EXPECT_FALSE(screen->ActiveSelf()) << "switched off on start";
    MySceneLoader::LoadScene("Level1");
    bool shownWhileLoading = false;
    ASSERT_TRUE(RunUntil([&] {
        // Latches once a single frame has both the screen showing and a load under way; later
        // frames cannot clear it again.
        shownWhileLoading |= screen->ActiveSelf() && loader->SceneLoadingOperation != nullptr;
        return Active() == "Level1";
    }));
    EXPECT_EQ(seen, (std::vector<std::string>{"Test", "Level1"})) << "no loading scene";
    EXPECT_TRUE(shownWhileLoading);
    ASSERT_TRUE(RunUntil([&] { return Idle(loader); }));
    EXPECT_FALSE(screen->ActiveSelf());
}

TEST_F(SceneLoaderTest, WithFadesOffTheLoadingSceneShowsAndLeavesAtOnce) {
    MySceneLoader* loader = LoadLoaderScene(
        LoaderScene(R"("FadeInLoadingScreen": false, "FadeOutLoadingScreen": false)"));
    // The loader opens with a reveal of its own, which takes 0.5 s here. It has to be over before
    // the colours of the load are sampled.
    h.Seconds(1);  // the opening reveal
    MySceneLoader::LoadScene("Level1");
    float loadingShown = -1, levelShown = -1;
    Color onLoading, atLevel;
    int loadingFrames = 0;
    ASSERT_TRUE(RunUntil([&] {
        // Sampled on the second frame in the loading scene, so the loader has had a frame there to
        // clear the cover.
        if (Active() == "Loading" && ++loadingFrames == 2) onLoading = loader->FadeImage->color;
        // The negative start value marks a time not yet taken, so only the first frame in the
        // loading scene sets it.
        if (loadingShown < 0 && Active() == "Loading") loadingShown = Time::UnscaledNow();
        if (Active() == "Level1") {
            levelShown = Time::UnscaledNow();
            atLevel = loader->FadeImage->color;
        }
        return levelShown >= 0;
    }));
    EXPECT_FLOAT_EQ(onLoading.a, 0) << "the loading scene is shown without a fade";
    EXPECT_EQ(atLevel, loader->FadeColor) << "covered at once before the new scene";
    // The slack of 0.1 s is shorter than the 0.5 s fade, so a cover fade that still ran would
    // break the limit.
    EXPECT_LT(levelShown - loadingShown, loader->MinimumLoadingScreenSeconds + 0.1f);
    ASSERT_TRUE(RunUntil([&] { return Idle(loader); }, 2)) << "the new scene is revealed";
}

TEST_F(SceneLoaderTest, ZeroMinimumEndsTheRevealOnceThePreviousLoadIsReady) {
    MySceneLoader* loader = LoadLoaderScene(LoaderScene(R"("MinimumLoadingScreenSeconds": 0)"));
    MySceneLoader::LoadScene("Level1");
    ASSERT_TRUE(RunUntil([&] { return Active() == "Level1" && Idle(loader); }));
    // The finished operation is kept for comparison: the second load has begun as soon as the
    // loader holds a different one.
    auto first = loader->SceneLoadingOperation;
    MySceneLoader::LoadScene("Level2");
    long long loadingFrame = -1;
    ASSERT_TRUE(RunUntil([&] {
        // Notes the first frame in the loading scene. Two frames are allowed from there, where a
        // full reveal of 0.5 s would take about 30 at 60 a second.
        if (loadingFrame < 0 && Active() == "Loading") loadingFrame = Time::FrameCount();
        return loader->SceneLoadingOperation != first;
    }));
    // The previous load is done, so its reveal of the loading scene is cut short.
    EXPECT_LE(Time::FrameCount() - loadingFrame, 2);
    EXPECT_TRUE(loader->FadingIn) << "the reveal was still running";
    ASSERT_TRUE(RunUntil([&] { return Active() == "Level2"; }));
}

TEST_F(SceneLoaderTest, TheNewestLoaderWinsAndLoads) {
    ASSERT_TRUE(h.LoadScene("Start"));
    h.Frames(1);
    // A Ref turns false once its object is destroyed, which a plain pointer could not show.
    Ref<MySceneLoader> older = MySceneLoader::Instance();
    ASSERT_TRUE(older);
    MySceneLoader* newer = LoadLoaderScene(LoaderScene(R"("FadeSeconds": 0.25)"));
    EXPECT_FALSE(older) << "the older loader's object is gone";
    EXPECT_EQ(MySceneLoader::SceneLoaderInstance.Get(), newer);
    MySceneLoader::LoadScene("Level1");
    ASSERT_TRUE(RunUntil([&] { return Active() == "Level1" && Idle(newer); }));
    // The loader is compared again after the change of scene, because the loader of a scene has to
    // survive the scene it came with.
    EXPECT_EQ(MySceneLoader::Instance(), newer) << "kept across the load";
}

TEST_F(SceneLoaderTest, LoadsRunWhileGameTimeIsPaused) {
    ASSERT_TRUE(h.LoadScene("Start"));
    h.Frames(1);
    MySceneLoader* loader = MySceneLoader::Instance();
    // Game time stands still from here on, so the fades and the minimum time can only end if they
    // run on unscaled time.
    Time::SetTimeScale(0);
    float gameTime = Time::Now();
    MySceneLoader::LoadScene("Level1");
    // The result is kept and checked later, so the time scale is set back to 1 before a failed
    // ASSERT could leave the test.
    bool arrived = RunUntil([&] { return Active() == "Level1" && Idle(loader); }, 6);
    // Measured before the time scale is restored, so the difference covers only the paused
    // stretch.
    float gameTimePassed = Time::Now() - gameTime;
    Time::SetTimeScale(1);
    ASSERT_TRUE(arrived);
    EXPECT_FLOAT_EQ(gameTimePassed, 0);
}

}  // namespace
