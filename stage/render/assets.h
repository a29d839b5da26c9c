#pragma once
// Art by path. "common/button" is the PNG that the build baked from
// content/art/common/button.svg into the art folder (Paths::ArtDir()). When the PNG is
// missing or older than its SVG, the SVG is rasterized on the spot. Loaded art is cached.
//
// Missing art is logged once and stands in as a magenta placeholder, so a scene still
// draws and never crashes on it.
#include <memory>
#include <string>

#include "stage/render/sprite.h"
#include "stage/render/texture.h"

namespace stage::Assets {

// The texture at `path` (no extension); the placeholder when it cannot be found.
std::shared_ptr<Texture> LoadTexture(const std::string& path);
// The whole texture at `path` as a sprite with its pivot at the centre.
std::shared_ptr<Sprite> LoadSprite(const std::string& path);
// Like the above, but null (and nothing logged) when the art does not exist.
std::shared_ptr<Texture> TryLoadTexture(const std::string& path);
std::shared_ptr<Sprite> TryLoadSprite(const std::string& path);
// True when a PNG or SVG exists for `path`.
bool Exists(const std::string& path);
// The shared placeholder texture (magenta and white checks).
std::shared_ptr<Texture> Placeholder();
bool IsPlaceholder(const Texture* texture);
// Forgets the cache (textures in use stay alive with their users).
void ClearCache();

}  // namespace stage::Assets
