#pragma once
// A sprite: a rectangle of a texture with a pivot, drawn at pixelsPerUnit pixels per world
// unit (1 pixel per UI unit on a canvas).
#include <memory>
#include <string>

#include "stage/core/math.h"
#include "stage/core/type_registry.h"
#include "stage/render/texture.h"

namespace stage {

class Sprite {
public:
    static constexpr float kDefaultPixelsPerUnit = 100.0f;

    // `rect` is in texture pixels (x, y from the bottom-left corner); `pivot` is 0..1 of the
    // rect ((0.5, 0.5) is the centre). A null texture gives null.
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture, Rect rect,
                                          Vec2 pivot = {0.5f, 0.5f},
                                          float pixelsPerUnit = kDefaultPixelsPerUnit);
    // The whole texture, pivot at the centre.
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture);

    const std::shared_ptr<Texture>& GetTexture() const { return texture_; }
    Rect GetRect() const { return rect_; }
    Vec2 Pivot() const { return pivot_; }
    float PixelsPerUnit() const { return pixelsPerUnit_; }
    // Size in pixels (the rect's size).
    Vec2 PixelSize() const { return rect_.Size(); }
    // Size in world units: pixels / pixelsPerUnit.
    Vec2 WorldSize() const { return rect_.Size() / pixelsPerUnit_; }
    // Texture coordinates of the rect, 0..1, v up from the bottom.
    Rect UvRect() const;

    // The art path it was loaded from ("common/star"), or "" for made sprites.
    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    uint64_t Id() const { return id_; }
    // A live sprite by Id() (null once it is gone).
    static std::shared_ptr<Sprite> FindById(uint64_t id);

    ~Sprite();

private:
    Sprite();
    uint64_t id_;
    std::shared_ptr<Texture> texture_;
    Rect rect_;
    Vec2 pivot_{0.5f, 0.5f};
    float pixelsPerUnit_ = kDefaultPixelsPerUnit;
    std::string name_;
};

using SpritePtr = std::shared_ptr<Sprite>;

// Scene data names a sprite by its art path: "sprite": "common/star" (the whole picture,
// pivot at the centre). An unknown path is reported as a problem of the field; the field
// then holds the placeholder. Clones share the original's sprite.
template <>
struct FieldTraits<std::shared_ptr<Sprite>> {
    static constexpr const char* kKind = "sprite (art path such as \"common/star\", or null)";
    static bool Read(const Json& j, std::shared_ptr<Sprite>& out, DataContext& ctx);
    static Json Write(const std::shared_ptr<Sprite>& v, DataContext& ctx);
};

}  // namespace stage
