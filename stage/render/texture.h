#pragma once
// A picture in memory: straight (not premultiplied) RGBA8 pixels that components can read
// and change, and that the renderer uploads once per Apply().
//
// Pixel coordinates run x right and y up from the bottom-left corner, as the picture is
// seen on screen. Changes show on screen after Apply().
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "stage/core/math.h"
#include "stage/core/type_registry.h"

namespace stage {

struct RasterImage;

struct Color32 {
    uint8_t r = 0, g = 0, b = 0, a = 0;
    bool operator==(const Color32&) const = default;
    Color ToColor() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }
    static Color32 FromColor(const Color& c);
};

// Pixels made ready for drawing ahead of the first draw (by a decode thread, for the
// renderer's back end); what they hold is the back end's business.
struct TextureDrawCopy {
    virtual ~TextureDrawCopy() = default;
};

// Called with rows [firstRow, endRow) (file order) of pixels written and final; may run on
// worker threads, for different rows at once.
using PixelRowsDone = std::function<void(int firstRow, int endRow)>;

// Writes width x height straight RGBA8 pixels (file order) into `out`, each row handed to
// `rowsDone` once written; false when the pixels cannot be had (`out` then holds nothing
// promised).
using PixelWriter = std::function<bool(uint8_t* out, const PixelRowsDone& rowsDone)>;

// What a back end makes of art's width x height pixels so they are ready to draw (null:
// nothing): `write` puts them straight into memory of the back end's own.
using DrawPreparation =
    std::function<std::shared_ptr<TextureDrawCopy>(int width, int height, const PixelWriter& write)>;

// Where the pixels of a texture come from until they are first needed (an art file).
class TexturePixelSource {
public:
    virtual ~TexturePixelSource() = default;
    // The width x height pixels, file order. When they cannot be had, logs (once) and gives
    // a stand-in of that size.
    virtual std::vector<uint8_t> Load(int width, int height) = 0;
    // Load() into `out` (width x height x 4 bytes), without a copy of its own if it can;
    // every row is handed to `rowsDone` (if given) once written.
    virtual void LoadInto(int width, int height, uint8_t* out, const PixelRowsDone& rowsDone = {});
    // A draw copy made ahead (on a decode thread), taken once; null when there is none.
    virtual std::shared_ptr<TextureDrawCopy> TakeDrawCopy() { return nullptr; }
};

class Texture {
public:
    // A texture of width x height filled with `fill`.
    static std::shared_ptr<Texture> Create(int width, int height, Color fill = Color::Clear());
    // Takes the pixels of a decoded image (rows top to bottom, as files store them).
    static std::shared_ptr<Texture> FromImage(const RasterImage& image, std::string name = {});
    static std::shared_ptr<Texture> FromImage(RasterImage&& image, std::string name = {});
    // A texture whose pixels are loaded from `source` when first read (or drawn).
    static std::shared_ptr<Texture> FromSource(int width, int height, std::string name,
                                               std::shared_ptr<TexturePixelSource> source);
    // A live texture by Id() (null once it is gone).
    static std::shared_ptr<Texture> FindById(uint64_t id);

    int Width() const { return width_; }
    int Height() const { return height_; }
    // The asset path it was loaded from ("common/button"), or "" for made textures.
    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    // Unique for the run; never reused.
    uint64_t Id() const { return id_; }

    // Out-of-range reads give a clear colour; out-of-range writes are ignored.
    Color GetPixel(int x, int y) const;
    Color32 GetPixel32(int x, int y) const;
    void SetPixel(int x, int y, const Color& c);
    void SetPixel32(int x, int y, Color32 c);
    // All pixels, row by row from the bottom row up (index = y * width + x).
    std::vector<Color> GetPixels() const;
    std::vector<Color32> GetPixels32() const;
    // False (logged) when the count is not width * height.
    bool SetPixels(const std::vector<Color>& pixels);
    bool SetPixels32(const std::vector<Color32>& pixels);
    void Fill(const Color& c);
    // Changes the size; the pixels become `fill`.
    void Resize(int width, int height, Color fill = Color::Clear());

    // Makes the changes since the last Apply() visible: the renderer uploads again.
    void Apply();
    // Counts Apply() calls (and the creation): the renderer compares it with its upload.
    uint64_t AppliedVersion() const { return appliedVersion_; }
    // Pixels changed since the last Apply().
    bool Dirty() const { return dirty_; }

    // Raw RGBA8 bytes, rows top to bottom (file order), 4 bytes per pixel.
    const std::vector<uint8_t>& Bytes() const { return Pixels(); }
    // Writable raw bytes; marks the texture dirty.
    std::vector<uint8_t>& MutableBytes() {
        dirty_ = true;
        return Own();
    }
    // The pixels are still with their source: nothing has read or changed them yet.
    bool WaitsForPixels() const { return source_ && !loaded_; }
    // A draw copy rides on the texture (or its source) until the back end takes it; Apply()
    // and Resize() drop it, as it shows the pixels from before.
    void SetDrawCopy(std::shared_ptr<TextureDrawCopy> copy) { drawCopy_ = std::move(copy); }
    std::shared_ptr<TextureDrawCopy> TakeDrawCopy();
    // Hands the pixels (as Bytes()) to `use`; pixels that wait with their source are read
    // for this use alone and stay there (for copies that the back end makes).
    void UsePixels(const std::function<void(const std::vector<uint8_t>&)>& use) const;
    // Writes the pixels (as Bytes(): width x height x 4) to `out`; pixels that wait with
    // their source are decoded straight there and stay with the source. Each row is handed
    // to `rowsDone` (if given) once written, on worker threads while others are written.
    void CopyPixels(uint8_t* out, const PixelRowsDone& rowsDone = {}) const;

    // A copy as a file-order image (for PNG writing).
    RasterImage ToImage() const;
    bool SavePng(const std::string& path) const;

    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;
    ~Texture();

private:
    Texture();
    size_t Offset(int x, int y) const { return (size_t(height_ - 1 - y) * width_ + x) * 4; }
    // The pixels, loaded from the source on first use.
    const std::vector<uint8_t>& Pixels() const;
    // The pixels for changing: from now on they are the texture's own, not the source's.
    std::vector<uint8_t>& Own();
    bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }

    uint64_t id_;
    int width_ = 0;
    int height_ = 0;
    std::string name_;
    mutable std::vector<uint8_t> rgba_;
    std::shared_ptr<TexturePixelSource> source_;  // null: the pixels are the texture's own
    mutable bool loaded_ = true;                  // rgba_ holds the pixels
    uint64_t appliedVersion_ = 1;
    bool dirty_ = false;
    std::shared_ptr<TextureDrawCopy> drawCopy_;
};

using TexturePtr = std::shared_ptr<Texture>;

// Scene data names a texture by its art path: "texture": "levels/bg_level1".
// An unknown path is reported as a problem of the field; the field then holds the
// placeholder so the object still draws. Clones share the original's texture.
template <>
struct FieldTraits<std::shared_ptr<Texture>> {
    static constexpr const char* kKind = "texture (art path such as \"common/button\", or null)";
    static bool Read(const Json& j, std::shared_ptr<Texture>& out, DataContext& ctx);
    static Json Write(const std::shared_ptr<Texture>& v, DataContext& ctx);
};

}  // namespace stage
