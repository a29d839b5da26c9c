#pragma once
// Draws a sprite in the world: its size is pixels / pixelsPerUnit world units, placed by the
// sprite's pivot at the object's transform. Sorted with canvases by sortingOrder.
#include <memory>

#include "stage/core/component.h"
#include "stage/core/type_registry.h"
#include "stage/render/sprite.h"

namespace stage {

class SpriteRenderer : public Component {
    STAGE_COMPONENT(SpriteRenderer, Component)
public:
    std::shared_ptr<Sprite> sprite;
    Color color = Color::White();
    int sortingOrder = 0;
    bool flipX = false;
    bool flipY = false;

    const std::shared_ptr<Sprite>& GetSprite() const { return sprite; }
    void SetSprite(std::shared_ptr<Sprite> s) { sprite = std::move(s); }
    // The sprite's rectangle in local units (pivot at the origin); zero without a sprite.
    Rect LocalBounds() const;
};

}  // namespace stage
