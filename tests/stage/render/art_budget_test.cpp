// Art held in memory for drawing stays within bounds: decodes ahead that no draw took go with
// their scene, art drawn before is prepared again for the scene that names it, and copies let
// go within a scene draw the same pixels when they are made again.
#include <gtest/gtest.h>

#include <atomic>

#include "stage/render/assets.h"
#include "stage/render/render_backend.h"
#include "stage/render/svg_raster.h"
#include "stage/render/texture.h"

namespace stage {
namespace {

// A preparation that writes the pixels (as a back end would) and counts its calls.
Assets::DrawPreparation CountingPreparation(std::atomic<int>& calls) {
    return [&calls](int w, int h, const PixelWriter& write) -> std::shared_ptr<TextureDrawCopy> {
        ++calls;
        std::vector<uint8_t> px(size_t(w) * size_t(h) * 4);
        if (!write(px.data(), {})) return nullptr;
        return std::make_shared<TextureDrawCopy>();
    };
}

TEST(ArtBudget, DecodeAheadNoDrawTookGoesWithItsSceneUnlessTheNextSceneNamesIt) {
    Assets::ClearCache();
    const std::vector<uint8_t> star = Assets::LoadTexture("common/star")->Bytes();
    Assets::ClearCache();
    std::atomic<int> calls{0};
    EXPECT_TRUE(Assets::Prefetch({"common/star", "common/button"}, true,
                                 CountingPreparation(calls))());
    EXPECT_EQ(calls, 2);
    auto starTexture = Assets::LoadTexture("common/star");
    auto button = Assets::LoadTexture("common/button");
    // The next scene names the button alone; the scene that named the star goes.
    EXPECT_TRUE(Assets::Prefetch({"common/button"}, true, CountingPreparation(calls))());
    EXPECT_EQ(calls, 2) << "its decode ahead is there already";
    Assets::DropUnusedDecodes();
    EXPECT_EQ(starTexture->TakeDrawCopy(), nullptr);
    EXPECT_NE(button->TakeDrawCopy(), nullptr);
    EXPECT_TRUE(starTexture->Bytes() == star) << "decoded from its file instead";
}

TEST(ArtBudget, ArtDrawnBeforeIsPreparedAgainOnlyWhenTheBackEndLetItGo) {
    Assets::ClearCache();
    std::atomic<int> calls{0};
    const auto prepare = CountingPreparation(calls);
    EXPECT_TRUE(Assets::Prefetch({"common/star"}, true, prepare)());
    auto star = Assets::LoadTexture("common/star");
    ASSERT_NE(star->TakeDrawCopy(), nullptr);  // the first draw took it

    struct Case {
        const char* what;
        Assets::DecodeAgain again;
        bool prepared;
    };
    const Case cases[] = {
        {"no judge of what the back end holds", {}, false},
        {"the back end holds it", [](const Texture&) { return false; }, false},
        {"the back end let it go", [](const Texture&) { return true; }, true},
    };
    for (const Case& c : cases) {
        const int before = calls;
        EXPECT_TRUE(Assets::Prefetch({"common/star"}, true, prepare, c.again)()) << c.what;
        EXPECT_EQ(calls - before, c.prepared ? 1 : 0) << c.what;
        EXPECT_EQ(star->TakeDrawCopy() != nullptr, c.prepared) << c.what;
    }
    EXPECT_EQ(Assets::LoadTexture("common/star"), star) << "the same texture throughout";
}

// Frames of the offscreen back end drawing one big texture over the whole output.
struct Frames {
    std::unique_ptr<RenderBackend> backend = CreateOffscreenBackend(64, 64);
    std::vector<uint8_t> Draw(const std::shared_ptr<Texture>& texture) {
        const RenderVertex v[4] = {{0, 0, 255, 255, 255, 255, 0, 0},
                                   {64, 0, 255, 255, 255, 255, 1, 0},
                                   {64, 64, 255, 255, 255, 255, 1, 1},
                                   {0, 64, 255, 255, 255, 255, 0, 1}};
        const int indices[6] = {0, 1, 2, 0, 2, 3};
        backend->Begin(Color(0, 0, 0, 1));
        backend->Submit(texture, v, 4, indices, 6);
        backend->Flush();
        RasterImage out;
        EXPECT_TRUE(backend->ReadPixels(out));
        return out.rgba;
    }
};

TEST(ArtBudget, CopiesLetGoWithinASceneDrawTheSamePixelsWhenMadeAgain) {
    // About 17 MB each with their half sizes: two fit in what a scene keeps, three do not.
    std::vector<std::shared_ptr<Texture>> big;
    const Color colours[] = {Color(1, 0, 0, 1), Color(0, 1, 0, 0.5f), Color(0, 0, 1, 1)};
    for (const Color& c : colours) {
        big.push_back(Texture::Create(2048, 1536, c));
        big.back()->SetPixel(1024, 768, Color(1, 1, 1, 1));
        big.back()->Apply();
    }
    Frames f;
    const std::vector<uint8_t> first = f.Draw(big[0]);
    EXPECT_EQ(f.backend->uploads, 1);
    EXPECT_TRUE(f.backend->HoldsReady(*big[0]));
    f.Draw(big[1]);
    EXPECT_TRUE(f.backend->HoldsReady(*big[0])) << "within the budget still";
    f.Draw(big[2]);
    EXPECT_FALSE(f.backend->HoldsReady(*big[0])) << "drawn least recently: let go";
    EXPECT_TRUE(f.backend->HoldsReady(*big[2])) << "drawn this frame: kept";
    EXPECT_TRUE(f.Draw(big[0]) == first);
    EXPECT_EQ(f.backend->uploads, 1) << "made again from the texture's pixels";
}

}  // namespace
}  // namespace stage
