// The offscreen rasterizer against pixman: both draw the same recorded draw list (the UI
// bench frame and the Demo frame at 1280 x 720). Only the drawing is timed; the peer is
// given the same premultiplied textures, and each quad becomes one pixman composite with a
// bilinear source transform and the vertex colour as a solid mask. The rasterizer draws
// from the copies it prepares (art at the size drawn), or, as pixman does, from the
// full-size art: its generic bilinear path, the one magnified art takes too.
#include <benchmark/benchmark.h>
#include <pixman.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <vector>

#include "bench/scenes.h"
#include "stage/core/log.h"
#include "stage/render/render_backend.h"
#include "stage/render/renderer.h"
#include "stage/render/soft_raster.h"
#include "stage/render/soft_texture.h"
#include "stage/render/svg_raster.h"
#include "stage/render/texture.h"

namespace {

using namespace stage;

using Image = SoftTexture;

// One Submit as it was made, with the clip in force at that moment. Vertices and indices are
// copied so that the call can be replayed after the frame is over, and the image is an index
// because Recording::images may move its elements as it grows.
struct Call {
    int image = -1;  // index into Recording::images, -1 untextured
    bool clipped = false;
    // Holds a meaningful rectangle only when clipped is true.
    PixelRect clip;
    std::vector<RenderVertex> vertices;
    std::vector<int> indices;
};

struct Recording {
    int width = 0, height = 0;
    Color clear;
    std::vector<Image> images;
    std::vector<Call> calls;
};

// Passes everything to the offscreen back end and writes down one frame's calls.
class RecordingBackend final : public RenderBackend {
public:
    RecordingBackend(int w, int h, Recording* out)
        : inner_(CreateOffscreenBackend(w, h)), out_(out) {
        out_->width = w;
        out_->height = h;
    }
    bool IsWindow() const override { return false; }
    void OutputSize(int& w, int& h) const override { inner_->OutputSize(w, h); }
    // The inner back end runs whether or not recording is on. Each Begin while recording drops the
    // calls kept so far, so the recording ends up holding the last frame begun. The images stay,
    // since ids_ still points at their positions.
    void Begin(const Color& clear) override {
        inner_->Begin(clear);
        if (!recording) return;
        out_->clear = clear;
        out_->calls.clear();
        clipped_ = false;
    }
    // Tracked even when not recording. The rectangle is copied, so the caller's pointer is not
    // needed once this returns.
    void SetClip(const PixelRect* clip) override {
        inner_->SetClip(clip);
        clipped_ = clip != nullptr;
        if (clip) clip_ = *clip;
    }
    void Submit(const std::shared_ptr<Texture>& texture, const RenderVertex* v, int vc,
                const int* idx, int ic) override {
        inner_->Submit(texture, v, vc, idx, ic);
        if (!recording || vc <= 0 || ic <= 0) return;
        Call c;
        if (texture) c.image = ImageOf(*texture);
        c.clipped = clipped_;
        c.clip = clip_;
        c.vertices.assign(v, v + vc);
        c.indices.assign(idx, idx + ic);
        out_->calls.push_back(std::move(c));
    }
    void Flush() override { inner_->Flush(); }
    bool ReadPixels(RasterImage& out) override { return inner_->ReadPixels(out); }
    bool ReadPixel(int x, int y, uint8_t rgba[4]) override { return inner_->ReadPixel(x, y, rgba); }

    bool recording = false;

private:
    // Gives each texture id one slot in images. The candidate index is the size before the
    // insertion: with two images stored, a new id gets 2 and emplace_back then fills slot 2. A
    // known id keeps its index and its pixels are not loaded again.
    int ImageOf(const Texture& t) {
        auto [it, added] = ids_.try_emplace(t.Id(), int(out_->images.size()));
        if (added) {
            out_->images.emplace_back().Load(t.Bytes(), t.Width(), t.Height());
        }
        return it->second;
    }

    std::unique_ptr<RenderBackend> inner_;
    // Not owned, so it must outlive this back end.
    Recording* out_;
    std::map<uint64_t, int> ids_;
    bool clipped_ = false;
    PixelRect clip_;
};

// The UI bench frame, the Demo frame, and the UI bench frame's 200 texts alone.
enum class Frame { Ui, Demo, UiTexts };

// Records a frame kind once and hands out the same Recording afterwards. References stay valid
// because std::map does not move its elements on insertion. If the Demo scene fails to load, the
// empty entry stays in the map, and the benchmarks report an error on finding no calls.
Recording& Record(Frame which) {
    static std::map<Frame, Recording> done;
    auto it = done.find(which);
    if (it != done.end()) return it->second;
    Recording& rec = done[which];
    Log::SetEcho(false);
    Engine engine;
    bench::InstallModules(engine);
    auto backend = std::make_unique<RecordingBackend>(1280, 720, &rec);
    // Kept because ownership moves to the renderer on the next line, while the recording flag must
    // still be switched below.
    RecordingBackend* recorder = backend.get();
    Renderer* renderer = Renderer::CreateWithBackend(engine, std::move(backend));
    if (which != Frame::Demo) {
        bench::BuildUiScene();
        engine.StepFrames(1);
    } else if (!bench::LoadDemoScene(engine)) {
        return rec;
    }
    // Switched on for this single draw, so frames stepped while setting up the scene leave no
    // calls behind.
    recorder->recording = true;
    renderer->RenderNow();
    recorder->recording = false;
    if (which == Frame::UiTexts)
        std::erase_if(rec.calls, [&](const Call& c) {
            // The test for a negative index must come first, as untextured calls have no image to
            // look up. Only calls are erased, never images, so the remaining indices still match.
            return c.image < 0 || rec.images[size_t(c.image)].coverage.empty();
        });
    return rec;
}

// The first argument is cast straight to Frame, so the order of that enum has to match the
// registered values 0, 1 and 2.
void BM_SoftRaster(benchmark::State& state) {
    Recording& rec = Record(Frame(state.range(0)));
    if (rec.calls.empty()) return state.SkipWithError("nothing recorded");
    const bool fullSize = state.range(1) != 0;
    SoftRaster raster;
    raster.Resize(rec.width, rec.height);
    const Color32 clear = Color32::FromColor(rec.clear);
    for (auto _ : state) {
        raster.Clear(clear.r, clear.g, clear.b, clear.a);
        for (const Call& c : rec.calls) {
            // Set for every call, null included, so that one call's clip does not carry over to
            // the next.
            raster.SetClip(c.clipped ? &c.clip : nullptr);
            const int n = int(c.indices.size());
            SoftImage img;
            if (c.image >= 0) {
                Image& image = rec.images[size_t(c.image)];
                img = fullSize ? image.View()
                               : image.ViewFor(c.vertices.data(), c.indices.data(), n);
            }
            raster.DrawTriangles(img, c.vertices.data(), c.indices.data(), n);
        }
    }
    state.counters["calls"] = double(rec.calls.size());
}

// ---- pixman ----

pixman_fixed_t Fx(double v) {
    return pixman_double_to_fixed(v);
}

// The pixman images point into the buffers of bits. The destructor body runs before the members
// are destroyed, so the images are released while their pixels still exist. Growing the outer
// vector moves the inner ones but leaves their heap buffers in place.
struct PixmanScene {
    std::vector<std::vector<uint32_t>> bits;  // a8r8g8b8 copies
    std::vector<pixman_image_t*> images;
    ~PixmanScene() {
        for (auto* i : images) pixman_image_unref(i);
    }
};

// Swaps the lowest byte with the third and keeps the other two: 0x80112233 becomes 0x80332211.
uint32_t ToArgb(uint32_t p) {
    return (p & 0xff00ff00u) | ((p & 0xffu) << 16) | ((p >> 16) & 0xffu);
}

// One triangle pair (or a lone triangle): the bounding box of its vertices composited with
// the texture mapped by the first triangle's affine transform.
void DrawPixman(pixman_image_t* dst, pixman_image_t* src, const RenderVertex* t[6], int n, int tw,
                int th, const pixman_box32_t& clip) {
    double x0 = 1e9, y0 = 1e9, x1 = -1e9, y1 = -1e9;
    for (int i = 0; i < n; ++i) {
        x0 = std::min<double>(x0, t[i]->x);
        y0 = std::min<double>(y0, t[i]->y);
        x1 = std::max<double>(x1, t[i]->x);
        y1 = std::max<double>(y1, t[i]->y);
    }
    // Edges round to the nearest whole pixel and the right and bottom ones are exclusive: x from
    // 10.4 to 20.6 covers columns 10 to 20.
    int bx0 = std::max(int(std::lround(x0)), clip.x1),
        by0 = std::max(int(std::lround(y0)), clip.y1);
    int bx1 = std::min(int(std::lround(x1)), clip.x2),
        by1 = std::min(int(std::lround(y1)), clip.y2);
    if (bx0 >= bx1 || by0 >= by1) return;
    const RenderVertex& a = *t[0];
    // The first vertex's colour stands for the whole quad, premultiplied by its alpha: red 200 at
    // alpha 128 gives 100.
    const uint32_t c = (uint32_t(a.a) << 24) | (uint32_t(a.r * a.a / 255) << 16) |
                       (uint32_t(a.g * a.a / 255) << 8) | uint32_t(a.b * a.a / 255);
    // Multiplying by 257 widens 8 bits to the full 16-bit range, so 255 becomes 65535.
    pixman_color_t mc{uint16_t((c >> 16 & 0xff) * 257), uint16_t((c >> 8 & 0xff) * 257),
                      uint16_t((c & 0xff) * 257), uint16_t((c >> 24) * 257)};
    pixman_image_t* solid = pixman_image_create_solid_fill(&mc);
    if (!src) {
        pixman_image_composite32(PIXMAN_OP_OVER, solid, nullptr, dst, 0, 0, 0, 0, bx0, by0,
                                 bx1 - bx0, by1 - by0);
        pixman_image_unref(solid);
        return;
    }
    // Destination to texel coordinates from the first three vertices.
    const RenderVertex &p = *t[0], &q = *t[1], &r = *t[2];
    double ux = q.x - p.x, uy = q.y - p.y, vx = r.x - p.x, vy = r.y - p.y;
    double det = ux * vy - uy * vx;
    // A triangle without area has no inverse mapping, and the divisions below would fail.
    if (std::fabs(det) < 1e-9) {
        pixman_image_unref(solid);
        return;
    }
    // Texel steps along the two edges. For p (100, 50), q (140, 50), r (140, 90) with uv (0, 0),
    // (1, 0), (1, 1) and an 80 x 80 texture, det is 1600, m00 and m11 are 2, m01 and m10 are 0,
    // and the offsets are -200 and -100. Pixel x 140 then maps to texel 80.
    double su = (q.u - p.u) * tw, sv = (r.u - p.u) * tw, tu = (q.v - p.v) * th,
           tv = (r.v - p.v) * th;
    // [s t] = M * [x - p.x, y - p.y] + [p.u * tw, p.v * th]
    double m00 = (su * vy - sv * uy) / det, m01 = (sv * ux - su * vx) / det;
    double m10 = (tu * vy - tv * uy) / det, m11 = (tv * ux - tu * vx) / det;
    double ox = p.u * tw - m00 * p.x - m01 * p.y, oy = p.v * th - m10 * p.x - m11 * p.y;
    pixman_transform_t xf = {
        {{Fx(m00), Fx(m01), Fx(ox)}, {Fx(m10), Fx(m11), Fx(oy)}, {0, 0, pixman_fixed_1}}};
    // Transform and repeat mode stay on the shared source image, so both are set again for each
    // quad.
    pixman_image_set_transform(src, &xf);
    const bool axis = std::fabs(m01) < 1e-6 && std::fabs(m10) < 1e-6;
    // An upright quad fills its box, so samples past the border repeat the edge texel instead of
    // fading out. A turned quad leaves corners of the box uncovered, and those must read as
    // transparent.
    pixman_image_set_repeat(src, axis ? PIXMAN_REPEAT_PAD : PIXMAN_REPEAT_NONE);
    // An opaque white mask would change nothing, so it is left out and its multiplication is
    // saved.
    const bool white = c == 0xffffffffu;
    // The source origin equals the destination origin because the transform takes frame
    // coordinates, not coordinates within the box.
    pixman_image_composite32(PIXMAN_OP_OVER, src, white ? nullptr : solid, dst, bx0, by0, 0, 0, bx0,
                             by0, bx1 - bx0, by1 - by0);
    pixman_image_unref(solid);
}

void BM_Pixman(benchmark::State& state) {
    const Recording& rec = Record(Frame(state.range(0)));
    if (rec.calls.empty()) return state.SkipWithError("nothing recorded");
    PixmanScene scene;
    for (const Image& img : rec.images) {
        // Converted before the timed loop, so the byte swap is not part of the result.
        auto& b = scene.bits.emplace_back(img.texels.size());
        std::transform(img.texels.begin(), img.texels.end(), b.begin(), ToArgb);
        pixman_image_t* pi = pixman_image_create_bits(PIXMAN_a8r8g8b8, img.width, img.height,
                                                      b.data(), img.width * 4);
        pixman_image_set_filter(pi, PIXMAN_FILTER_BILINEAR, nullptr, 0);
        scene.images.push_back(pi);
    }
    std::vector<uint32_t> frame(size_t(rec.width) * rec.height);
    pixman_image_t* dst = pixman_image_create_bits(PIXMAN_a8r8g8b8, rec.width, rec.height,
                                                   frame.data(), rec.width * 4);
    Color32 cc = Color32::FromColor(rec.clear);
    const uint32_t clear = (uint32_t(cc.a) << 24) | (uint32_t(cc.r * cc.a / 255) << 16) |
                           (uint32_t(cc.g * cc.a / 255) << 8) | uint32_t(cc.b * cc.a / 255);
    for (auto _ : state) {
        std::fill(frame.begin(), frame.end(), clear);
        for (const Call& c : rec.calls) {
            // The clip is cut to the frame, which keeps every composite inside the buffer: x -10
            // with width 50 becomes 0 to 40.
            pixman_box32_t clip{0, 0, rec.width, rec.height};
            if (c.clipped)
                clip = {std::max(0, c.clip.x), std::max(0, c.clip.y),
                        std::min(rec.width, c.clip.x + c.clip.width),
                        std::min(rec.height, c.clip.y + c.clip.height)};
            pixman_image_t* src = c.image >= 0 ? scene.images[size_t(c.image)] : nullptr;
            const Image* img = c.image >= 0 ? &rec.images[size_t(c.image)] : nullptr;
            // Takes six indices as one quad, and a remainder of three as a lone triangle: nine
            // indices give a step of 6 and then one of 3.
            for (size_t i = 0; i + 2 < c.indices.size(); i += 6) {
                const RenderVertex* t[6];
                int n = i + 5 < c.indices.size() ? 6 : 3;
                for (int k = 0; k < n; ++k) t[k] = &c.vertices[size_t(c.indices[i + size_t(k)])];
                DrawPixman(dst, src, t, n, img ? img->width : 0, img ? img->height : 0, clip);
            }
        }
        benchmark::DoNotOptimize(frame.data());
    }
    // Released while frame, whose memory it draws into, is still alive.
    pixman_image_unref(dst);
}

// 0: UI bench frame, 1: Demo frame, 2: the UI bench frame's texts; art prepared (0) or
// full-size (1).
BENCHMARK(BM_SoftRaster)
    ->ArgNames({"frame", "fullSize"})
    ->ArgsProduct({{0, 1, 2}, {0, 1}})
    ->Unit(benchmark::kMillisecond);
// Covers the same three frames as BM_SoftRaster, so rows with equal frame numbers replay the same
// calls.
BENCHMARK(BM_Pixman)->ArgName("frame")->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

}  // namespace
