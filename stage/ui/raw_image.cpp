/*
 * Supplies a texture and one tinted quad to the graphic base, and can size its rectangle to the
 * shown part of the texture.
 */
#include "stage/ui/raw_image.h"

#include "stage/core/transform.h"

namespace stage {

STAGE_REGISTER(RawImage) {
    t.Field("texture", &RawImage::texture);
    t.Field("uvRect", &RawImage::uvRect);
    t.Method("SetNativeSize", &RawImage::SetNativeSize);
}

std::shared_ptr<Texture> RawImage::MainTexture() const {
    return texture;
}

void RawImage::SetNativeSize() {
    RectTransform* rt = GetRectTransform();
    if (!rt || !texture) return;
    // A 512-pixel-wide texture with uvRect.width 0.5 gives a width of 256; without a texture the
    // size stays as it was.
    rt->SetSizeWithCurrentAnchors(0, float(texture->Width()) * uvRect.width);
    rt->SetSizeWithCurrentAnchors(1, float(texture->Height()) * uvRect.height);
}

void RawImage::PopulateMesh(MeshBuilder& mesh, const Rect& r) {
    if (r.width <= 0 || r.height <= 0) return;
    mesh.AddQuad(r, color, uvRect);
}

}  // namespace stage
