// Offscreen back end: draws with the software rasterizer into memory. Needs neither a display
// nor SDL's video subsystem, so headless runs and tests draw real frames.
#include <algorithm>
#include <thread>
#include <unordered_map>

#include "stage/core/log.h"
#include "stage/render/art_workers.h"
#include "stage/render/band_workers.h"
#include "stage/render/render_backend.h"
#include "stage/render/renderer.h"
#include "stage/render/soft_raster.h"
#include "stage/render/soft_texture.h"
#include "stage/render/svg_raster.h"
#include "stage/render/texture.h"

namespace stage {
namespace {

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
        Color32 c = Color32::FromColor(clear);
        raster_.Clear(c.r, c.g, c.b, c.a);
        if (++frames_ % 120 == 0) Sweep();
    }

    void SetClip(const PixelRect* clip) override { raster_.SetClip(clip); }

    void Submit(const std::shared_ptr<Texture>& texture, const RenderVertex* vertices,
                int vertexCount, const int* indices, int indexCount) override {
        if (vertexCount <= 0 || indexCount <= 0) return;
        SoftImage img;
        if (texture) {
            Entry* e = Upload(texture);
            if (!e) return;
            img = e->texture.ViewFor(vertices, indices, indexCount, SizeClass());
            if (!img.texels) {  // level 0 was let go; this draw needs it
                e->texture.RestoreWith([&](uint8_t* straight) { texture->CopyPixels(straight); });
                img = e->texture.ViewFor(vertices, indices, indexCount, SizeClass());
            }
        }
        ++drawCalls;
        triangles += indexCount / 3;
        if (!workers_) {
            raster_.DrawTriangles(img, vertices, indices, indexCount);
            return;
        }
        calls_.push_back({img, raster_.ClipBox(), vertices_.size(), indices_.size(), indexCount});
        vertices_.insert(vertices_.end(), vertices, vertices + vertexCount);
        indices_.insert(indices_.end(), indices, indices + indexCount);
    }

    // Draws the calls kept since the last flush, one band of rows per job.
    void Flush() override {
        if (calls_.empty()) return;
        const int h = raster_.Height();
        const int bands = std::clamp(h / 16, 1, workers_->Threads() * 3);
        workers_->Run(bands, [&](int band) {
            const int y0 = band * h / bands, y1 = (band + 1) * h / bands;
            for (const Call& c : calls_)
                raster_.DrawTriangleRows(c.image, &vertices_[c.vertex], &indices_[c.index],
                                         c.indexCount, c.clip, y0, y1);
        });
        calls_.clear();
        vertices_.clear();
        indices_.clear();
    }

    void TrimTextures() override {
        Flush();
        KeepRecent();
    }

    // Premultiplied, and the copy at the size class made, on the decode thread.
    Assets::DrawPreparation DecodePreparation() const override {
        return [ratio = SizeClass()](RasterImage&& image) {
            auto copy = std::make_shared<PreparedSoftTexture>();
            copy->classRatio = ratio;
            copy->texture.Prepare(std::move(image.rgba), image.width, image.height, ratio,
                                  ArtWorkers::ForEach);
            return std::shared_ptr<TextureDrawCopy>(std::move(copy));
        };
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
        raster_.CopyTo(out);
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
        SoftTexture texture;
        std::weak_ptr<Texture> owner;
    };

    Entry* Upload(const std::shared_ptr<Texture>& texture) {
        int w = texture->Width(), h = texture->Height();
        if (w <= 0 || h <= 0) return nullptr;
        Entry& e = cache_[texture->Id()];
        e.lastFrame = frames_;
        if (e.version == texture->AppliedVersion() && e.texture.width == w && e.texture.height == h)
            return &e;
        auto copy = std::dynamic_pointer_cast<PreparedSoftTexture>(texture->TakeDrawCopy());
        if (!copy)  // art not decoded yet: prepared from its file, its pixels not kept
            copy = std::dynamic_pointer_cast<PreparedSoftTexture>(
                texture->MakeDrawCopy(DecodePreparation()));
        if (copy && copy->classRatio == SizeClass() && copy->texture.width == w &&
            copy->texture.height == h)
            e.texture = std::move(copy->texture);
        else
            texture->UsePixels([&](const auto& px) { e.texture.Load(px, w, h); });
        e.version = texture->AppliedVersion();
        e.owner = texture;
        ++uploads;
        return &e;
    }

    void Sweep() {
        for (auto it = cache_.begin(); it != cache_.end();)
            it = it->second.owner.expired() ? cache_.erase(it) : std::next(it);
    }

    // Keeps the copies drawn last, up to kKeptBytes, so a scene loaded again draws at once.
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
    static constexpr size_t kKeptBytes = size_t(32) << 20;

    struct Call {
        SoftImage image;
        SoftRaster::Box clip;
        size_t vertex, index;
        int indexCount;
    };

    SoftRaster raster_;
    std::unordered_map<uint64_t, Entry> cache_;  // entries stay put while the map grows
    std::unique_ptr<BandWorkers> workers_;
    std::vector<Call> calls_;
    std::vector<RenderVertex> vertices_;
    std::vector<int> indices_;
    int frames_ = 0;
};

}  // namespace

std::unique_ptr<RenderBackend> CreateOffscreenBackend(int width, int height) {
    if (width <= 0 || height <= 0 || width > 16384 || height > 16384) {
        Log::Error("Renderer: offscreen size " + std::to_string(width) + "x" +
                   std::to_string(height) + " is not valid");
        return nullptr;
    }
    return std::make_unique<OffscreenBackend>(width, height);
}

}  // namespace stage
