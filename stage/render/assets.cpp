#include "stage/render/assets.h"

#include <filesystem>
#include <mutex>
#include <set>
#include <unordered_map>

#include "stage/core/log.h"
#include "stage/platform/paths.h"
#include "stage/render/svg_raster.h"

namespace stage::Assets {
namespace {

namespace fs = std::filesystem;

struct Cache {
    std::mutex mutex;
    std::unordered_map<std::string, std::shared_ptr<Texture>> textures;
    std::unordered_map<std::string, std::shared_ptr<Sprite>> sprites;
    std::set<std::string> reported;
    std::shared_ptr<Texture> placeholder;
    std::shared_ptr<Sprite> placeholderSprite;
};
Cache& TheCache() {
    static Cache* c = new Cache();  // lives to the end of the run
    return *c;
}

// "common/button", "/common/button.png" and "common/button.svg" name the same art.
std::string Normalize(std::string path) {
    while (!path.empty() && (path.front() == '/' || path.front() == '\\')) path.erase(0, 1);
    for (const char* ext : {".png", ".svg"}) {
        size_t n = std::string(ext).size();
        if (path.size() > n && path.compare(path.size() - n, n, ext) == 0)
            path.resize(path.size() - n);
    }
    return path;
}

fs::path PngPath(const std::string& path) {
    return fs::path(Paths::ArtDir()) / (path + ".png");
}
fs::path SvgPath(const std::string& path) {
    return fs::path(Paths::ContentDir()) / "art" / (path + ".svg");
}

bool IsFile(const fs::path& p) {
    std::error_code ec;
    return fs::is_regular_file(p, ec);
}

// Reads the baked PNG, or the SVG when the PNG is missing or older. Null when neither works.
std::shared_ptr<Texture> Decode(const std::string& path) {
    if (path.empty()) return nullptr;
    fs::path png = PngPath(path), svg = SvgPath(path);
    bool havePng = IsFile(png), haveSvg = IsFile(svg);
    if (havePng && haveSvg) {
        std::error_code e1, e2;
        auto tp = fs::last_write_time(png, e1), ts = fs::last_write_time(svg, e2);
        if (!e1 && !e2 && tp < ts) havePng = false;  // stale bake: use the SVG
    }
    RasterImage img;
    if (havePng && ReadPng(png.string(), img)) return Texture::FromImage(std::move(img), path);
    if (haveSvg && RasterizeSvgFile(svg.string(), 1.0f, img))
        return Texture::FromImage(std::move(img), path);
    return nullptr;
}

std::shared_ptr<Texture> MakePlaceholder() {
    const int n = 32;
    auto t = Texture::Create(n, n, Color(1, 0, 1, 1));
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x)
            if (((x / 8) + (y / 8)) % 2) t->SetPixel(x, y, Color(1, 1, 1, 1));
    t->Apply();
    t->SetName("(missing)");
    return t;
}

void ReportMissing(Cache& c, const std::string& path) {
    if (!c.reported.insert(path).second) return;
    Log::Error("Assets: missing art '" + path + "' (neither " + PngPath(path).string() + " nor " +
               SvgPath(path).string() + "); drawing a placeholder");
}

std::shared_ptr<Texture> FindTexture(Cache& c, const std::string& path) {
    auto it = c.textures.find(path);
    if (it != c.textures.end()) return it->second;
    auto t = Decode(path);
    if (t) c.textures[path] = t;
    return t;
}

std::shared_ptr<Sprite> FindSprite(Cache& c, const std::string& path) {
    auto it = c.sprites.find(path);
    if (it != c.sprites.end()) return it->second;
    auto t = FindTexture(c, path);
    if (!t) return nullptr;
    auto s = Sprite::Create(t);
    s->SetName(path);
    c.sprites[path] = s;
    return s;
}

std::shared_ptr<Texture> PlaceholderLocked(Cache& c) {
    if (!c.placeholder) c.placeholder = MakePlaceholder();
    return c.placeholder;
}

}  // namespace

std::shared_ptr<Texture> TryLoadTexture(const std::string& path) {
    Cache& c = TheCache();
    std::lock_guard lock(c.mutex);
    return FindTexture(c, Normalize(path));
}

std::shared_ptr<Sprite> TryLoadSprite(const std::string& path) {
    Cache& c = TheCache();
    std::lock_guard lock(c.mutex);
    return FindSprite(c, Normalize(path));
}

std::shared_ptr<Texture> LoadTexture(const std::string& path) {
    Cache& c = TheCache();
    std::lock_guard lock(c.mutex);
    std::string p = Normalize(path);
    if (auto t = FindTexture(c, p)) return t;
    ReportMissing(c, p);
    return PlaceholderLocked(c);
}

std::shared_ptr<Sprite> LoadSprite(const std::string& path) {
    Cache& c = TheCache();
    std::lock_guard lock(c.mutex);
    std::string p = Normalize(path);
    if (auto s = FindSprite(c, p)) return s;
    ReportMissing(c, p);
    if (!c.placeholderSprite) c.placeholderSprite = Sprite::Create(PlaceholderLocked(c));
    return c.placeholderSprite;
}

bool Exists(const std::string& path) {
    std::string p = Normalize(path);
    return !p.empty() && (IsFile(PngPath(p)) || IsFile(SvgPath(p)));
}

std::shared_ptr<Texture> Placeholder() {
    Cache& c = TheCache();
    std::lock_guard lock(c.mutex);
    return PlaceholderLocked(c);
}

bool IsPlaceholder(const Texture* texture) {
    Cache& c = TheCache();
    std::lock_guard lock(c.mutex);
    return texture && c.placeholder && texture == c.placeholder.get();
}

void ClearCache() {
    Cache& c = TheCache();
    std::lock_guard lock(c.mutex);
    c.textures.clear();
    c.sprites.clear();
    c.reported.clear();
}

}  // namespace stage::Assets
