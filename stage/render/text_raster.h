#pragma once
// Lays out and rasterizes text in the one font face that covers Chinese and English
// (WenQuanYi Micro Hei, found with fontconfig). Internal to stage: Text uses it.
//
// Sizes are pixels of the rendered texture (a Text asks for its canvas's pixels). Glyphs are
// white with coverage in alpha, so a vertex colour tints them.
#include <memory>
#include <string>
#include <vector>

namespace stage {

class Texture;

struct TextStyle {
    int size = 36;
    bool bold = false;
    float lineSpacing = 1;
    // Wrap at this width; <= 0 keeps each paragraph on one line.
    float wrapWidth = 0;
    // Line alignment inside the block: 0 left, 1 centre, 2 right.
    int align = 0;
};

struct TextLayout {
    std::vector<std::string> lines;
    std::vector<float> widths;
    float width = 0;   // widest line
    float height = 0;  // first line's height plus the line advances of the rest
};

namespace TextRaster {
// True when the font was found; the first failure is logged.
bool Available();
// The font file in use ("" when none).
const std::string& FontPath();
TextLayout Layout(const std::string& text, const TextStyle& style);
// The text rendered as a texture; cached, so the same request returns the same texture.
// Null for empty text or without a font.
std::shared_ptr<Texture> Render(const std::string& text, const TextStyle& style);
size_t CacheSize();
}  // namespace TextRaster

}  // namespace stage
