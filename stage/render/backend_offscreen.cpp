// Offscreen back end: draws with the software rasterizer into memory. Needs neither a display
// nor SDL's video subsystem, so headless runs and tests draw real frames.
#include <algorithm>
#include <thread>
#include <unordered_map>

#include "stage/core/log.h"
#include "stage/render/art_workers.h"
#include "stage/render/band_workers.h"
#include "stage/render/frame_damage.h"
#include "stage/render/large_buffer.h"
#include "stage/render/render_backend.h"
#include "stage/render/renderer.h"
#include "stage/render/soft_raster.h"
#include "stage/render/soft_texture.h"
#include "stage/render/svg_raster.h"
#include "stage/render/texture.h"

namespace stage {
namespace {

bool ValidSize(int width, int height);

class OffscreenBackend final : public RenderBackend {
public:
    OffscreenBackend(int width, int height) {
        raster_.Resize(width, height);
        SetThreads(int(std::min(8u, std::thread::hardware_concurrency())));
    }

    bool IsWindow() const override { return false; }
    void OutputSize(int& width, int& height) const override {
        width = raster_.Width();
        height = raster_.Height();
    }

    void Begin(const Color& clear) override {
        Flush();
        drawCalls = triangles = uploads = 0;
        raster_.SetClip(nullptr);
        clear_ = Color32::FromColor(clear);
        frame_.Clear();
        open_ = true;
        if (++frames_ % 120 == 0) Sweep();
    }

    void SetClip(const PixelRect* clip) override { raster_.SetClip(clip); }

    void Submit(const std::shared_ptr<Texture>& texture, const RenderVertex* vertices,
                int vertexCount, const int* indices, int indexCount) override {
        if (vertexCount <= 0 || indexCount <= 0) return;
        SoftImage img;
        uint64_t source = 0;
        if (texture) {
            Entry* e = Upload(texture);
            if (!e) return;
            img = e->texture.ViewFor(vertices, indices, indexCount, SizeClass(),
                                     ArtWorkers::ForEach);
            if (!img.texels) {  // level 0 was let go; this draw needs it
                e->texture.RestoreWith(PixelsOf(*texture));
                e->serial = ++serials_;
                img = e->texture.ViewFor(vertices, indices, indexCount, SizeClass(),
                                         ArtWorkers::ForEach);
            }
            source = e->serial;
        }
        ++drawCalls;
        triangles += indexCount / 3;
        if (!open_) {  // drawn over the last frame without a Begin()
            open_ = over_ = true;
            frame_.Clear();
        }
        frame_.Add(img, source, raster_.ClipBox(), vertices, vertexCount, indices, indexCount);
    }

    // Draws the frame begun: all of it, or only where it differs from the last one.
    void Flush() override {
        if (!open_) return;
        open_ = false;
        const PixelBox whole{0, 0, raster_.Width(), raster_.Height()};
        if (over_) {
            Draw({whole}, false);
            ReleaseRetired();
            over_ = false;
            lastValid_ = false;  // the buffer is no longer the last frame's draws alone
            frame_.Clear();
            return;
        }
        const bool compare = dirtyRects_ && lastValid_ && clear_ == lastClear_;
        Draw(compare ? FrameDamage(last_, frame_, whole.x1, whole.y1)
                     : std::vector<PixelBox>{whole},
             true);
        std::swap(last_, frame_);
        frame_.Clear();
        ReleaseRetired();
        LetOldCopiesGo();
        lastClear_ = clear_;
        lastValid_ = true;
    }

    bool Resize(int width, int height) override {
        if (!ValidSize(width, height)) return false;
        Flush();
        raster_.Resize(width, height);
        lastValid_ = false;
        cache_.clear();  // the size class follows the height
        return true;
    }

    void SetDirtyRects(bool on) override {
        Flush();
        if (on != dirtyRects_) lastValid_ = false;
        dirtyRects_ = on;
    }
    bool DirtyRects() const override { return dirtyRects_; }

    void TrimTextures() override {
        Flush();
        KeepRecent();
        TexelPool::FreeKept();
    }

    // Decoded into level 0, premultiplied, and the copy at the size class made, on the decode
    // thread.
    Assets::DrawPreparation DecodePreparation() const override {
        return [ratio = SizeClass()](int w, int h, const PixelWriter& write) {
            auto copy = std::make_shared<PreparedSoftTexture>();
            copy->classRatio = ratio;
            bool written = false;
            copy->texture.PrepareWith(
                w, h,
                [&](uint8_t* straight, const PixelRowsDone& rowsDone) {
                    written = write(straight, rowsDone);
                },
                ratio, ArtWorkers::ForEach);
            return written ? std::shared_ptr<TextureDrawCopy>(std::move(copy)) : nullptr;
        };
    }

    bool HoldsReady(const Texture& texture) const override {
        const auto it = cache_.find(texture.Id());
        return it != cache_.end() && it->second.version == texture.AppliedVersion() &&
               it->second.texture.width == texture.Width() &&
               it->second.texture.height == texture.Height();
    }

    void SetThreads(int threads) override {
        Flush();
        if (threads <= 1)
            workers_.reset();
        else if (!workers_ || workers_->Threads() != threads)
            workers_ = std::make_unique<BandWorkers>(threads);
    }

    bool ReadPixels(RasterImage& out) override {
        Flush();
        PartRunner run;
        if (workers_)
            run = [this](int count, const std::function<void(int)>& part) {
                workers_->Run(count, part);
            };
        raster_.CopyTo(out, run);
        return !out.Empty();
    }

    bool ReadPixel(int x, int yFromTop, uint8_t rgba[4]) override {
        if (x < 0 || yFromTop < 0 || x >= raster_.Width() || yFromTop >= raster_.Height())
            return false;
        Flush();
        raster_.Pixel(x, yFromTop, rgba);
        return true;
    }

private:
    // Canvas art is authored for 1080 rows: how much a frame of this height shrinks it.
    double SizeClass() const { return raster_.Height() > 0 ? 1080.0 / raster_.Height() : 1; }

    // A texture's pixels as of its last Apply(), premultiplied.
    struct Entry {
        uint64_t version = 0;
        int lastFrame = 0;
        uint64_t serial = 0;  // changes whenever the texels may have
        SoftTexture texture;
        std::weak_ptr<Texture> owner;
        bool letGo = false;  // its texels were let go within the scene; loaded again when drawn
        SoftTexture::DrawHistory history;  // of the texels let go
    };

    Entry* Upload(const std::shared_ptr<Texture>& texture) {
        int w = texture->Width(), h = texture->Height();
        if (w <= 0 || h <= 0) return nullptr;
        Entry& e = cache_[texture->Id()];
        e.lastFrame = frames_;
        if (e.version == texture->AppliedVersion() && e.texture.width == w && e.texture.height == h)
            return &e;
        auto copy = std::dynamic_pointer_cast<PreparedSoftTexture>(texture->TakeDrawCopy());
        if (copy && copy->classRatio == SizeClass() && copy->texture.width == w &&
            copy->texture.height == h)
            e.texture = std::move(copy->texture);
        else if (texture->WaitsForPixels())  // decoded into level 0, its pixels not kept
            e.texture.LoadWith(w, h, PixelsOf(*texture));
        else
            texture->UsePixels([&](const auto& px) { e.texture.Load(px, w, h); });
        if (e.letGo) e.texture.SetHistory(e.history);
        e.letGo = false;
        e.version = texture->AppliedVersion();
        e.serial = ++serials_;
        e.owner = texture;
        ++uploads;
        return &e;
    }

    // Writes the texture's pixels for SoftTexture, decoded and premultiplied in parts.
    static SoftTexture::Writer PixelsOf(const Texture& texture) {
        return [&texture](uint8_t* straight, const PixelRowsDone& rowsDone) {
            texture.CopyPixels(straight, rowsDone);
        };
    }

    // Drawn: the copies textures replaced meanwhile can go, and a restored level 0 of art
    // decoded from its file that this frame did not draw from.
    void ReleaseRetired() {
        for (auto& [id, e] : cache_) {
            const auto owner = e.owner.lock();
            e.texture.ReleaseRetired(owner && owner->WaitsForPixels() &&
                                     owner->AppliedVersion() == e.version);
        }
    }

    void Sweep() {
        for (auto it = cache_.begin(); it != cache_.end();)
            it = it->second.owner.expired() ? cache_.erase(it) : std::next(it);
    }

    // Keeps the copies drawn last, up to kKeptBytes, so a scene loaded again draws at once.
    // What is kept stays resident while the next scene's art is decoded on top of it; with
    // level 0 of most art let go, entries are small and the budget itself sets that cost.
    void KeepRecent() {
        Sweep();
        std::vector<std::pair<int, uint64_t>> byUse;  // last frame drawn, texture id
        size_t total = 0;
        for (const auto& [id, e] : cache_) {
            byUse.push_back({e.lastFrame, id});
            total += e.texture.MemoryBytes();
        }
        std::sort(byUse.begin(), byUse.end());
        for (const auto& [frame, id] : byUse) {
            if (total <= kKeptBytes) break;
            total -= cache_[id].texture.MemoryBytes();
            cache_.erase(id);
        }
    }
    static constexpr size_t kKeptBytes = size_t(16) << 20;

    // Within a scene, beyond kDrawnBytes: the texels of the art drawn least recently (not in
    // this frame) go, the entries stay with what chooses the copies their draws are made
    // from, so art drawn again draws the same pixels as if it had been kept.
    void LetOldCopiesGo() {
        std::vector<std::pair<int, Entry*>> byUse;  // last frame drawn
        size_t total = 0;
        for (auto& [id, e] : cache_) {
            const size_t bytes = e.texture.MemoryBytes();
            total += bytes;
            if (bytes > 0 && e.lastFrame < frames_) byUse.push_back({e.lastFrame, &e});
        }
        if (total <= kDrawnBytes) return;
        std::sort(byUse.begin(), byUse.end(),
                  [](const auto& a, const auto& b) { return a.first < b.first; });
        for (auto& [frame, e] : byUse) {
            if (total <= kDrawnBytes) break;
            total -= e->texture.MemoryBytes();
            e->history = e->texture.History();
            e->texture = SoftTexture();
            e->letGo = true;
            e->version = 0;  // loaded again when next drawn
        }
    }
    // Within a scene: what its frames drew most recently, when art is let go meanwhile.
    static constexpr size_t kDrawnBytes = size_t(40) << 20;

    // Clears (when asked) and draws the boxes of the frame, in bands of rows on the
    // workers when there are some.
    void Draw(const std::vector<PixelBox>& boxes, bool clear) {
        redrawnPixels = 0;
        if (boxes.empty()) return;
        int top = raster_.Height(), bottom = 0;
        for (const PixelBox& b : boxes) {
            top = std::min(top, b.y0);
            bottom = std::max(bottom, b.y1);
            redrawnPixels += int64_t(b.x1 - b.x0) * (b.y1 - b.y0);
        }
        const int rows = bottom - top;
        if (rows <= 0) return;
        const int bands = workers_ ? std::clamp(rows / 16, 1, workers_->Threads() * 3) : 1;
        auto band = [&](int k) {
            const int y0 = top + k * rows / bands, y1 = top + (k + 1) * rows / bands;
            for (const PixelBox& b : boxes) {
                const PixelBox area{b.x0, std::max(b.y0, y0), b.x1, std::min(b.y1, y1)};
                if (area.y0 >= area.y1 || area.x0 >= area.x1) continue;
                if (clear) raster_.Clear(clear_.r, clear_.g, clear_.b, clear_.a, area);
                for (const RecordedDraw& d : frame_.Draws())
                    if (d.bounds.x0 < area.x1 && area.x0 < d.bounds.x1 && d.bounds.y0 < area.y1 &&
                        area.y0 < d.bounds.y1)
                        raster_.DrawTrianglesIn(d.image, frame_.Vertices(d), frame_.Indices(d),
                                                d.indexCount, d.clip, area);
            }
        };
        if (workers_)
            workers_->Run(bands, band);
        else
            band(0);
    }

    SoftRaster raster_;
    std::unordered_map<uint64_t, Entry> cache_;  // entries stay put while the map grows
    uint64_t serials_ = 0;                       // texture copies made, for Entry::serial
    std::unique_ptr<BandWorkers> workers_;
    FrameDraws frame_;  // the draws since Begin()
    FrameDraws last_;   // the draws of the frame in the buffer
    Color32 clear_, lastClear_;
    bool open_ = false;       // a frame was begun (or drawn over) and not flushed
    bool over_ = false;       // draws came without a Begin(): over the buffer as it is
    bool lastValid_ = false;  // last_ and lastClear_ made the buffer
    bool dirtyRects_ = true;
    int frames_ = 0;
};

bool ValidSize(int width, int height) {
    if (width > 0 && height > 0 && width <= 16384 && height <= 16384) return true;
    Log::Error("Renderer: offscreen size " + std::to_string(width) + "x" + std::to_string(height) +
               " is not valid");
    return false;
}

}  // namespace

std::unique_ptr<RenderBackend> CreateOffscreenBackend(int width, int height) {
    if (!ValidSize(width, height)) return nullptr;
    return std::make_unique<OffscreenBackend>(width, height);
}

}  // namespace stage
