/*
 * Registers the renderer's scene data fields and derives the sprite's local rectangle.
 */
#include "stage/render/sprite_renderer.h"

namespace stage {

STAGE_REGISTER(SpriteRenderer) {
    t.Field("sprite", &SpriteRenderer::sprite);
    t.Field("color", &SpriteRenderer::color);
    t.Field("sortingOrder", &SpriteRenderer::sortingOrder);
    t.Field("flipX", &SpriteRenderer::flipX);
    t.Field("flipY", &SpriteRenderer::flipY);
}

// A 2 x 1 unit sprite with a centred pivot gives {-1, -0.5, 2, 1}; flips play no part.
Rect SpriteRenderer::LocalBounds() const {
    if (!sprite) return {};
    Vec2 size = sprite->WorldSize();
    Vec2 pivot = sprite->Pivot();
    return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

}  // namespace stage
