#pragma once
// The mask of one named collider layer.
#include <string_view>

#include "stage/physics2d/layer_mask.h"

namespace wl {

class MyLayerMask {
public:
    static stage::LayerMask Get(std::string_view layerName) {
        return stage::Physics2D::LayerToMask(layerName);
    }
};

}  // namespace wl
