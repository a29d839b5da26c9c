/*
 * Holds pictures as RGBA8 bytes that are either the texture's own or still waiting with a source,
 * and lists live textures by id so scene data can refer to them. Reads go through Pixels(), which
 * loads on first use; writes go through Own(), which also cuts the tie to the source. Changes mark
 * the texture dirty until Apply() raises the version. The factories register each texture and the
 * destructor removes it. Only the registry is locked; the pixels and flags of a texture are not.
 */
#include "stage/render/texture.h"

#include <atomic>
#include <cmath>
#include <cstring>
#include <mutex>
#include <unordered_map>

#include "stage/core/log.h"
#include "stage/render/art_workers.h"
#include "stage/render/assets.h"
#include "stage/render/svg_raster.h"

namespace stage {
namespace {

// Starts at 1, so no texture gets id 0; atomic, so textures made on different threads get
// different ids.
std::atomic<uint64_t> g_nextId{1};

// Weak pointers let a texture be found without keeping it alive; the mutex guards the map.
struct Registry {
    std::mutex mutex;
    std::unordered_map<uint64_t, std::weak_ptr<Texture>> live;
};
Registry& Live() {
    static Registry* r = new Registry();  // outlives static textures at exit
    return *r;
}

// Called by the factories, not the constructor, because a weak pointer can only be made once a
// shared pointer owns the texture.
std::shared_ptr<Texture> Register(std::shared_ptr<Texture> t) {
    Registry& r = Live();
    std::lock_guard lock(r.mutex);
    r.live[t->Id()] = t;
    return t;
}

uint8_t ToByte(float v) {
    // Rounds to the nearest step: 0.5 * 255 = 127.5 becomes 128, where a plain cast would give
    // 127.
    return uint8_t(std::lround(Mathf::Clamp01(v) * 255.0f));
}

}  // namespace

Color32 Color32::FromColor(const Color& c) {
    return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)};
}

Texture::Texture() : id_(g_nextId++) {}

Texture::~Texture() {
    Registry& r = Live();
    std::lock_guard lock(r.mutex);
    r.live.erase(id_);
}

std::shared_ptr<Texture> Texture::Create(int width, int height, Color fill) {
    auto t = std::shared_ptr<Texture>(new Texture());
    t->Resize(width, height, fill);
    // Resize() marks the texture dirty through Fill(), but the initial version 1 already stands
    // for these first pixels.
    t->dirty_ = false;
    return Register(std::move(t));
}

std::shared_ptr<Texture> Texture::FromImage(const RasterImage& image, std::string name) {
    RasterImage copy = image;
    return FromImage(std::move(copy), std::move(name));
}

std::shared_ptr<Texture> Texture::FromImage(RasterImage&& image, std::string name) {
    auto t = std::shared_ptr<Texture>(new Texture());
    t->name_ = std::move(name);
    // An image whose byte count does not fit its size is not taken: the result is a registered 0 x
    // 0 texture, not null.
    if (!image.Empty() && image.rgba.size() == size_t(image.width) * image.height * 4) {
        t->width_ = image.width;
        t->height_ = image.height;
        t->rgba_ = std::move(image.rgba);
    }
    return Register(std::move(t));
}

std::shared_ptr<Texture> Texture::FromSource(int width, int height, std::string name,
                                             std::shared_ptr<TexturePixelSource> source) {
    auto t = std::shared_ptr<Texture>(new Texture());
    t->name_ = std::move(name);
    if (width > 0 && height > 0 && source) {
        t->width_ = width;
        t->height_ = height;
        t->source_ = std::move(source);
        // Cleared only together with a set source_, which Pixels() relies on when it calls the
        // source without a null check.
        t->loaded_ = false;
    }
    return Register(std::move(t));
}

const std::vector<uint8_t>& Texture::Pixels() const {
    if (!loaded_) {
        rgba_ = source_->Load(width_, height_);
        // Forces the exact size: a short result is padded with zero bytes, so Offset() stays
        // within the buffer for every valid pixel.
        rgba_.resize(size_t(width_) * height_ * 4);
        loaded_ = true;
    }
    return rgba_;
}

std::vector<uint8_t>& Texture::Own() {
    // Must come before the reset: with the source gone and loaded_ still false, the pixels could
    // not be loaded.
    Pixels();
    source_.reset();
    return rgba_;
}

void Texture::UsePixels(const std::function<void(const std::vector<uint8_t>&)>& use) const {
    if (!WaitsForPixels()) {
        use(rgba_);
        return;
    }
    // This buffer lives only for the call and loaded_ stays false, so another call loads again,
    // and `use` must not keep the reference.
    std::vector<uint8_t> once = source_->Load(width_, height_);
    once.resize(size_t(width_) * height_ * 4);
    use(once);
}

void Texture::CopyPixels(uint8_t* out, const PixelRowsDone& rowsDone) const {
    if (WaitsForPixels()) {
        source_->LoadInto(width_, height_, out, rowsDone);
        return;
    }
    // `out` must hold width * height * 4 bytes; the smaller size is copied because callers of
    // MutableBytes() can change the vector's length.
    std::memcpy(out, rgba_.data(), std::min(rgba_.size(), size_t(width_) * height_ * 4));
    if (rowsDone) ForRowBands(height_, ArtWorkers::ForEach, rowsDone);
}

void TexturePixelSource::LoadInto(int width, int height, uint8_t* out,
                                  const PixelRowsDone& rowsDone) {
    // The default goes through a temporary buffer, and rows are reported only after the whole
    // copy; a source that can decode in place overrides this.
    const std::vector<uint8_t> px = Load(width, height);
    std::memcpy(out, px.data(), std::min(px.size(), size_t(width) * height * 4));
    if (rowsDone) ForRowBands(height, ArtWorkers::ForEach, rowsDone);
}

std::shared_ptr<TextureDrawCopy> Texture::TakeDrawCopy() {
    // Moving out leaves drawCopy_ null, so the copy is handed over once; after that the source, if
    // still attached, is asked.
    if (drawCopy_) return std::move(drawCopy_);
    return source_ ? source_->TakeDrawCopy() : nullptr;
}

std::shared_ptr<Texture> Texture::FindById(uint64_t id) {
    Registry& r = Live();
    std::lock_guard lock(r.mutex);
    auto it = r.live.find(id);
    // An entry can outlast its texture for a moment, until the destructor gets the lock; lock()
    // then gives null.
    return it == r.live.end() ? nullptr : it->second.lock();
}

Color Texture::GetPixel(int x, int y) const {
    return GetPixel32(x, y).ToColor();
}

Color32 Texture::GetPixel32(int x, int y) const {
    if (!Inside(x, y)) return {};
    // Offset() flips y, as rows are stored top first: in a 4 x 3 texture, pixel (0, 0) is at byte
    // (2 * 4 + 0) * 4 = 32.
    const uint8_t* p = &Pixels()[Offset(x, y)];
    return {p[0], p[1], p[2], p[3]};
}

void Texture::SetPixel(int x, int y, const Color& c) {
    SetPixel32(x, y, Color32::FromColor(c));
}

void Texture::SetPixel32(int x, int y, Color32 c) {
    // Checked before Own(), so an ignored write neither loads the pixels nor drops the source.
    if (!Inside(x, y)) return;
    uint8_t* p = &Own()[Offset(x, y)];
    p[0] = c.r;
    p[1] = c.g;
    p[2] = c.b;
    p[3] = c.a;
    dirty_ = true;
}

std::vector<Color> Texture::GetPixels() const {
    std::vector<Color> out;
    out.reserve(size_t(width_) * height_);
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) out.push_back(GetPixel(x, y));
    return out;
}

std::vector<Color32> Texture::GetPixels32() const {
    std::vector<Color32> out;
    out.reserve(size_t(width_) * height_);
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) out.push_back(GetPixel32(x, y));
    return out;
}

bool Texture::SetPixels(const std::vector<Color>& pixels) {
    // A wrong count is refused before anything is written, so the old pixels stay whole.
    if (pixels.size() != size_t(width_) * height_) {
        Log::Error("Texture: SetPixels got " + std::to_string(pixels.size()) + " pixels for " +
                   std::to_string(width_) + "x" + std::to_string(height_));
        return false;
    }
    // Values are taken from the bottom row up, the order GetPixels() returns, so its result can be
    // passed straight back.
    size_t i = 0;
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) SetPixel(x, y, pixels[i++]);
    dirty_ = true;
    return true;
}

bool Texture::SetPixels32(const std::vector<Color32>& pixels) {
    if (pixels.size() != size_t(width_) * height_) {
        Log::Error("Texture: SetPixels32 got " + std::to_string(pixels.size()) + " pixels for " +
                   std::to_string(width_) + "x" + std::to_string(height_));
        return false;
    }
    size_t i = 0;
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) SetPixel32(x, y, pixels[i++]);
    dirty_ = true;
    return true;
}

void Texture::Fill(const Color& c) {
    Color32 v = Color32::FromColor(c);
    Own();
    for (size_t i = 0; i + 3 < rgba_.size(); i += 4) {
        rgba_[i] = v.r;
        rgba_[i + 1] = v.g;
        rgba_[i + 2] = v.b;
        rgba_[i + 3] = v.a;
    }
    dirty_ = true;
}

void Texture::Resize(int width, int height, Color fill) {
    width_ = std::max(0, width);
    height_ = std::max(0, height);
    // The source goes and loaded_ is set before Fill(), whose call to Own() would otherwise load
    // the old picture at the new size.
    source_.reset();
    loaded_ = true;
    rgba_.assign(size_t(width_) * height_ * 4, 0);
    drawCopy_.reset();
    Fill(fill);
}

void Texture::Apply() {
    ++appliedVersion_;
    dirty_ = false;
    // The prepared copy shows the pixels from before the change and must not be drawn for the new
    // version.
    drawCopy_.reset();
}

RasterImage Texture::ToImage() const {
    RasterImage img;
    img.width = width_;
    img.height = height_;
    // Loads waiting pixels and keeps them in the texture; both sides store the top row first, so
    // no flip is needed.
    img.rgba = Pixels();
    return img;
}

bool Texture::SavePng(const std::string& path) const {
    if (width_ <= 0 || height_ <= 0) {
        Log::Error("Texture: cannot save an empty texture to " + path);
        return false;
    }
    return WritePng(path, ToImage());
}

// ---- Scene data ----

bool FieldTraits<std::shared_ptr<Texture>>::Read(const Json& j, std::shared_ptr<Texture>& out,
                                                 DataContext& ctx) {
    if (j.is_null()) {
        out = nullptr;
        return true;
    }
    if (j.is_object() && j.contains("$texture") && j["$texture"].is_number_unsigned()) {
        // The id may belong to a texture that is gone; the field then becomes null and the read
        // still succeeds.
        out = Texture::FindById(j["$texture"].get<uint64_t>());
        return true;
    }
    if (!j.is_string()) return false;
    const std::string path = j.get<std::string>();
    out = Assets::TryLoadTexture(path);
    if (!out) {
        ctx.Problem("unknown texture '" + path + "' (no art at that path)");
        // A missing picture is reported yet counts as read; false is kept for JSON of the wrong
        // kind.
        out = Assets::Placeholder();
    }
    return true;
}

Json FieldTraits<std::shared_ptr<Texture>>::Write(const std::shared_ptr<Texture>& v,
                                                  DataContext& ctx) {
    if (!v) return nullptr;
    // Clones refer to the very same texture by id, and so do nameless ones, which have no path to
    // write. Such an id can be read back only while that texture lives.
    if (ctx.cloning || v->Name().empty()) return Json{{"$texture", v->Id()}};
    return v->Name();
}

}  // namespace stage
