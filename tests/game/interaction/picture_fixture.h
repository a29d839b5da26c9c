#pragma once
// Pictures made in code for the painting tests, and how scene data names them.
#include <memory>
#include <string>

#include "game/interaction/image_change.h"
#include "stage/core/transform.h"
#include "stage/render/texture.h"

namespace wl::testing {

// w x h pixels of which the first `opaque` (row by row from the bottom) are opaque `colour`;
// the rest is fully transparent.
inline std::shared_ptr<stage::Texture> PartlyOpaquePicture(int w, int h, int opaque,
                                                           stage::Color32 colour = {200, 40, 90,
                                                                                    255}) {
    auto picture = stage::Texture::Create(w, h);
    for (int i = 0; i < opaque && i < w * h; ++i) picture->SetPixel32(i % w, i / w, colour);
    return picture;
}

// The value of a texture field naming a texture made in code.
inline std::string TextureField(const stage::Texture& texture) {
    return R"({"$texture": )" + std::to_string(texture.Id()) + "}";
}

// World position of a mask pixel.
inline stage::Vec3 WorldOfPixel(const ImageChange& change, int x, int y) {
    return change.GetTransform()->TransformPoint(
        {float(x - change.width / 2), float(y - change.height / 2), 0});
}

}  // namespace wl::testing
