// Art decoded ahead on worker threads is the art a load would decode, and a scene loaded
// asynchronously under an offscreen renderer activates with its art already decoded.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "stage/core/scene_manager.h"
#include "stage/render/assets.h"
#include "stage/render/renderer.h"
#include "stage/render/svg_raster.h"
#include "tests/support/harness.h"

namespace stage {
namespace {

TEST(Prefetch, DecodedAheadEqualsDecodedOnLoad) {
    const std::vector<std::string> paths = {"common/star", "map/map_vertical", "common/button"};
    Assets::ClearCache();
    std::vector<std::vector<uint8_t>> direct;
    for (const auto& p : paths) direct.push_back(Assets::LoadTexture(p)->Bytes());
    Assets::ClearCache();

    auto data = nlohmann::json::parse(R"({"objects": [{"name": "A", "sprite": "common/star",
        "list": ["map/map_vertical", "no/such/art", "text with / slash"]},
        {"texture": "/common/button.png"}]})");
    auto ready = Assets::PrefetchArtOf(data, true);
    EXPECT_TRUE(ready());
    for (size_t i = 0; i < paths.size(); ++i) {
        auto t = Assets::LoadTexture(paths[i]);
        EXPECT_EQ(t->Name(), paths[i]);
        EXPECT_TRUE(t->Bytes() == direct[i]) << paths[i];
        EXPECT_EQ(Assets::LoadTexture(paths[i]), t) << "cached once";
    }
    EXPECT_TRUE(Assets::PrefetchArtOf(data)()) << "nothing left to decode";
}

TEST(Prefetch, AsyncLoadActivatesAfterItsArtIsDecoded) {
    Assets::ClearCache();
    testing::Harness h;
    h.AddOffscreenRenderer(320, 180);
    auto op = h.GetEngine().Scenes().LoadSceneAsync("Map");
    int frames = 0;
    while (op->Progress() < 0.9f && frames < 10) {
        h.Frames(1);
        ++frames;
    }
    EXPECT_EQ(frames, 3) << "read, parse and decode: the same frames on every run";
    h.Frames(1);
    EXPECT_TRUE(op->IsDone());
    EXPECT_EQ(h.GetEngine().Scenes().ActiveScene()->Name(), "Map");
}

// Under an offscreen renderer that draws its frames the decode threads also prepare the art
// for drawing; the frame drawn from those copies is the frame drawn from art prepared at its
// first draw.
TEST(Prefetch, ArtPreparedAheadDrawsTheFrameOfArtPreparedAtFirstDraw) {
    auto frameOfMap = [](bool ahead) {
        Assets::ClearCache();
        testing::Harness h;
        h.AddOffscreenRenderer(1280, 720);
        Renderer::Get()->SetDrawEveryFrame(true);
        if (!ahead) h.GetEngine().Scenes().onScenePrepare = nullptr;
        EXPECT_TRUE(h.LoadScene("Map"));
        auto map = Assets::LoadTexture("map/map_vertical");
        auto copy = map->TakeDrawCopy();
        EXPECT_EQ(copy != nullptr, ahead) << "a draw copy rides on the decoded texture";
        map->SetDrawCopy(copy);
        h.Seconds(0.5f);
        RasterImage out;
        if (auto frame = Renderer::Get()->CaptureFrame()) out = frame->ToImage();
        EXPECT_EQ(map->TakeDrawCopy(), nullptr) << "taken by the first draw";
        return out;
    };
    RasterImage ahead = frameOfMap(true), atDraw = frameOfMap(false);
    ASSERT_FALSE(ahead.Empty());
    EXPECT_TRUE(ahead.rgba == atDraw.rgba);
}

// Later frames too: while the map zooms in (drawn at other sizes than the size class, from
// its full size restored) and after, art prepared ahead draws every frame as art loaded at its
// first draw.
TEST(Prefetch, ArtPreparedAheadDrawsEveryLaterFrameAsArtLoadedAtFirstDraw) {
    auto framesOfMap = [](bool ahead) {
        Assets::ClearCache();
        testing::Harness h;
        h.AddOffscreenRenderer(640, 360);
        Renderer::Get()->SetDrawEveryFrame(true);
        if (!ahead) h.GetEngine().Scenes().onScenePrepare = nullptr;
        EXPECT_TRUE(h.LoadScene("Map"));
        std::vector<std::vector<uint8_t>> frames;
        for (int i = 0; i < 12; ++i) {
            h.Seconds(0.15f);
            auto frame = Renderer::Get()->CaptureFrame();
            frames.push_back(frame ? frame->ToImage().rgba : std::vector<uint8_t>{});
        }
        return frames;
    };
    const auto ahead = framesOfMap(true), atDraw = framesOfMap(false);
    ASSERT_EQ(ahead.size(), atDraw.size());
    for (size_t i = 0; i < ahead.size(); ++i) {
        ASSERT_FALSE(ahead[i].empty());
        EXPECT_TRUE(ahead[i] == atDraw[i]) << "frame " << i;
    }
    EXPECT_FALSE(ahead.front() == ahead.back()) << "the frames change as the map zooms";
}

TEST(Prefetch, ApplyDropsADrawCopyMadeFromOlderPixels) {
    auto t = Texture::Create(4, 4, Color(1, 0, 0, 1));
    t->SetDrawCopy(std::make_shared<TextureDrawCopy>());
    t->SetPixel(0, 0, Color(0, 1, 0, 1));
    t->Apply();
    EXPECT_EQ(t->TakeDrawCopy(), nullptr);
}

}  // namespace
}  // namespace stage
