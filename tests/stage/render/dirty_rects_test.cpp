// Frames that redraw only where their draws changed have the same bits as frames drawn
// whole on one thread, over sequences of frames: small scenes built here and real scenes
// driven by time and input scripts, with band threads on.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "stage/render/assets.h"
#include "stage/render/particle_system.h"
#include "stage/render/render_backend.h"
#include "stage/render/renderer.h"
#include "stage/render/sprite.h"
#include "stage/render/svg_raster.h"
#include "stage/tween/shortcuts.h"
#include "stage/ui/canvas_group.h"
#include "stage/ui/raw_image.h"
#include "stage/ui/graphic.h"
#include "stage/ui/text.h"
#include "stage/ui/ui_tweens.h"
#include "tests/stage/render/render_fixture.h"

namespace stage {
namespace {

using testing::Harness;
using testing::UiScene;

// Two offscreen back ends fed the same draws: one drawing every pixel on one thread, one
// with dirty rectangles and band threads. The renderer reads the second.
class TeeBackend final : public RenderBackend {
public:
    // The two back ends share their size and get the same calls; only the thread count and the
    // dirty-rectangle switch differ, so a differing pixel points at one of those two settings.
    TeeBackend(int width, int height)
        : whole_(CreateOffscreenBackend(width, height)), dirty_(CreateOffscreenBackend(width, height)) {
        whole_->SetThreads(1);
        whole_->SetDirtyRects(false);
        dirty_->SetThreads(4);
        dirty_->SetDirtyRects(true);
    }
    bool IsWindow() const override { return false; }
    void OutputSize(int& width, int& height) const override { dirty_->OutputSize(width, height); }
    void Begin(const Color& clear) override {
        whole_->Begin(clear);
        dirty_->Begin(clear);
    }
    void SetClip(const PixelRect* clip) override {
        whole_->SetClip(clip);
        dirty_->SetClip(clip);
    }
    void Submit(const std::shared_ptr<Texture>& texture, const RenderVertex* vertices,
                int vertexCount, const int* indices, int indexCount) override {
        // Taken once, ahead of both submits, so that neither back end meets the texture in a state
        // the other did not. A null texture is allowed and is passed on as it is.
        if (texture) texture->TakeDrawCopy();  // both load the pixels alike
        whole_->Submit(texture, vertices, vertexCount, indices, indexCount);
        dirty_->Submit(texture, vertices, vertexCount, indices, indexCount);
    }
    void Flush() override {
        whole_->Flush();
        dirty_->Flush();
        // The count must be copied after the second back end has flushed. It is this object's
        // field that the renderer's statistics report, so Compare::Frame judges the redraw under
        // test and not the whole-frame reference.
        redrawnPixels = dirty_->redrawnPixels;
    }
    void TrimTextures() override {
        whole_->TrimTextures();
        dirty_->TrimTextures();
    }
    // If the first resize fails, the second is not tried, and the two sizes may then disagree;
    // Difference reports that as frames not read.
    bool Resize(int width, int height) override {
        return whole_->Resize(width, height) && dirty_->Resize(width, height);
    }
    bool ReadPixels(RasterImage& out) override { return dirty_->ReadPixels(out); }
    bool ReadPixel(int x, int yFromTop, uint8_t rgba[4]) override {
        return dirty_->ReadPixel(x, yFromTop, rgba);
    }

    // The first pixel where the two frames differ, or "".
    std::string Difference() {
        RasterImage a, b;
        whole_->ReadPixels(a);
        dirty_->ReadPixels(b);
        // An empty or wrongly sized frame gives a message instead of "", so a failed read cannot
        // pass as equality. It also keeps a zero width out of the divisions below.
        if (a.Empty() || a.rgba.size() != b.rgba.size()) return "frames not read";
        // The index counts bytes, four to a pixel. In a frame 640 wide, byte 2570 belongs to pixel
        // 642, which is reported as (2, 1).
        for (size_t i = 0; i < a.rgba.size(); ++i)
            if (a.rgba[i] != b.rgba[i])
                return "pixel (" + std::to_string(i / 4 % size_t(a.width)) + ", " +
                       std::to_string(i / 4 / size_t(a.width)) + " from the top), " +
                       std::to_string(dirty_->redrawnPixels) + " pixels redrawn";
        return "";
    }
    // Lets Compare check the reference itself: if it skipped pixels too, equal frames would prove
    // much less.
    int64_t WholeRedrawn() const { return whole_->redrawnPixels; }

private:
    std::unique_ptr<RenderBackend> whole_, dirty_;
};

// Frames compared as they are drawn; which frames redrew part of the frame.
struct Comparison {
    std::string firstDifference;  // "frame N: ..." or ""
    int frames = 0;
    int partial = 0;          // frames after the first that redrew some but not all pixels
    int untouched = 0;        // frames after the first that redrew nothing
    bool wholeAlways = true;  // the reference drew every pixel of every frame
};

// Drives a renderer whose back end is the tee and gathers the outcome in `result`. Both pointers
// are borrowed, so the harness whose engine was passed in must outlive this object's use.
class Compare {
public:
    Compare(Harness& h, int width, int height) {
        auto tee = std::make_unique<TeeBackend>(width, height);
        // The raw pointer has to be taken before the move below hands the back end to the renderer
        // and leaves `tee` null.
        tee_ = tee.get();
        renderer_ = Renderer::CreateWithBackend(h.GetEngine(), std::move(tee));
    }
    // Draws the frame and compares it.
    void Frame() {
        renderer_->RenderNow();
        // Read again for each frame, because a case may resize the output; the redrawn count is
        // then measured against the new size.
        const int64_t all = int64_t(renderer_->Width()) * renderer_->Height();
        const int64_t redrawn = renderer_->Stats().redrawnPixels;
        // The first frame has no earlier one to keep pixels from, so it is left out of both
        // counts. A later frame redrawn in full also falls in neither, which is what the WholeOnce
        // check relies on.
        if (result.frames > 0 && redrawn > 0 && redrawn < all) ++result.partial;
        if (result.frames > 0 && redrawn == 0) ++result.untouched;
        if (tee_->WholeRedrawn() != all) result.wholeAlways = false;
        // Only the earliest difference is kept, since later ones may just follow from it. Once one
        // is found, the remaining frames are still drawn and counted but no longer read back and
        // compared.
        if (result.firstDifference.empty()) {
            std::string d = tee_->Difference();
            if (!d.empty()) result.firstDifference = "frame " + std::to_string(result.frames) + ": " + d;
        }
        ++result.frames;
    }
    Comparison result;

private:
    TeeBackend* tee_ = nullptr;
    Renderer* renderer_ = nullptr;
};

// A texture with detail everywhere, so a pixel drawn from the wrong place shows.
std::shared_ptr<Texture> Pattern(int w, int h, unsigned seed) {
    auto t = Texture::Create(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Unsigned arithmetic wraps, which scatters neighbouring positions over the whole
            // range. With x = 0, y = 0 and seed 1, v is 0x9E3779B1, giving red 158, green 55, blue
            // 121 and alpha 128 + 49 = 177. Alpha stays within 128 to 255, so every pixel shows,
            // yet most let what lies below through, and a wrong layer underneath is visible as
            // well.
            unsigned v = (unsigned(x) * 73u + unsigned(y) * 151u + seed) * 2654435761u;
            t->SetPixel32(x, y, {uint8_t(v >> 24), uint8_t(v >> 16), uint8_t(v >> 8),
                                 uint8_t(128 + (v & 127))});
        }
    t->Apply();
    return t;
}

// Handles to the objects that the cases change. They are plain pointers into the scene and are
// good only while its harness lives. `paint` is the same texture the card shows, so painting it
// changes the card without touching any object of the scene.
struct Parts {
    GameObject* canvas = nullptr;
    RawImage* background = nullptr;
    RawImage* card = nullptr;
    Image* badge = nullptr;
    Text* label = nullptr;
    CanvasGroup* group = nullptr;
    GameObject* listContent = nullptr;
    std::shared_ptr<Texture> paint;
};

// A textured background, a rotated textured card, a translucent badge in a fading group, a
// label, and a list clipped by a mask, all on one canvas.
Parts Build(Harness& h) {
    UiScene ui(h);
    Parts p;
    p.canvas = ui.Canvas();
    GameObject* bg = GameObject::Create("Background", p.canvas, ObjectKind::Rect);
    bg->GetRectTransform()->sizeDelta = {1920, 1080};
    p.background = bg->AddComponent<RawImage>();
    p.background->texture = Pattern(97, 61, 1);

    GameObject* card = GameObject::Create("Card", p.canvas, ObjectKind::Rect);
    card->GetRectTransform()->sizeDelta = {420, 300};
    card->GetRectTransform()->SetAnchoredPosition({-300.3f, 120.7f});
    card->GetTransform()->SetLocalEulerAngles({0, 0, 17});
    p.card = card->AddComponent<RawImage>();
    p.paint = Pattern(40, 30, 7);
    p.card->texture = p.paint;

    GameObject* fade = GameObject::Create("Fade", p.canvas, ObjectKind::Rect);
    fade->GetRectTransform()->sizeDelta = {600, 400};
    p.group = fade->AddComponent<CanvasGroup>();
    p.badge = ui.Rect(fade, "Badge", {350.5f, -200.25f}, {260, 180}, Color(0.9f, 0.3f, 0.1f, 0.7f));

    GameObject* text = GameObject::Create("Label", p.canvas, ObjectKind::Rect);
    text->GetRectTransform()->sizeDelta = {900, 200};
    text->GetRectTransform()->SetAnchoredPosition({0, -380});
    p.label = text->AddComponent<Text>();
    p.label->fontSize = 80;
    p.label->alignment = TextAnchor::MiddleCenter;
    p.label->SetText("Wandlight 1");

    GameObject* view = GameObject::Create("View", p.canvas, ObjectKind::Rect);
    view->GetRectTransform()->sizeDelta = {300, 500};
    view->GetRectTransform()->SetAnchoredPosition({700, 150});
    view->AddComponent<RectMask2D>();
    p.listContent = GameObject::Create("Content", view, ObjectKind::Rect);
    p.listContent->GetRectTransform()->sizeDelta = {300, 1500};
    // Rows 200 high stand 240 apart, from 600 down to -600, leaving gaps of 40. The content is
    // 1500 high in a view of 500, so the mask always has something to cut off.
    for (int i = 0; i < 6; ++i)
        ui.Rect(p.listContent, "Row" + std::to_string(i), {0, 600.0f - i * 240.0f}, {280, 200},
                Color(0.2f + 0.1f * i, 0.8f, 1 - 0.1f * i, 1));
    return p;
}

// What the frames after the first redraw: part of the frame in some; nothing; all of it
// in one, nothing in the others.
enum class Expect { Partial, Untouched, WholeOnce };

// Each case gets its own scene and renderer. In each round the change is applied first, then the
// engine advances one frame, then that frame is drawn by both back ends and compared. Changes get
// the frame number, and number 0 comes before anything has been drawn.
TEST(DirtyRects, FramesEqualWholeSingleThreadedFrames) {
    struct Case {
        const char* name;
        int frames;
        std::function<void(Parts&, Harness&, int)> change;
        Expect expect;
    } cases[] = {
        {"idle", 4, {}, Expect::Untouched},
        {"a card moved and turned by tweens", 12,
         [](Parts& p, Harness&, int i) {
             // Frame 0 is drawn at rest and the tweens start once, in frame 1. The movement after
             // that comes from the clock that h.Frames advances, not from further calls here.
             if (i == 1) {
                 Tweens::AnchorMove(p.card->GetGameObject()->GetRectTransform(), {-250, 90}, 0.15f);
                 Tweens::LocalRotate(p.card->GetTransform(), {0, 0, 40}, 0.15f);
             }
         },
         Expect::Partial},
        {"a fading group", 10,
         [](Parts& p, Harness&, int i) {
             if (i == 1) Tweens::Fade(p.group, 0, 0.12f);
         },
         Expect::Partial},
        {"a text change", 4,
         [](Parts& p, Harness&, int i) { p.label->SetText("Wandlight " + std::to_string(i + 1)); },
         Expect::Partial},
        {"a texture painted between frames", 5,
         [](Parts& p, Harness&, int i) {
             // The first frame shows the unpainted pattern, so each later stroke is a change to a
             // texture that has already been drawn. Strokes are 6 by 6 and start at x = 5 * i:
             // frame 1 paints columns 5 to 10 and frame 4 columns 20 to 25, all inside the 40 by
             // 30 texture.
             if (i == 0) return;
             for (int y = 0; y < 6; ++y)
                 for (int x = 0; x < 6; ++x) p.paint->SetPixel(5 * i + x, 10 + y, Color(0, 1, 0, 1));
             p.paint->Apply();
         },
         Expect::Partial},
        {"an object switched off and on", 5,
         [](Parts& p, Harness&, int i) { p.badge->GetGameObject()->SetActive(i % 2 == 0); },
         Expect::Partial},
        {"siblings reordered", 3,
         [](Parts& p, Harness&, int i) {
             // The card goes behind the background, whose pixels are at least half opaque but
             // mostly not solid. Only the order of the draws changes, and only in this one frame.
             if (i == 1) p.card->GetGameObject()->GetTransform()->SetAsFirstSibling();
         },
         Expect::Partial},
        {"a list scrolled under its mask", 6,
         [](Parts& p, Harness&, int i) {
             p.listContent->GetRectTransform()->SetAnchoredPosition({0, 37.5f * i});
         },
         Expect::Partial},
        {"a resize", 5,
         [](Parts&, Harness&, int i) {
             // The renderer fetched here is the one Compare created. The new size takes effect
             // before the frame is drawn, so frame 2 has nothing of its own size to keep and is
             // drawn in full.
             if (i == 2) {
                 EXPECT_TRUE(Renderer::Get()->SetOutputSize(250, 200));
             }
         },
         Expect::WholeOnce},
        {"particles", 10,
         [](Parts& p, Harness&, int i) {
             // Made here and not in Build, so that the other cases stay free of particles; an idle
             // frame would otherwise not be idle.
             if (i != 0) return;
             GameObject* o = GameObject::Create("Fx", p.canvas, ObjectKind::Rect);
             auto* ps = o->AddComponent<ParticleSystem>();
             ps->startLifetime = 0.3f;
             ps->startSpeed = 200;
             ps->startSize = 60;
             ps->rateOverTime = 40;
             ps->sprite = Sprite::Create(Pattern(8, 8, 3));
             ps->Play();
         },
         Expect::Partial},
    };
    for (const Case& c : cases) {
        // Declared first and so destroyed last, after the parts and the comparison that point into
        // it.
        Harness h;
        Parts parts = Build(h);
        Compare cmp(h, testing::kW, testing::kH);
        for (int i = 0; i < c.frames; ++i) {
            // The idle case has an empty function, and calling one would throw.
            if (c.change) c.change(parts, h, i);
            h.Frames(1);
            cmp.Frame();
        }
        const Comparison& r = cmp.result;
        EXPECT_EQ(r.firstDifference, "") << c.name;
        EXPECT_TRUE(r.wholeAlways) << c.name << ": switched off, every pixel is drawn";
        switch (c.expect) {
            case Expect::Partial:
                // One such frame is enough, because some changes happen only once: the reordering
                // changes frame 1 and leaves frame 2 as it was.
                EXPECT_GT(r.partial, 0) << c.name << ": part of the frame redrawn";
                break;
            case Expect::Untouched:
                EXPECT_EQ(r.untouched, c.frames - 1) << c.name << ": idle frames redraw nothing";
                break;
            case Expect::WholeOnce:
                // Two frames are exempt, the first and the resized one. With 5 frames, numbers 1,
                // 3 and 4 must redraw nothing, which makes 3. The resized frame is not counted as
                // untouched, and the comparison above has shown that its pixels are right.
                EXPECT_EQ(r.untouched, c.frames - 2) << c.name << ": all redrawn once, then nothing";
                break;
        }
    }
}

// Works on the back ends directly, without a renderer, because it needs a flush that no Begin came
// before.
TEST(DirtyRects, DrawsAfterAFramesEndLandOnItAndTheNextFrameIsWhole) {
    auto whole = CreateOffscreenBackend(64, 48), dirty = CreateOffscreenBackend(64, 48);
    whole->SetThreads(1);
    whole->SetDirtyRects(false);
    // Dirty rectangles are not switched on explicitly here. The last check, that nothing is
    // redrawn, holds only if a new back end starts with them on.
    dirty->SetThreads(4);
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    // Sends the same flat 20 by 20 quad to both back ends. Vertices are x, y, red, green, blue,
    // alpha, u, v.
    auto quad = [&](float x, float y, uint8_t g) {
        const RenderVertex v[4] = {{x, y, 200, g, 40, 255, 0, 0},
                                   {x + 20, y, 200, g, 40, 255, 1, 0},
                                   {x + 20, y + 20, 200, g, 40, 255, 1, 1},
                                   {x, y + 20, 200, g, 40, 255, 0, 1}};
        whole->Submit(nullptr, v, 4, indices, 6);
        dirty->Submit(nullptr, v, 4, indices, 6);
    };
    // A failed read counts as a difference, so it cannot be taken for equal frames.
    auto same = [&] {
        RasterImage a, b;
        return whole->ReadPixels(a) && dirty->ReadPixels(b) && a.rgba == b.rgba;
    };
    // The third step draws at 30 without a Begin, so its quad joins the one at 5 on the finished
    // frame. The fourth starts a new frame with the same draw as the second; if it were compared
    // with that frame alone, nothing would seem changed and the quad at 30 would stay. The fifth
    // repeats the fourth and should cost nothing.
    const struct {
        bool begin;
        float x;
    } steps[] = {{true, 5}, {true, 5}, {false, 30}, {true, 5}, {true, 5}};
    for (const auto& s : steps) {
        if (s.begin) {
            whole->Begin(Color(0, 0, 0.5f, 1));
            dirty->Begin(Color(0, 0, 0.5f, 1));
        }
        quad(s.x, 10, 100);
        whole->Flush();
        dirty->Flush();
        EXPECT_TRUE(same()) << "at " << s.x << (s.begin ? " in a frame" : " after one");
    }
    EXPECT_EQ(dirty->redrawnPixels, 0) << "the same frame twice";
}

TEST(DirtyRects, AClearColourChangeRedrawsEverything) {
    Harness h;
    Build(h);
    Compare cmp(h, testing::kW, testing::kH);
    for (int i = 0; i < 4; ++i) {
        // Set in every round, also when the colour is the same, so setting an equal colour must
        // not count as a change. Frames 0 and 1 are black, 2 and 3 use the new colour.
        Renderer::Get()->SetClearColor(i < 2 ? Color(0, 0, 0, 1) : Color(0.2f, 0.4f, 0.6f, 1));
        h.Frames(1);
        cmp.Frame();
        const int64_t redrawn = Renderer::Get()->Stats().redrawnPixels;
        if (i == 1) {
            EXPECT_EQ(redrawn, 0) << "the same draws and colour";
        } else if (i == 2) {
            // The scene's draws are the same as in the frame before, so a comparison of draws
            // alone would find no damage; the clear colour has to be compared too.
            EXPECT_EQ(redrawn, int64_t(testing::kW) * testing::kH) << "a new colour";
        }
    }
    EXPECT_EQ(cmp.result.firstDifference, "");
}

// Real scenes on the fixed-step clock, compared every frame.
TEST(DirtyRects, RealScenesEqualWholeFrames) {
    struct Case {
        const char* scene;
        const char* then;  // loaded halfway, or ""
        int frames;
    } cases[] = {{"Map", "", 90}, {"Demo", "", 90}, {"DressUp", "", 60}, {"Map", "Demo", 60}};
    for (const Case& c : cases) {
        Harness h;
        // Created before the scene is loaded, so the renderer is already there when loading
        // begins.
        Compare cmp(h, 640, 360);
        ASSERT_TRUE(h.LoadScene(c.scene));
        for (int i = 0; i < c.frames; ++i) {
            // With 60 frames, numbers 0 to 29 show the first scene and the second is loaded ahead
            // of frame 30. The same renderer goes on, so what it kept from the old scene must not
            // show in the new one.
            if (*c.then && i == c.frames / 2) {
                ASSERT_TRUE(h.LoadScene(c.then));
            }
            h.Frames(1);
            cmp.Frame();
        }
        EXPECT_EQ(cmp.result.firstDifference, "") << c.scene << " " << c.then;
        EXPECT_GT(cmp.result.partial, 0) << c.scene << ": damage was tracked";
    }
}

TEST(DirtyRects, InputScriptsEqualWholeFrames) {
    // Painting a texture by touch, dressing up by drag and drop, walking the map.
    for (const char* script : {"colouring_paint", "dressup", "map_tour"}) {
        Harness h;
        Compare cmp(h, 640, 360);
        std::string failure;
        // The callback does the comparing while the script drives the engine. A script that fails
        // does not end the test, so the checks below still tell whether the frames were equal.
        // `failure` is filled by the call and is read only afterwards, for the message.
        EXPECT_TRUE(h.PlayScript(script, failure, [&] { cmp.Frame(); })) << script << ": " << failure;
        EXPECT_EQ(cmp.result.firstDifference, "") << script;
        EXPECT_GT(cmp.result.partial, 0) << script;
    }
}

}  // namespace
}  // namespace stage
