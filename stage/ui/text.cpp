/*
 * Turns a string and its style into a texture and draws that texture as a single quad. MainTexture
 * and PopulateMesh both go through Rendered, which rasterizes at canvas pixels and keeps its last
 * result, so the second call reuses the first one's texture. PopulateMesh divides the texture's
 * size by the same scale to get back to UI units, while the preferred sizes are laid out in UI
 * units directly.
 */
#include "stage/ui/text.h"

#include <algorithm>
#include <cmath>

#include "stage/core/content_limits.h"
#include "stage/core/transform.h"
#include "stage/render/text_raster.h"
#include "stage/render/texture.h"
#include "stage/ui/canvas.h"

namespace stage {

STAGE_REGISTER(Text) {
    t.Field("text", &Text::text, FieldBounds::Length(limits::kTextLength));
    t.Field("fontSize", &Text::fontSize);
    t.Field("alignment", &Text::alignment);
    t.Field("wrap", &Text::wrap);
    t.Field("lineSpacing", &Text::lineSpacing);
    t.Field("fontStyle", &Text::fontStyle);
}

bool TextFontAvailable() {
    return TextRaster::Available();
}

namespace {
TextStyle StyleOf(const Text& t, float wrapWidth) {
    TextStyle s;
    s.size = t.fontSize;
    s.bold = t.fontStyle == FontStyle::Bold;
    s.lineSpacing = t.lineSpacing;
    s.wrapWidth = wrapWidth;
    // Anchors are numbered row by row, so the remainder is the column: LowerCenter is 7, which
    // gives 1.
    s.align = int(t.alignment) % 3;
    return s;
}
}  // namespace

float Text::PreferredWidth() const {
    return TextRaster::Layout(text, StyleOf(*this, 0)).width;
}

float Text::PreferredHeight() const {
    float wrapWidth = wrap ? LocalRect().width : 0;
    return TextRaster::Layout(text, StyleOf(*this, wrapWidth)).height;
}

float Text::PixelsPerUnit() const {
    const Canvas* canvas = GetCanvas();
    const float scale = canvas ? canvas->ScaleFactor() : 1.0f;
    // A scale outside 0.01..100, or NaN, becomes 1, so PopulateMesh cannot divide by zero.
    return scale > 0.01f && scale < 100.0f ? scale : 1.0f;
}

// Rendered at the canvas's pixels (font size and wrap width scaled), so glyphs draw 1:1.
std::shared_ptr<Texture> Text::Rendered() const {
    const float scale = PixelsPerUnit();
    int wrapWidth = wrap ? int(std::lround(LocalRect().width * scale)) : 0;
    const int pixelSize = std::max(1, int(std::lround(float(fontSize) * scale)));
    // The anchor's row is left out, since it only moves the quad: going from UpperLeft to
    // LowerLeft keeps the texture.
    int key[4] = {pixelSize, int(fontStyle), wrapWidth, int(alignment) % 3};
    bool same = lastTexture_ && lastText_ == text && lastSpacing_ == lineSpacing;
    for (int i = 0; i < 4 && same; ++i) same = key[i] == lastKey_[i];
    if (same) return lastTexture_;
    TextStyle style = StyleOf(*this, float(wrapWidth));
    // StyleOf filled in the UI size; at scale 2, font size 36 is rasterized at 72.
    style.size = pixelSize;
    lastTexture_ = TextRaster::Render(text, style);
    lastText_ = text;
    lastSpacing_ = lineSpacing;
    for (int i = 0; i < 4; ++i) lastKey_[i] = key[i];
    return lastTexture_;
}

std::shared_ptr<Texture> Text::MainTexture() const {
    return Rendered();
}

void Text::PopulateMesh(MeshBuilder& mesh, const Rect& r) {
    std::shared_ptr<Texture> tex = Rendered();
    if (!tex) return;
    const float scale = PixelsPerUnit();
    float w = float(tex->Width()) / scale, h = float(tex->Height()) / scale;
    int column = int(alignment) % 3, row = int(alignment) / 3;
    float x = column == 0 ? r.x : column == 1 ? r.x + (r.width - w) * 0.5f : r.x + r.width - w;
    // The top row hangs from the upper edge, so text taller than the rectangle spills out below
    // it.
    float y = row == 0 ? r.y + r.height - h : row == 1 ? r.y + (r.height - h) * 0.5f : r.y;
    mesh.AddQuad({x, y, w, h}, color, {0, 0, 1, 1});
}

}  // namespace stage
