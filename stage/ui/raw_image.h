#pragma once
// RawImage: draws a texture (a capture, a painted mask, a downloaded picture) over its
// rectangle, showing the part of it given by uvRect.
#include <memory>

#include "stage/render/texture.h"
#include "stage/ui/graphic.h"

namespace stage {

class RawImage : public Graphic {
    STAGE_COMPONENT(RawImage, Graphic)
public:
    std::shared_ptr<Texture> texture;
    // Texture coordinates shown, 0..1 with v up: the whole texture by default.
    Rect uvRect{0, 0, 1, 1};

    const std::shared_ptr<Texture>& GetTexture() const { return texture; }
    void SetTexture(std::shared_ptr<Texture> t) { texture = std::move(t); }
    // Sizes the rectangle to the shown part of the texture in pixels.
    void SetNativeSize();

    std::shared_ptr<Texture> MainTexture() const override;
    void PopulateMesh(MeshBuilder& mesh, const Rect& rect) override;
};

// Rectangles in scene data: [x, y, width, height].
template <>
struct FieldTraits<Rect> {
    static constexpr const char* kKind = "rect [x, y, width, height]";
    static bool Read(const Json& j, Rect& out, DataContext&) {
        float f[4];
        if (!detail::ReadFloats(j, f, 4)) return false;
        out = {f[0], f[1], f[2], f[3]};
        return true;
    }
    static Json Write(const Rect& r, DataContext&) {
        return Json::array({r.x, r.y, r.width, r.height});
    }
};

}  // namespace stage
