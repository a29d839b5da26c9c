#pragma once
// Art by path. "common/button" is the PNG that the build baked from
// content/art/common/button.svg into the art folder (Paths::ArtDir()). When the PNG is
// missing or older than its SVG, the SVG is rasterized on the spot. Loaded art is cached.
// A baked PNG is read lazily: its size from the header at load, its pixels when first
// read or drawn (or ahead, by Prefetch).
//
// Missing art is logged once and stands in as a magenta placeholder, so a scene still
// draws and never crashes on it; art whose pixels turn out damaged is logged once and
// shows the placeholder's checks at its own size.
#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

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

// Work a decode thread does after decoding: the pixels made ready for drawing (null: none).
// The copy rides on the texture (Texture::TakeDrawCopy).
using DrawPreparation = stage::DrawPreparation;

// Whether art loaded before, whose pixels still wait with their file, is to be decoded ahead
// again (the back end no longer holds it ready to draw).
using DecodeAgain = std::function<bool(const Texture&)>;

// Starts decoding the baked art among `paths` on worker threads; a later load of one waits
// for its decode instead of decoding again. Returns a poll of whether all are decoded; with
// `waitInPoll` the poll waits for them (runs on the fixed-step clock then stay frame-exact).
// Art loaded already is decoded again when `again` says so. Decodes are started in the
// order given, up to a budget of pixels; the rest decodes when first read or drawn.
std::function<bool()> Prefetch(const std::vector<std::string>& paths, bool waitInPoll = false,
                               DrawPreparation prepare = {}, DecodeAgain again = {});
// Prefetch() of every string in scene data that names baked art ("common/star").
std::function<bool()> PrefetchArtOf(const nlohmann::json& data, bool waitInPoll = false,
                                    DrawPreparation prepare = {}, DecodeAgain again = {});
// Lets go of what finished decodes ahead made that no draw took, except for the art the last
// Prefetch() asked for (a scene was unloaded: its art decodes again when next drawn).
void DropUnusedDecodes();

}  // namespace stage::Assets
