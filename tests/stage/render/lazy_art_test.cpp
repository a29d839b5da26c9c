// Baked art is read lazily: a texture knows its size from the PNG header, its pixels come
// when first read or drawn, and every reader sees the bits an eager decode gives. Damaged
// art is logged once and shows the placeholder's checks; painted art keeps its paint.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>

#include "stage/core/log.h"
#include "stage/platform/paths.h"
#include "stage/render/assets.h"
#include "stage/render/png_codec.h"
#include "stage/render/renderer.h"
#include "stage/render/soft_texture.h"
#include "stage/render/svg_raster.h"
#include "tests/stage/render/render_fixture.h"

namespace stage {
namespace {

namespace fs = std::filesystem;

RasterImage Eager(const std::string& path) {
    RasterImage img;
    std::string error;
    EXPECT_TRUE(DecodePngFile(Paths::ArtDir() + "/" + path + ".png", img, error)) << error;
    return img;
}

// The pixels a reader sees, as file-order RGBA bytes.
using Reader = std::function<std::vector<uint8_t>(Texture&)>;

std::vector<uint8_t> FromRows(const Texture& t, const std::vector<Color32>& bottomUp) {
    std::vector<uint8_t> out(bottomUp.size() * 4);
    for (int y = 0; y < t.Height(); ++y)
        for (int x = 0; x < t.Width(); ++x) {
            const Color32 c = bottomUp[size_t(y) * t.Width() + x];
            uint8_t* p = &out[(size_t(t.Height() - 1 - y) * t.Width() + x) * 4];
            p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
        }
    return out;
}

TEST(LazyArt, EveryPixelReaderSeesTheBitsOfAnEagerDecode) {
    const std::pair<const char*, Reader> readers[] = {
        {"Bytes", [](Texture& t) { return t.Bytes(); }},
        {"GetPixels32", [](Texture& t) { return FromRows(t, t.GetPixels32()); }},
        {"GetPixel32",
         [](Texture& t) {
             std::vector<Color32> px;
             for (int y = 0; y < t.Height(); ++y)
                 for (int x = 0; x < t.Width(); ++x) px.push_back(t.GetPixel32(x, y));
             return FromRows(t, px);
         }},
        {"ToImage", [](Texture& t) { return t.ToImage().rgba; }},
        {"SavePng",
         [](Texture& t) {
             const auto file =
                 fs::temp_directory_path() / ("wl_lazy_" + std::to_string(::getpid()) + ".png");
             EXPECT_TRUE(t.SavePng(file.string()));
             RasterImage back;
             std::string error;
             EXPECT_TRUE(DecodePngFile(file.string(), back, error));
             fs::remove(file);
             return back.rgba;
         }},
        {"CopyPixels",
         [](Texture& t) {
             std::vector<uint8_t> out(size_t(t.Width()) * t.Height() * 4);
             t.CopyPixels(out.data());
             return out;
         }},
        {"MutableBytes", [](Texture& t) { return t.MutableBytes(); }},
    };
    for (const char* path : {"common/star", "map/map_vertical"}) {
        const RasterImage eager = Eager(path);
        for (const auto& [name, read] : readers) {
            Assets::ClearCache();
            auto t = Assets::LoadTexture(path);
            ASSERT_TRUE(t->WaitsForPixels()) << path << ": nothing decoded at load";
            EXPECT_EQ(t->Width(), eager.width);
            EXPECT_EQ(t->Height(), eager.height);
            EXPECT_TRUE(read(*t) == eager.rgba) << path << " through " << name;
            EXPECT_EQ(t->WaitsForPixels(), std::string(name) == "CopyPixels")
                << name << ": a copy for one use leaves the pixels with the file";
        }
    }
}

// Art drawn lazily is decoded for the draw alone: its pixels stay with the file, and a
// later read still gives the file's bits.
TEST(LazyArt, DrawingDoesNotKeepThePixelsAReadGetsThemAfterwards) {
    Assets::ClearCache();
    testing::Harness h;
    h.AddOffscreenRenderer(640, 360);
    ASSERT_TRUE(h.LoadScene("Map"));
    auto map = Assets::LoadTexture("map/map_vertical");
    ASSERT_TRUE(map->WaitsForPixels());
    ASSERT_NE(Renderer::Get()->CaptureFrame(), nullptr);
    EXPECT_TRUE(map->WaitsForPixels()) << "drawn from a copy made for drawing";
    EXPECT_TRUE(map->Bytes() == Eager("map/map_vertical").rgba);
}

// Level 0 put back in place (decoded into its own memory, premultiplied there) is level 0
// put back from a copy of the bytes, for art and for a coverage mask.
TEST(LazyArt, LevelZeroRestoredInPlaceEqualsRestoredFromBytes) {
    RasterImage star = Eager("common/star"), mask;
    mask.width = 9;
    mask.height = 5;
    for (int i = 0; i < 45; ++i)  // white at any alpha: coverage alone
        mask.rgba.insert(mask.rgba.end(), {255, 255, 255, uint8_t(i * 5)});
    for (const RasterImage* img : {&star, &mask}) {
        SoftTexture a, b;
        a.Prepare(std::vector<uint8_t>(img->rgba), img->width, img->height, 3.0);
        b.Prepare(std::vector<uint8_t>(img->rgba), img->width, img->height, 3.0);
        a.Restore(img->rgba);
        b.RestoreWith([&](uint8_t* out, const PixelRowsDone& done) {
            std::memcpy(out, img->rgba.data(), img->rgba.size());
            done(0, img->height);
        });
        EXPECT_TRUE(a.texels == b.texels);
        EXPECT_TRUE(a.coverage == b.coverage);
        EXPECT_EQ(b.coverage.empty(), img == &star);
    }
}

class DamagedArt : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("wl_art_" + std::to_string(::getpid()));
        fs::create_directories(dir_ / "bad");
        RasterImage img;
        img.width = 40;
        img.height = 24;
        img.rgba.assign(size_t(img.width) * img.height * 4, 200);
        std::vector<uint8_t> png;
        ASSERT_TRUE(EncodePng(img, png));
        Write("bad/cut", {png.begin(), png.begin() + long(png.size() - 30)});
        png[png.size() - 30] ^= 0xff;  // inside the image data
        Write("bad/flipped", png);
        Write("bad/header", {png.begin(), png.begin() + 10});
        const char* old = std::getenv("WANDLIGHT_ART");
        oldArt_ = old ? old : "";
        setenv("WANDLIGHT_ART", dir_.c_str(), 1);
        Assets::ClearCache();
        Log::Clear();
    }
    void TearDown() override {
        if (oldArt_.empty())
            unsetenv("WANDLIGHT_ART");
        else
            setenv("WANDLIGHT_ART", oldArt_.c_str(), 1);
        Assets::ClearCache();
        fs::remove_all(dir_);
    }
    void Write(const std::string& path, const std::vector<uint8_t>& bytes) {
        FILE* f = std::fopen((dir_ / (path + ".png")).c_str(), "wb");
        ASSERT_TRUE(f);
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
    }
    fs::path dir_;
    std::string oldArt_;
};

TEST_F(DamagedArt, IsLoggedOnceAndShowsThePlaceholderChecksAtItsSize) {
    for (const char* path : {"bad/cut", "bad/flipped"}) {
        auto t = Assets::LoadTexture(path);
        EXPECT_EQ(t->Width(), 40) << "the size from the header";
        EXPECT_EQ(t->Height(), 24);
        EXPECT_EQ(t->GetPixel32(0, 0), (Color32{255, 0, 255, 255})) << path;
        EXPECT_EQ(t->GetPixel32(8, 0), (Color32{255, 255, 255, 255})) << path;
        t->Bytes();
        EXPECT_EQ(Log::Count(std::string("cannot decode art '") + path + "'"), 1) << path;
    }
    // A header that does not read is missing art, as before: the shared placeholder.
    EXPECT_TRUE(Assets::IsPlaceholder(Assets::LoadTexture("bad/header").get()));
}

TEST_F(DamagedArt, DrawsAsThePlaceholderAndTheFrameGoesOn) {
    testing::Harness h;
    Renderer* r = Renderer::CreateOffscreen(h.GetEngine(), 64, 36);
    testing::UiScene ui(h);
    GameObject* canvas = ui.Canvas();
    auto* img = ui.Rect(canvas, "Bad", {0, 0}, {1920, 1080}, Color::White());
    img->sprite = Assets::LoadSprite("bad/flipped");
    r->RenderNow();
    const Color32 c = r->ReadPixel(1, 1);
    EXPECT_TRUE(c.r > 200 && c.b > 200) << "magenta or white checks";
    EXPECT_EQ(Log::Count("cannot decode art 'bad/flipped'"), 1);
    r->RenderNow();
    EXPECT_EQ(Log::Count("cannot decode art 'bad/flipped'"), 1) << "logged once";
}

// A texture painted after it was loaded (and prepared ahead) draws its paint, before and
// after its scene is unloaded and its draw copy kept.
TEST(LazyArt, PaintedArtIsNeverReplacedByACopyMadeBefore) {
    Assets::ClearCache();
    testing::Harness h;
    Renderer* r = Renderer::CreateOffscreen(h.GetEngine(), 320, 180);
    r->SetDrawEveryFrame(true);
    // Drawn at its own size in canvas units: from the copy at the frame's size class.
    int w = 0, h0 = 0;
    std::string error;
    ASSERT_TRUE(ReadPngSize(Paths::ArtDir() + "/common/star.png", w, h0, error));
    const std::string scene =
        R"({"objects": [{"name": "Canvas", "rect": {"size": [1920, 1080]},
        "components": [{"type": "Canvas"}, {"type": "CanvasScaler"}], "children": [
        {"name": "Star", "rect": {"size": [)" +
        std::to_string(w) + ", " + std::to_string(h0) +
        R"(]}, "components": [{"type": "Image", "sprite": "common/star"}]}]}]})";
    auto starPixels = [&](bool paint) {
        h.LoadSceneJson(scene);
        auto star = Assets::LoadTexture("common/star");
        if (paint) {
            star->Fill(Color(0, 1, 0, 1));
            star->Apply();
        }
        h.Frames(1);
        return r->ReadPixel(160, 90);
    };
    const Color32 before = starPixels(false);
    EXPECT_NE(before, (Color32{0, 255, 0, 255}));
    Assets::ClearCache();
    EXPECT_EQ(starPixels(true), (Color32{0, 255, 0, 255})) << "painted before its first draw";
    EXPECT_EQ(starPixels(true), (Color32{0, 255, 0, 255})) << "painted after a draw";
    EXPECT_EQ(starPixels(false), (Color32{0, 255, 0, 255})) << "the paint stays after a reload";
    Assets::ClearCache();
    EXPECT_EQ(starPixels(false), before) << "a new load reads the file again";
}

}  // namespace
}  // namespace stage
