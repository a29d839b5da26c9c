// The photo after the dress-up, played by input: the heroine dressed, the camera button,
// a zoom with the slider, the shutter pressed twice quickly (one picture), Save. The PNG in
// the pictures folder (of a temporary home) is the frame as drawn without the banner and
// the photo screen's own controls, at the configured size.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "game/photo/my_validation_canvas.h"
#include "game/photo/screen_shot_manager.h"
#include "stage/core/game_object.h"
#include "stage/render/png_codec.h"
#include "stage/render/renderer.h"
#include "stage/render/screen_capture.h"
#include "stage/ui/canvas.h"
#include "stage/ui/canvas_group.h"
#include "stage/ui/image.h"
#include "stage/ui/slider.h"
#include "tests/support/harness.h"
#include "tests/support/temp_home.h"

using namespace stage;
using namespace wl;

namespace {

constexpr const char* kControls = "Canvas/Photo/group_0_fade";
constexpr const char* kPreview = "Canvas/PhotoPreview";

// A stand-in for the ad banner: a red strip along the bottom on a canvas captures leave out.
Canvas* AddBanner() {
    GameObject* root = GameObject::Create("Banner", nullptr, ObjectKind::Rect);
    auto* canvas = root->AddComponent<Canvas>();
    canvas->sortingOrder = 100;
    canvas->leftOutOfCaptures = true;
    GameObject* strip = GameObject::Create("Strip", root, ObjectKind::Rect);
    RectTransform* rect = strip->GetRectTransform();
    rect->anchorMin = {0, 0};
    rect->anchorMax = {1, 0.05f};
    rect->sizeDelta = {0, 0};
    strip->AddComponent<Image>()->color = Color{1, 0, 0, 1};
    return canvas;
}

bool IsRed(Color32 c) {
    return c.r > 240 && c.g < 20 && c.b < 20;
}

}  // namespace

TEST(PhotoScenario, DressedHeroineIsPhotographedZoomedAndSavedWithoutTheBanner) {
    stage::testing::TempHome home;
    stage::testing::Harness h;
    h.AddOffscreenRenderer(1280, 720);
    // Drawn every frame, as a window is: art rastered for a new zoom is ready by the shot.
    Renderer::Get()->SetDrawEveryFrame(true);
    std::string failure;
    ASSERT_TRUE(h.PlayScript("dressup", failure)) << failure;

    // The camera button appears with the finish.
    h.Seconds(1.5f);
    ASSERT_TRUE(h.Tap("Canvas/PhotoButton"));
    h.Seconds(3);
    ScreenShotManager* manager = ScreenShotManager::Instance();
    ASSERT_NE(manager, nullptr);
    EXPECT_TRUE(manager->IsOpen());
    EXPECT_GT(CanvasGroup::EffectiveAlpha(h.Find(kControls + std::string("/Shutter"))), 0.9f);

    // Zoom: the slider's handle pushed up.
    Transform* people = h.Find("Canvas/DressUp/Stage")->GetTransform();
    Vec2 handle;
    ASSERT_TRUE(h.ScreenPointOf(kControls + std::string("/Zoom/HandleArea/Handle"), handle));
    h.PointerDown(handle);
    h.Frames(2);
    for (int i = 1; i <= 6; ++i) {
        h.PointerMove(handle + Vec2{0, 20.0f * i});
        h.Frames(1);
    }
    h.PointerUp(handle + Vec2{0, 120});
    h.Frames(2);
    float zoomValue = h.Find(kControls + std::string("/Zoom"))->GetComponent<Slider>()->value;
    EXPECT_GT(zoomValue, 0.6f);
    EXPECT_NEAR(people->LocalScale().x, 0.8f + (1.3f - 0.8f) * zoomValue, 1e-3f);
    EXPECT_GT(people->LocalScale().x, 1.1f);

    // The banner shows on screen.
    Canvas* banner = AddBanner();
    h.Frames(1);
    Renderer* renderer = Renderer::Get();
    ASSERT_TRUE(IsRed(renderer->ReadPixel(640, 10)));

    // The frame the picture must equal, drawn at the moment of the capture with the banner,
    // the controls and the preview switched off.
    ScreenCapture* capture = ScreenCapture::Find();
    ASSERT_NE(capture, nullptr);
    RasterImage expected;
    capture->onCaptureEnded.AddListener([&] {
        Canvas* controls = h.Find(kControls)->GetComponent<Canvas>();
        Canvas* preview = h.Find(kPreview)->GetComponent<Canvas>();
        for (Canvas* c : {banner, controls, preview}) c->SetEnabled(false);
        auto frame = renderer->CaptureFrame();
        for (Canvas* c : {banner, controls, preview}) c->SetEnabled(true);
        expected.width = frame->Width();
        expected.height = frame->Height();
        frame->UsePixels([&](const std::vector<uint8_t>& px) { expected.rgba = px; });
    });

    // Two quick presses of the shutter: one picture.
    MyValidationCanvas* preview = MyValidationCanvas::Instance();
    ASSERT_NE(preview, nullptr);
    ASSERT_TRUE(h.Tap(kControls + std::string("/Shutter")));
    h.Frames(4);
    ASSERT_TRUE(h.Tap(kControls + std::string("/Shutter")));
    h.Seconds(1.0f);
    EXPECT_EQ(preview->CapturesTaken(), 1);
    ASSERT_FALSE(expected.Empty());
    EXPECT_GT(CanvasGroup::EffectiveAlpha(h.Find(kPreview)), 0.9f) << "the preview shows";
    EXPECT_TRUE(IsRed(renderer->ReadPixel(640, 10))) << "the banner is back on screen";

    ASSERT_TRUE(h.Tap(kPreview + std::string("/Card/Save")));
    h.Seconds(1.0f);
    ASSERT_EQ(preview->LastSave().size(), 1u);
    const auto& saved = preview->LastSave()[0];
    ASSERT_TRUE(saved.error.empty()) << saved.error;
    std::filesystem::path file = saved.path;
    EXPECT_EQ(file.parent_path(), home.Pictures() / "Wandlight");
    EXPECT_EQ(file.extension(), ".png");
    EXPECT_EQ(file.filename().string().rfind("Wandlight ", 0), 0u) << file;

    RasterImage png;
    std::string error;
    ASSERT_TRUE(DecodePngFile(file.string(), png, error)) << error;
    EXPECT_EQ(png.width, 1280);
    EXPECT_EQ(png.height, 720);
    ASSERT_EQ(png.rgba.size(), expected.rgba.size());
    size_t differing = 0;
    for (size_t i = 0; i < png.rgba.size(); ++i) differing += png.rgba[i] != expected.rgba[i];
    EXPECT_EQ(differing, 0u);
    EXPECT_FALSE(IsRed(Color32{png.Pixel(640, 710)[0], png.Pixel(640, 710)[1], png.Pixel(640, 710)[2], 255}));
    EXPECT_LT(CanvasGroup::EffectiveAlpha(h.Find(kPreview)), 0.1f) << "Save closes the preview";

    // Closing the photo screen.
    ASSERT_TRUE(h.Tap(kControls + std::string("/Close")));
    h.Seconds(1.5f);
    EXPECT_FALSE(manager->IsOpen());
}

TEST(PhotoScenario, ChapterOneOffersAPhotoOfTheDressedHeroineAndGoesOnAfterIt) {
    stage::testing::TempHome home;
    stage::testing::Harness h;
    int captures = 0;
    bool listsAwayDuringThePhoto = true;
    std::string failure;
    ASSERT_TRUE(h.PlayScript("chapter1-photo", failure, [&] {
        MyValidationCanvas* preview = MyValidationCanvas::Instance();
        if (preview) captures = std::max(captures, preview->CapturesTaken());
        ScreenShotManager* manager = ScreenShotManager::Instance();
        if (preview && manager && manager->IsOpen() && CanvasGroup::EffectiveAlpha(h.Find(kPreview)) > 0.9f)
            listsAwayDuringThePhoto &=
                CanvasGroup::EffectiveAlpha(h.Find("Canvas/DressUpRoom/DressUp/Class1Panel")) < 0.05f &&
                CanvasGroup::EffectiveAlpha(h.Find("Canvas/DressUpRoom/DressUp/FinishBtn")) < 0.05f;
    }, 200)) << failure;
    EXPECT_EQ(captures, 1);
    EXPECT_TRUE(listsAwayDuringThePhoto);
    EXPECT_FALSE(std::filesystem::exists(home.Pictures())) << "nothing saved without Save";
}
