/*
 * Follows pixels from a Texture in memory to the screen, directly through RawImage or as part of a
 * Sprite on an Image, and checks how Assets finds, caches and replaces art. Writes to a texture
 * change its memory at once but reach the screen only after Apply and another rendered frame.
 * Texture coordinates have y pointing up, as on the screen, while the raw bytes start with the top
 * row. Sprites and textures are shared by pointer, which is why several checks compare pointers
 * and not pixels.
 */
#include "stage/render/texture.h"

#include <gtest/gtest.h>

#include "stage/core/scene_manager.h"
#include "stage/render/assets.h"
#include "stage/render/sprite.h"
#include "stage/ui/raw_image.h"
#include "tests/stage/render/render_fixture.h"

using namespace stage;
using namespace stage::testing;

namespace {

TEST(TextureTest, PixelsRoundTripWithYUpAndIgnoreOutOfRange) {
    auto t = Texture::Create(4, 3, Color::Clear());
    // Half alpha is 127.5 in bytes and is stored as 128. Reading it back gives 128 / 255 = 0.502,
    // which is why the float check below allows 0.003.
    t->SetPixel(1, 2, Color(0, 1, 0, 0.5f));
    t->SetPixel32(3, 0, {10, 20, 30, 40});
    t->SetPixel(4, 0, Color::White());  // outside: ignored
    t->SetPixel(-1, 1, Color::White());
    EXPECT_EQ(t->GetPixel32(1, 2), (Color32{0, 255, 0, 128}));
    EXPECT_NEAR(t->GetPixel(1, 2).a, 0.5f, 0.003f);
    EXPECT_EQ(t->GetPixel32(3, 0), (Color32{10, 20, 30, 40}));
    // Reading outside the texture gives a default Color32, just as writing there is ignored.
    EXPECT_EQ(t->GetPixel32(9, 9), Color32{});
    // y = 2 is the top row: the first row of the file-order bytes.
    EXPECT_EQ(t->Bytes()[(0 * 4 + 1) * 4 + 1], 255);
    // Bottom row first, x fastest.
    auto all = t->GetPixels32();
    ASSERT_EQ(all.size(), 12u);
    // The index is y x width + x, so (3, 0) is element 3 and (1, 2) is element 9.
    EXPECT_EQ(all[3], (Color32{10, 20, 30, 40}));
    EXPECT_EQ(all[2 * 4 + 1], (Color32{0, 255, 0, 128}));
    EXPECT_TRUE(t->Dirty());
    // The version is taken before Apply because the check below needs to see it rise; clearing the
    // dirty flag alone would not be enough.
    uint64_t v = t->AppliedVersion();
    t->Apply();
    EXPECT_FALSE(t->Dirty());
    EXPECT_GT(t->AppliedVersion(), v);
}

TEST(TextureTest, SetPixelsChecksTheCount) {
    auto t = Texture::Create(2, 2);
    std::vector<Color> four(4, Color(1, 0, 0, 1));
    EXPECT_TRUE(t->SetPixels(four));
    EXPECT_EQ(t->GetPixel32(1, 1), (Color32{255, 0, 0, 255}));
    Log::Clear();
    // A list of the wrong length is refused as a whole. The red set before must still be there
    // afterwards, not three new pixels and one old.
    EXPECT_FALSE(t->SetPixels(std::vector<Color>(3)));
    EXPECT_TRUE(Log::Contains("SetPixels got 3 pixels for 2x2"));
    EXPECT_EQ(t->GetPixel32(0, 0), (Color32{255, 0, 0, 255}));
}

using TextureDrawTest = RenderTest;

TEST_F(TextureDrawTest, ChangedPixelsShowAfterApplyAndUploadOnlyThen) {
    // A 64 x 64 texture over a 600 x 300 rect: each quarter covers 50 x 25 pixels.
    // (SDL's software rasterizer samples tiny textures slightly off, so not 2 x 2.)
    auto tex = Texture::Create(64, 64, Color(0, 0, 1, 1));
    GameObject* o = GameObject::Create("Raw", ui.Canvas(), ObjectKind::Rect);
    o->GetRectTransform()->sizeDelta = {600, 300};
    auto* raw = o->AddComponent<RawImage>();
    raw->texture = tex;
    renderer->RenderNow();
    // The upload count covers the latest frame and not the total so far: it is 1 here, 0 in the
    // next frame and 1 again after Apply.
    EXPECT_EQ(renderer->Stats().textureUploads, 1);
    EXPECT_EQ(Px(130, 105), (Color32{0, 0, 255, 255}));

    // Rows 32 to 63 are the upper half because y points up.
    for (int y = 32; y < 64; ++y)  // the top-left quarter
        for (int x = 0; x < 32; ++x) tex->SetPixel(x, y, Color(1, 0, 0, 1));
    // Rendering before Apply is deliberate: it shows that a changed texture neither uploads nor
    // alters the screen by itself.
    renderer->RenderNow();
    EXPECT_EQ(renderer->Stats().textureUploads, 0);
    EXPECT_EQ(Px(130, 105), (Color32{0, 0, 255, 255})) << "not applied yet";
    tex->Apply();
    renderer->RenderNow();
    EXPECT_EQ(renderer->Stats().textureUploads, 1);
    EXPECT_EQ(Px(130, 105), (Color32{255, 0, 0, 255})) << "top-left on screen";
    // The rect spans [110, 210) x [65, 115), so its quarters meet at (160, 90). This probe lies
    // lower left and the next one upper right, and both must keep the old blue.
    EXPECT_EQ(Px(130, 75), (Color32{0, 0, 255, 255})) << "bottom-left stays";
    EXPECT_EQ(Px(190, 105), (Color32{0, 0, 255, 255}));

    // uvRect picks the part shown: the top-left quarter stretched over the whole rect.
    raw->uvRect = {0, 0.5f, 0.5f, 0.5f};
    renderer->RenderNow();
    // This point is in the bottom-right quarter and turns red only because the red quarter now
    // covers the whole rect.
    EXPECT_EQ(Px(190, 75), (Color32{255, 0, 0, 255}));
    raw->SetNativeSize();
    // The native size is that of the part shown: half of 64 in both directions.
    EXPECT_EQ(o->GetRectTransform()->Size(), Vec2(32, 32));
}

TEST_F(TextureDrawTest, SpritesShowTheirRectOfTheTexture) {
    auto tex = Texture::Create(128, 64, Color(0, 0, 1, 1));
    for (int y = 0; y < 64; ++y)
        for (int x = 64; x < 128; ++x) tex->SetPixel(x, y, Color(0, 1, 0, 1));
    tex->Apply();
    auto right = Sprite::Create(tex, Rect{64, 0, 64, 64});
    EXPECT_EQ(right->PixelSize(), Vec2(64, 64));
    // UVs are fractions of the texture: x starts at 64 / 128 and spans another half, while the
    // full height gives 1.
    EXPECT_EQ(right->UvRect(), (Rect{0.5f, 0, 0.5f, 1}));
    Image* img = ui.Rect(ui.Canvas(), "Img", {0, 0}, {600, 300}, Color::White());
    img->sprite = right;
    renderer->RenderNow();
    // Filtering may blend in the neighbouring texel at the rect's edge column; inside it is
    // the right half only.
    EXPECT_EQ(Count(111, 65, 209, 115, [](Color32 c) { return c.g > 250 && c.b < 5; }), 98 * 50);
    img->SetNativeSize();
    // The sprite's own 64 pixels count here, not the 128 of the texture behind it.
    EXPECT_EQ(img->GetRectTransform()->Size(), Vec2(64, 64));
}

TEST_F(TextureDrawTest, PreserveAspectFitsTheSpriteAroundThePivot) {
    Image* img = ui.Rect(ui.Canvas(), "Img", {0, 0}, {600, 300}, Color(1, 0, 0, 1));
    img->sprite = Sprite::Create(Texture::Create(10, 10, Color::White()));
    img->preserveAspect = true;
    // A square in a 600 x 300 rect is limited by the height, so it becomes 300 x 300, centred on
    // the pivot at the origin.
    EXPECT_EQ(img->DrawRect(), (Rect{-150, -150, 300, 300}));
    renderer->RenderNow();
    EXPECT_TRUE(IsRed(Px(160, 90)));
    // The fitted square is 50 pixels wide, from 135 to 185. Pixel 120 lies outside it but inside
    // the image's own rect, which starts at 110.
    EXPECT_TRUE(IsBlack(Px(120, 90))) << "outside the fitted square";
}

TEST_F(TextureDrawTest, ArtLoadsByPathAndIsCached) {
    auto a = Assets::LoadSprite("common/white");
    ASSERT_NE(a, nullptr);
    // Missing art also yields a sprite, as a placeholder, so a non-null result alone does not
    // prove that the file was found.
    EXPECT_FALSE(Assets::IsPlaceholder(a->GetTexture().get()));
    EXPECT_GT(a->GetTexture()->Width(), 0);
    EXPECT_EQ(a->Name(), "common/white");
    // The leading slash and the extension are dropped before the cache is searched, so both
    // spellings lead to one entry.
    EXPECT_EQ(Assets::LoadSprite("/common/white.png"), a) << "same art by another spelling";
    EXPECT_EQ(Assets::LoadTexture("common/white"), a->GetTexture());
    EXPECT_TRUE(Assets::Exists("common/star"));
    EXPECT_FALSE(Assets::Exists("common/no_such_art"));
}

TEST_F(TextureDrawTest, MissingArtIsReportedOnceAndDrawsAPlaceholder) {
    // Art already cached by an earlier test would not be reported again, and the count of log
    // lines below would then depend on the test order.
    Assets::ClearCache();
    // Loading must still succeed: unknown art counts as a problem of the scene but does not stop
    // it from being built.
    ASSERT_TRUE(h.LoadSceneJson(R"({"objects": [
        {"name": "Canvas", "rect": {}, "components": [{"type": "Canvas"}, {"type": "CanvasScaler"}],
         "children": [
           {"name": "Good", "rect": {"size": [60, 60], "pos": [-300, 0]},
            "components": [{"type": "Image", "sprite": "common/white"}]},
           {"name": "Bad", "rect": {"size": [600, 300]},
            "components": [{"type": "Image", "sprite": "nowhere/missing"}]},
           {"name": "Bad2", "rect": {"size": [6, 6], "pos": [800, 400]},
            "components": [{"type": "Image", "sprite": "nowhere/missing"}]}
         ]}]})",
                                "Missing"));
    // Problems are counted per component, so Bad and Bad2 make two, while the missing file they
    // share is logged by Assets once.
    EXPECT_EQ(h.GetEngine().Scenes().LastLoadProblems(), 2);
    EXPECT_TRUE(Log::Contains("Bad: Image.sprite: unknown sprite 'nowhere/missing'"));
    EXPECT_EQ(Log::Count("Assets: missing art 'nowhere/missing'"), 1);
    auto* bad = h.Find("Canvas/Bad")->GetComponent<Image>();
    ASSERT_NE(bad->sprite, nullptr);
    EXPECT_TRUE(Assets::IsPlaceholder(bad->sprite->GetTexture().get()));
    h.Frames(1);
    int magenta =
        Count(110, 65, 210, 115, [](Color32 c) { return c.r > 240 && c.g < 15 && c.b > 240; });
    // The rect covers 5,000 pixels. Asking for a fifth of them in magenta proves the placeholder
    // is drawn without fixing its pattern.
    EXPECT_GT(magenta, 1000);
    EXPECT_FALSE(Assets::IsPlaceholder(
        h.Find("Canvas/Good")->GetComponent<Image>()->sprite->GetTexture().get()));
}

TEST_F(TextureDrawTest, ClonesShareSpritesAndTexturesEvenMadeOnes) {
    GameObject* canvas = ui.Canvas();
    Image* img = ui.Rect(canvas, "Img", {0, 0}, {60, 60}, Color::White());
    // This sprite is made in code and has no art path to load it by, so a clone can only get it by
    // sharing the pointer. The pivot of (0, 0) is there to be recognised in the copy.
    img->sprite = Sprite::Create(Texture::Create(3, 3), Rect{0, 0, 3, 3}, {0, 0});
    auto* raw = img->GetGameObject()->AddComponent<RawImage>();
    raw->texture = Assets::LoadTexture("common/white");
    GameObject* copy = Instantiate(img->GetGameObject(), canvas);
    EXPECT_EQ(copy->GetComponent<Image>()->sprite, img->sprite);
    EXPECT_EQ(copy->GetComponent<RawImage>()->texture, raw->texture);
    EXPECT_EQ(copy->GetComponent<Image>()->sprite->Pivot(), Vec2(0, 0));
}

}  // namespace
