/*
 * Finds art by normalized path and keeps one shared texture and sprite for each until the cache is
 * cleared. Loads go through FindTexture(), which prefers the cached texture, then a baked PNG
 * whose pixels can wait, then a decode on the spot. Prefetch() starts worker decodes ahead of that
 * and leaves them in a pending map, where the first load of the path picks them up. This state
 * sits in one Cache behind one mutex, while the poll that Prefetch() returns only watches its own
 * list of jobs.
 */
#include "stage/render/assets.h"

#include <algorithm>
#include <filesystem>
#include <mutex>
#include <nlohmann/json.hpp>
#include <set>
#include <unordered_map>

#include "stage/core/log.h"
#include "stage/platform/paths.h"
#include "stage/render/art_source.h"
#include "stage/render/art_workers.h"
#include "stage/render/png_codec.h"
#include "stage/render/svg_raster.h"

namespace stage::Assets {
namespace {

namespace fs = std::filesystem;

// Pixels a Prefetch() decodes ahead at most: the art of most scenes, not every outfit of a
// wardrobe (what decodes ahead stays in memory until drawn or its scene goes).
constexpr size_t kAheadPixels = size_t(12) << 20;

// The helpers that take a Cache& expect its mutex to be held already. It is not recursive, so they
// must not call a public function that locks it.
struct Cache {
    std::mutex mutex;
    std::unordered_map<std::string, std::shared_ptr<ArtDecode>> pending;
    std::unordered_map<std::string, std::shared_ptr<Texture>> textures;
    std::unordered_map<std::string, std::shared_ptr<ArtSource>> sources;  // of baked PNGs
    std::set<std::string> wanted;  // by the last Prefetch()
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
        // The extensions are tried in this order, so "a.svg.png" loses both and becomes "a". A
        // path that is nothing but ".png" stays as it is, since something must be left.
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

// The baked PNG exists and is not older than its SVG.
bool FreshPng(const std::string& path) {
    fs::path png = PngPath(path), svg = SvgPath(path);
    if (!IsFile(png)) return false;
    std::error_code e1, e2;
    auto tp = fs::last_write_time(png, e1), ts = fs::last_write_time(svg, e2);
    // An error on either time counts as fresh, so a PNG whose SVG is not there is used as it is.
    // Equal times count as fresh too; only a strictly newer SVG turns the PNG down.
    return e2 || e1 || tp >= ts;  // no SVG, or a stale bake
}

// Reads the baked PNG, or the SVG when the PNG is missing or older. Null when neither works.
std::shared_ptr<Texture> Decode(const std::string& path) {
    if (path.empty()) return nullptr;
    fs::path png = PngPath(path), svg = SvgPath(path);
    bool havePng = FreshPng(path), haveSvg = IsFile(svg);
    RasterImage img;
    if (havePng && ReadPng(png.string(), img)) return Texture::FromImage(std::move(img), path);
    if (haveSvg && RasterizeSvgFile(svg.string(), 1.0f, img))
        return Texture::FromImage(std::move(img), path);
    return nullptr;
}

std::shared_ptr<Texture> MakePlaceholder() {
    const int n = 32;
    RasterImage img;
    img.width = img.height = n;
    img.rgba = PlaceholderChecks(n, n);
    return Texture::FromImage(std::move(img), "(missing)");
}

void ReportMissing(Cache& c, const std::string& path) {
    if (!c.reported.insert(path).second) return;
    Log::Error("Assets: missing art '" + path + "' (neither " + PngPath(path).string() + " nor " +
               SvgPath(path).string() + "); drawing a placeholder");
}

// A baked PNG whose header reads becomes a texture that decodes when first needed (its
// decode ahead, if one was started, goes with it); other art is read at once.
std::shared_ptr<Texture> FindTexture(Cache& c, const std::string& path) {
    auto it = c.textures.find(path);
    if (it != c.textures.end()) return it->second;
    std::shared_ptr<ArtDecode> ahead;
    if (auto p = c.pending.find(path); p != c.pending.end()) {
        // The job leaves the map whatever happens next: the source made below takes it over, or,
        // when the header does not read, its result is let go and Decode() reads the art.
        ahead = p->second;
        c.pending.erase(p);
    }
    std::shared_ptr<Texture> t;
    int w = 0, h = 0;
    std::string error;
    if (!path.empty() && FreshPng(path) && ReadPngSize(PngPath(path).string(), w, h, error)) {
        auto source = std::make_shared<ArtSource>(path, PngPath(path).string(), ahead);
        t = Texture::FromSource(w, h, path, source);
        if (t->WaitsForPixels()) c.sources[path] = std::move(source);
    }
    if (!t) t = Decode(path);
    // A miss is not cached, so a later request looks at the files again and finds art that has
    // appeared meanwhile.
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
    // PlaceholderLocked() and not Placeholder(), because the mutex is already held here and the
    // same thread must not lock it twice.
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
    // Decodes still running keep their job alive through the pointer their worker holds. The
    // placeholders stay, so IsPlaceholder() still recognises one handed out earlier.
    c.pending.clear();
    c.textures.clear();
    c.sources.clear();
    c.wanted.clear();
    c.sprites.clear();
    c.reported.clear();
}

void DropUnusedDecodes() {
    Cache& c = TheCache();
    std::lock_guard lock(c.mutex);
    for (auto& [path, source] : c.sources)
        if (!c.wanted.count(path)) source->DropAhead();
}

std::function<bool()> Prefetch(const std::vector<std::string>& paths, bool waitInPoll,
                               DrawPreparation prepare, DecodeAgain again) {
    Cache& c = TheCache();
    std::vector<std::shared_ptr<ArtDecode>> batch;
    std::set<std::string> wanted;
    std::vector<std::string> order;  // as given, each once
    for (const std::string& raw : paths)
        if (std::string p = Normalize(raw); wanted.insert(p).second) order.push_back(p);
    std::lock_guard lock(c.mutex);
    // Finished decodes that nobody asked for, and that this batch does not want, are dropped.
    for (auto it = c.pending.begin(); it != c.pending.end();)
        it = it->second->done && !wanted.count(it->first) ? c.pending.erase(it) : std::next(it);
    // Pixels decoded ahead, up to kAheadPixels; art past that decodes when first drawn.
    size_t pixels = 0;
    auto withinBudget = [&](size_t more) {
        // The limit is 12582912 pixels, so three images of 2048 x 2048 (4194304 each) fill it
        // exactly. A refused image adds nothing, and a smaller one later in the order may still
        // fit.
        if (pixels + more > kAheadPixels) return false;
        pixels += more;
        return true;
    };
    for (const std::string& p : order) {
        if (p.empty() || !FreshPng(p)) continue;
        if (auto t = c.textures.find(p); t != c.textures.end()) {
            // Loaded before: decoded ahead again when its pixels wait with the file and the
            // back end let its copy go.
            auto s = c.sources.find(p);
            const Texture& texture = *t->second;
            // The end() test must come first, as later ones read through `s`. withinBudget() comes
            // last because it charges the budget as it answers, and art skipped by another test
            // must not be charged.
            if (s == c.sources.end() || !again || !texture.WaitsForPixels() ||
                s->second->HasAhead() || !again(texture) ||
                !withinBudget(size_t(texture.Width()) * size_t(texture.Height())))
                continue;
            auto job = StartDecode(PngPath(p).string(), prepare);
            s->second->SetAhead(job);
            batch.push_back(std::move(job));
            continue;
        }
        // Already decoding, or finished and not yet loaded: the poll covers that job too, and it
        // costs nothing of this call's budget.
        if (auto it = c.pending.find(p); it != c.pending.end()) {
            batch.push_back(it->second);
            continue;
        }
        int w = 0, h = 0;
        std::string error;
        if (!ReadPngSize(PngPath(p).string(), w, h, error) ||
            !withinBudget(size_t(w) * size_t(h)))
            continue;
        auto job = StartDecode(PngPath(p).string(), prepare);
        c.pending[p] = job;
        batch.push_back(std::move(job));
    }
    c.wanted = std::move(wanted);
    // The poll shares ownership of its jobs and takes no cache lock, so it stays valid after
    // ClearCache(). With no job in the batch it is true at once. A failed decode counts as done as
    // well.
    return [batch = std::move(batch), waitInPoll] {
        if (waitInPoll)
            ArtWorkers::HelpUntil([&] {
                return std::all_of(batch.begin(), batch.end(),
                                   [](const auto& j) { return j->done.load(); });
            });
        return std::all_of(batch.begin(), batch.end(),
                           [](const auto& j) { return j->done.load(); });
    };
}

std::function<bool()> PrefetchArtOf(const nlohmann::json& data, bool waitInPoll,
                                    DrawPreparation prepare, DecodeAgain again) {
    std::vector<std::string> paths;
    std::vector<const nlohmann::json*> stack = {&data};
    while (!stack.empty()) {
        const nlohmann::json* j = stack.back();
        stack.pop_back();
        if (j->is_string()) {
            const auto& s = j->get_ref<const std::string&>();
            // A cheap guess at what is an art path: "common/star" passes, "Score: 3/5" fails on
            // its space. A string that passes by mistake starts no decode, as Prefetch() skips
            // paths without a fresh PNG.
            if (s.size() < 200 && s.find('/') != std::string::npos &&
                s.find(' ') == std::string::npos)
                paths.push_back(s);
        } else if (j->is_structured()) {
            // The stack gives back the last one pushed, so pushing in reverse makes ["a/x", "b/y"]
            // come out as a/x, then b/y. The order matters because Prefetch() spends its budget in
            // it.
            for (auto child = j->rbegin(); child != j->rend(); ++child)  // taken in order
                stack.push_back(&*child);
        }
    }
    return Prefetch(paths, waitInPoll, std::move(prepare), std::move(again));
}

}  // namespace stage::Assets
