/*
 * Breaks text into lines, draws them with SDL_ttf and keeps the finished textures in a cache.
 * Render looks up the text and style first; on a miss it runs Layout, merges the lines' glyph
 * coverage into one image and stores the texture. Layout splits at newlines, wraps each paragraph
 * and measures the lines, with estimated widths when there is no font, so it still answers where
 * Render gives null. Both get their font from GetFont, which runs Init on demand, so no set-up
 * call is needed. Everything shared lives in one State without a lock, so calls must not overlap
 * between threads.
 */
#include "stage/render/text_raster.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <unordered_map>

#include "stage/core/log.h"
#include "stage/render/font_match.h"
#include "stage/render/line_break.h"
#include "stage/render/svg_raster.h"
#include "stage/render/texture.h"

namespace stage {
namespace {

constexpr const char* kFamily = "WenQuanYi Micro Hei";
constexpr const char* kFallbackPath = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
// 64 MiB of pixels. Either this or the entry limit can trigger Evict.
constexpr size_t kCacheBytes = 64u << 20;
constexpr size_t kCacheEntries = 2048;

bool IsFile(const std::string& p) {
    std::error_code ec;
    return !p.empty() && std::filesystem::is_regular_file(p, ec);
}

// Tries the environment variable, then a match of the wanted family, then the fixed path, and last
// whatever file the matcher offered. The family name is checked because the matcher can answer
// with a different font. An empty result means no usable file.
std::string FindFontFile() {
    if (const char* env = std::getenv("WANDLIGHT_FONT"); env && IsFile(env)) return env;
    std::string file, family;
    MatchFont(kFamily, file, family);
    if (family.find("WenQuanYi") != std::string::npos && IsFile(file)) return file;
    if (IsFile(kFallbackPath)) return kFallbackPath;
    if (IsFile(file)) {
        Log::Warning("Text: font '" + std::string(kFamily) + "' not found; using " + file +
                     ", which may lack Chinese glyphs (install fonts-wqy-microhei)");
        return file;
    }
    return {};
}

// Bold is part of the key because the style is set on the open TTF_Font itself; sharing one
// between both weights would mix them up.
struct FontKey {
    int size;
    bool bold;
    bool operator<(const FontKey& o) const {
        return size != o.size ? size < o.size : bold < o.bold;
    }
};

struct Font {
    TTF_Font* ttf = nullptr;
    // Advances by code point, filled on first use, since wrapping asks for the same characters
    // again and again.
    std::unordered_map<uint32_t, int> advances;
    int Advance(uint32_t cp) {
        auto it = advances.find(cp);
        if (it != advances.end()) return it->second;
        int minx, maxx, miny, maxy, adv = 0;
        // A failed lookup is stored as 0 as well, so it is not repeated and the character adds no
        // width when wrapping.
        if (TTF_GlyphMetrics32(ttf, cp, &minx, &maxx, &miny, &maxy, &adv) != 0) adv = 0;
        advances[cp] = adv;
        return adv;
    }
};

struct CacheEntry {
    std::shared_ptr<Texture> texture;
    // The value of State's counter at the last use; a lower stamp means used longer ago.
    uint64_t stamp = 0;
    size_t bytes = 0;
};

struct State {
    bool tried = false;
    bool ok = false;
    std::string path;
    std::map<FontKey, Font> fonts;
    std::unordered_map<std::string, CacheEntry> cache;
    // Must equal the sum of bytes over the cache entries: Render adds to it and Evict subtracts.
    size_t cacheBytes = 0;
    uint64_t stamp = 0;
};

State& S() {
    static State* s = new State();  // fonts stay open to the end of the run
    return *s;
}

bool Init() {
    State& s = S();
    if (s.tried) return s.ok;
    // Set before any work, so a failed start is neither retried nor logged again; later calls just
    // return the stored result.
    s.tried = true;
    if (!TTF_WasInit() && TTF_Init() != 0) {
        Log::Error(std::string("Text: SDL_ttf failed to start: ") + TTF_GetError());
        return false;
    }
    s.path = FindFontFile();
    if (s.path.empty()) {
        Log::Error(std::string("Text: no font file for '") + kFamily +
                   "' (install fonts-wqy-microhei, or set WANDLIGHT_FONT); texts will not show");
        return false;
    }
    s.ok = true;
    return true;
}

Font* GetFont(int size, bool bold) {
    if (!Init()) return nullptr;
    State& s = S();
    // Sizes outside 1 to 512 share the font of the nearest limit.
    size = std::clamp(size, 1, 512);
    FontKey key{size, bold};
    auto it = s.fonts.find(key);
    // An entry with a null ttf records an earlier failure to open, so that size and weight is not
    // tried or logged again. The pointers handed out stay valid because std::map does not move its
    // elements when it grows.
    if (it != s.fonts.end()) return it->second.ttf ? &it->second : nullptr;
    Font& f = s.fonts[key];
    f.ttf = TTF_OpenFont(s.path.c_str(), size);
    if (!f.ttf) {
        Log::Error("Text: cannot open font " + s.path + ": " + TTF_GetError());
        return nullptr;
    }
    if (bold) TTF_SetFontStyle(f.ttf, TTF_STYLE_BOLD);
    return &f;
}

// ---- UTF-8 ----

struct Char {
    uint32_t cp;
    size_t begin, end;  // byte range
};

// Decodes bytes [from, to) into code points with their byte ranges. The ranges are offsets into
// the whole string, not from `from`, which lets WrapParagraph cut substrings with them. E4 BD A0
// becomes 4, then 0x13D, then 0x4F60, as one Char of three bytes.
std::vector<Char> Decode(const std::string& s, size_t from, size_t to) {
    std::vector<Char> out;
    size_t i = from;
    while (i < to) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 1;
        // A sequence cut off by the end of the range is taken one byte at a time, so the loop does
        // not read past `to`.
        if (i + len > to) len = 1;
        uint32_t cp = len == 1 ? c : len == 2 ? c & 0x1f : len == 3 ? c & 0x0f : c & 0x07;
        for (int k = 1; k < len; ++k)
            cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3f);
        out.push_back({cp, i, i + size_t(len)});
        i += size_t(len);
    }
    return out;
}

// A glyph's advance; without a font, a guess: Latin half as wide as Han.
float AdvanceOf(Font* f, uint32_t cp, float size) {
    return f ? float(f->Advance(cp)) : size * (cp < 0x80 ? 0.55f : 1.0f);
}

// Measures the line as a whole where it can, so the width may differ from the sum of single
// advances used for wrapping. Without a font, "ab" at size 20 counts as 2 * 11 = 22.
float MeasureLine(Font* f, const std::string& line, float fallbackSize) {
    if (line.empty()) return 0;
    if (f) {
        int w = 0, h = 0;
        if (TTF_SizeUTF8(f->ttf, line.c_str(), &w, &h) == 0) return float(w);
    }
    float w = 0;
    for (const Char& c : Decode(line, 0, line.size())) w += AdvanceOf(nullptr, c.cp, fallbackSize);
    return w;
}

// Splits one paragraph (no '\n') into lines no wider than `wrap` where it can.
void WrapParagraph(Font* f, const std::string& text, size_t from, size_t to, float wrap, float size,
                   std::vector<std::string>& out) {
    std::vector<Char> chars = Decode(text, from, to);
    std::vector<uint32_t> cps;
    std::vector<float> advances;
    cps.reserve(chars.size());
    advances.reserve(chars.size());
    for (const Char& c : chars) {
        cps.push_back(c.cp);
        advances.push_back(AdvanceOf(f, c.cp, size));
    }
    for (const LineBreak::Line& line : LineBreak::Break(cps, advances, wrap)) {
        // Line positions count characters, so they are mapped back to bytes here. An empty line is
        // kept as "" because it still takes up height.
        size_t a = line.begin, b = line.end;
        out.push_back(b > a ? text.substr(chars[a].begin, chars[b - 1].end - chars[a].begin) : "");
    }
}

// Holds the style fields that Layout and Render use. The text comes last, so a '|' inside it
// cannot be taken for a separator: "Hi" in the default style gives "36|0|1.00|0.0|0|Hi".
std::string CacheKey(const std::string& text, const TextStyle& st) {
    char head[96];
    std::snprintf(head, sizeof head, "%d|%d|%.2f|%.1f|%d|", st.size, st.bold ? 1 : 0,
                  double(st.lineSpacing), double(st.wrapWidth), st.align);
    return head + text;
}

// Does nothing until a limit is passed, then drops the least recently used entries until both
// totals are at half or less. Going down to half keeps the next insertions from sorting again:
// 2049 small entries shrink to 1024. A texture still held elsewhere survives through its
// shared_ptr.
void Evict(State& s) {
    if (s.cache.size() <= kCacheEntries && s.cacheBytes <= kCacheBytes) return;
    std::vector<std::pair<uint64_t, std::string>> byAge;
    byAge.reserve(s.cache.size());
    for (const auto& [k, e] : s.cache) byAge.emplace_back(e.stamp, k);
    std::sort(byAge.begin(), byAge.end());
    for (const auto& [stamp, key] : byAge) {
        if (s.cache.size() <= kCacheEntries / 2 && s.cacheBytes <= kCacheBytes / 2) break;
        auto it = s.cache.find(key);
        s.cacheBytes -= it->second.bytes;
        s.cache.erase(it);
    }
}

}  // namespace

namespace TextRaster {

bool Available() {
    return Init();
}

// Runs Init first so that the path has been looked up. The reference stays valid because State is
// not destroyed.
const std::string& FontPath() {
    Init();
    return S().path;
}

TextLayout Layout(const std::string& text, const TextStyle& style) {
    TextLayout out;
    Font* f = GetFont(style.size, style.bold);
    size_t from = 0;
    // The <= matters: after a trailing newline `from` equals the text size, and one more empty
    // paragraph is still passed on. Empty text takes the same route once.
    while (from <= text.size()) {
        size_t nl = text.find('\n', from);
        size_t to = nl == std::string::npos ? text.size() : nl;
        WrapParagraph(f, text, from, to, style.wrapWidth, float(style.size), out.lines);
        if (nl == std::string::npos) break;
        from = nl + 1;
    }
    float fontHeight = f ? float(TTF_FontHeight(f->ttf)) : float(style.size) * 1.2f;
    float lineSkip = f ? float(TTF_FontLineSkip(f->ttf)) : float(style.size) * 1.2f;
    for (const std::string& line : out.lines) {
        float w = MeasureLine(f, line, float(style.size));
        out.widths.push_back(w);
        out.width = std::max(out.width, w);
    }
    size_t n = out.lines.size();
    // Line spacing stretches only the steps between lines. Three lines with font height 40, skip
    // 42 and spacing 1.5 give 40 + 2 * 42 * 1.5 = 166.
    out.height = n ? fontHeight + float(n - 1) * lineSkip * style.lineSpacing : 0;
    return out;
}

std::shared_ptr<Texture> Render(const std::string& text, const TextStyle& style) {
    if (text.empty()) return nullptr;
    Font* f = GetFont(style.size, style.bold);
    if (!f) return nullptr;
    State& s = S();
    std::string key = CacheKey(text, style);
    if (auto it = s.cache.find(key); it != s.cache.end()) {
        // A hit renews the stamp, which moves the entry to the back of the eviction order.
        it->second.stamp = ++s.stamp;
        return it->second.texture;
    }

    TextLayout layout = Layout(text, style);
    RasterImage img;
    img.width = std::max(1, int(std::ceil(layout.width)));
    img.height = std::max(1, int(std::ceil(layout.height)));
    img.rgba.assign(size_t(img.width) * img.height * 4, 0);
    // Colour is set to white everywhere, even where alpha stays 0, because the glyph loop below
    // writes alpha only.
    for (size_t i = 0; i < img.rgba.size(); i += 4)
        img.rgba[i] = img.rgba[i + 1] = img.rgba[i + 2] = 255;
    const float step = float(TTF_FontLineSkip(f->ttf)) * style.lineSpacing;
    const SDL_Color white{255, 255, 255, 255};
    for (size_t li = 0; li < layout.lines.size(); ++li) {
        const std::string& line = layout.lines[li];
        if (line.empty()) continue;
        SDL_Surface* glyphs = TTF_RenderUTF8_Blended(f->ttf, line.c_str(), white);
        // A line that cannot be drawn is left blank; the others keep their places, as y0 comes
        // from the line index.
        if (!glyphs) continue;
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(glyphs, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(glyphs);
        if (!rgba) continue;
        int x0 = 0;
        // In a block 200 wide, a line of 150 starts at 25 when centred and at 50 when aligned
        // right.
        if (style.align == 1) x0 = int(std::lround((layout.width - float(rgba->w)) * 0.5f));
        if (style.align == 2) x0 = int(std::lround(layout.width - float(rgba->w)));
        int y0 = int(std::lround(float(li) * step));
        SDL_LockSurface(rgba);
        for (int y = 0; y < rgba->h; ++y) {
            int ty = y0 + y;
            // A drawn line can reach past the measured block through rounding or tight spacing, so
            // pixels outside the image are dropped.
            if (ty < 0 || ty >= img.height) continue;
            const uint8_t* row =
                static_cast<const uint8_t*>(rgba->pixels) + size_t(y) * rgba->pitch;
            for (int x = 0; x < rgba->w; ++x) {
                int tx = x0 + x;
                if (tx < 0 || tx >= img.width) continue;
                uint8_t& a = img.Pixel(tx, ty)[3];
                // Takes the larger coverage, so where lines overlap at small spacing the empty
                // parts of a later one do not erase the earlier one.
                a = std::max(a, row[x * 4 + 3]);
            }
        }
        SDL_UnlockSurface(rgba);
        SDL_FreeSurface(rgba);
    }
    // Read before the move below, which hands the pixel buffer over.
    size_t bytes = img.rgba.size();
    auto tex = Texture::FromImage(std::move(img));
    s.cache[key] = {tex, ++s.stamp, bytes};
    s.cacheBytes += bytes;
    // Runs after the new entry is counted. The local pointer keeps the returned texture alive even
    // if its own entry is dropped.
    Evict(s);
    return tex;
}

// Counts cached textures, not bytes; the number falls when Evict runs.
size_t CacheSize() {
    return S().cache.size();
}

}  // namespace TextRaster
}  // namespace stage
