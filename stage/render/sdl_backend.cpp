/*
 * Collects triangles into batches for one SDL_Renderer and keeps an SDL copy of each texture they
 * sample. Begin() starts a frame, and Submit() brings the texture up to date and appends to the
 * batch. The batch is drawn when the texture or clip changes or pixels are read; a final Flush()
 * draws what remains. Attach() must come before any drawing, and Detach() before the renderer is
 * destroyed.
 */
#include "stage/render/sdl_backend.h"

#include <cmath>
#include <cstring>

#include "stage/core/log.h"
#include "stage/render/svg_raster.h"
#include "stage/render/texture.h"

namespace stage {

RenderBackend::~RenderBackend() = default;

void RenderBackend::Attach(SDL_Renderer* renderer) {
    renderer_ = renderer;
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    // One opaque white texel lets untextured triangles take the same path as textured ones:
    // multiplying by white leaves the vertex colours unchanged.
    white_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 1, 1);
    if (white_) {
        uint32_t px = 0xffffffffu;
        SDL_UpdateTexture(white_, nullptr, &px, 4);
        SDL_SetTextureBlendMode(white_, SDL_BLENDMODE_BLEND);
    }
}

void RenderBackend::Detach() {
    for (auto& [id, e] : cache_)
        if (e.texture) SDL_DestroyTexture(e.texture);
    cache_.clear();
    if (white_) SDL_DestroyTexture(white_);
    white_ = nullptr;
}

void RenderBackend::Begin(const Color& clear) {
    drawCalls = triangles = uploads = 0;
    // Triangles still queued from the last frame are dropped, not drawn.
    vertices_.clear();
    indices_.clear();
    batchTexture_ = nullptr;
    SDL_RenderSetClipRect(renderer_, nullptr);
    Color32 c = Color32::FromColor(clear);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    SDL_RenderClear(renderer_);
    // Sweeps on every 120th frame, when the batch is empty, so no queued triangle refers to a
    // texture it destroys.
    if (++frames_ % 120 == 0) Sweep();
}

void RenderBackend::SetClip(const SDL_Rect* clip) {
    // Queued triangles belong to the old clip, so they are drawn before it changes.
    Flush();
    SDL_RenderSetClipRect(renderer_, clip);
}

SDL_Texture* RenderBackend::Upload(const std::shared_ptr<Texture>& texture) {
    if (!texture) return white_;
    int w = texture->Width(), h = texture->Height();
    if (w <= 0 || h <= 0) return nullptr;
    Entry& e = cache_[texture->Id()];
    // The copy is reused only while both the applied version and the size match. A new version
    // alone refills the existing SDL texture; a new size needs another one.
    if (e.texture && e.version == texture->AppliedVersion() && e.width == w && e.height == h)
        return e.texture;
    if (e.texture && (e.width != w || e.height != h)) {
        SDL_DestroyTexture(e.texture);
        e.texture = nullptr;
    }
    if (!e.texture) {
        e.texture =
            SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h);
        if (!e.texture) {
            Log::Error("Renderer: cannot create a " + std::to_string(w) + "x" + std::to_string(h) +
                       " texture: " + SDL_GetError());
            // Removes the entry just made, so a later Submit() starts over. The reference e is
            // dead from here on.
            cache_.erase(texture->Id());
            return nullptr;
        }
        SDL_SetTextureBlendMode(e.texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(e.texture, SDL_ScaleModeLinear);
        e.width = w;
        e.height = h;
        e.owner = texture;
    }
    // Straight RGBA bytes to ARGB8888 words.
    const std::vector<uint8_t>& src = texture->Bytes();
    // The buffer is a member so its memory is reused between uploads. Bytes 11 22 33 ff (hex,
    // RGBA) become the word ff112233.
    convert_.resize(size_t(w) * h);
    for (size_t i = 0, n = convert_.size(); i < n; ++i) {
        const uint8_t* p = &src[i * 4];
        convert_[i] =
            (uint32_t(p[3]) << 24) | (uint32_t(p[0]) << 16) | (uint32_t(p[1]) << 8) | p[2];
    }
    SDL_UpdateTexture(e.texture, nullptr, convert_.data(), w * 4);
    e.version = texture->AppliedVersion();
    ++uploads;
    return e.texture;
}

void RenderBackend::Sweep() {
    for (auto it = cache_.begin(); it != cache_.end();) {
        // The cache holds only weak pointers, so it does not keep a texture alive; its copy goes
        // at the first sweep after the last owner has let go.
        if (it->second.owner.expired()) {
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            it = cache_.erase(it);
        } else {
            ++it;
        }
    }
}

void RenderBackend::Submit(const std::shared_ptr<Texture>& texture, const SDL_Vertex* vertices,
                           int vertexCount, const int* indices, int indexCount) {
    if (vertexCount <= 0 || indexCount <= 0) return;
    SDL_Texture* t = Upload(texture);
    if (!t) return;
    // Only neighbouring submits with the same texture share a batch, which keeps the draw order.
    if (t != batchTexture_) {
        Flush();
        batchTexture_ = t;
    }
    // Indices count from the caller's first vertex, so they are shifted: with 4 vertices already
    // queued, 0 1 2 become 4 5 6.
    int base = int(vertices_.size());
    vertices_.insert(vertices_.end(), vertices, vertices + vertexCount);
    for (int i = 0; i < indexCount; ++i) indices_.push_back(base + indices[i]);
}

void RenderBackend::Flush() {
    if (!indices_.empty()) {
        SDL_RenderGeometry(renderer_, batchTexture_, vertices_.data(), int(vertices_.size()),
                           indices_.data(), int(indices_.size()));
        ++drawCalls;
        triangles += int(indices_.size() / 3);
    }
    vertices_.clear();
    indices_.clear();
}

bool RenderBackend::ReadPixels(RasterImage& out) {
    // Queued triangles are not in the frame until flushed, so a read without this would miss them.
    Flush();
    int w = 0, h = 0;
    OutputSize(w, h);
    if (w <= 0 || h <= 0) return false;
    out.width = w;
    out.height = h;
    out.rgba.assign(size_t(w) * h * 4, 0);
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, out.rgba.data(), w * 4) !=
        0) {
        Log::Error(std::string("Renderer: cannot read the frame: ") + SDL_GetError());
        return false;
    }
    return true;
}

bool RenderBackend::ReadPixel(int x, int yFromTop, uint8_t rgba[4]) {
    Flush();
    SDL_Rect r{x, yFromTop, 1, 1};
    return SDL_RenderReadPixels(renderer_, &r, SDL_PIXELFORMAT_RGBA32, rgba, 4) == 0;
}

}  // namespace stage
