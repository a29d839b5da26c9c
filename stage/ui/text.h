#pragma once
// Text: UTF-8 text (Chinese and English) drawn in one font face that covers both, laid out
// in its rectangle by alignment, wrapped at the rectangle's width unless wrapping is off.
// Lines that do not fit stay visible (they overflow the rectangle).
//
// Font sizes are in UI units; text is rasterized at its canvas's pixels and drawn back at
// UI size. Rendered text is cached by (text, size, style, wrap width), so unchanged texts
// cost nothing per frame.
#include <memory>
#include <string>

#include "stage/ui/graphic.h"

namespace stage {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};
enum class FontStyle { Normal, Bold };

class Text : public Graphic {
    STAGE_COMPONENT(Text, Graphic)
public:
    std::string text;
    int fontSize = 36;
    TextAnchor alignment = TextAnchor::UpperLeft;
    // Wrap at the rectangle's width; off: one line per '\n'.
    bool wrap = true;
    // Multiplies the font's line height.
    float lineSpacing = 1;
    FontStyle fontStyle = FontStyle::Normal;

    const std::string& GetText() const { return text; }
    void SetText(std::string t) { text = std::move(t); }

    // Width of the longest line without wrapping, in UI units.
    float PreferredWidth() const;
    // Height of all lines when wrapped at the current width (or unwrapped), in UI units.
    float PreferredHeight() const;

    std::shared_ptr<Texture> MainTexture() const override;
    void PopulateMesh(MeshBuilder& mesh, const Rect& rect) override;

private:
    // Screen pixels per UI unit of its canvas (1 without one).
    float PixelsPerUnit() const;
    // The rendered text for the current settings (cached by the text rasterizer).
    std::shared_ptr<Texture> Rendered() const;

    // The last request and its result, so an unchanged text costs a comparison.
    mutable std::string lastText_;
    mutable int lastKey_[4] = {0, 0, 0, 0};
    mutable float lastSpacing_ = 0;
    mutable std::shared_ptr<Texture> lastTexture_;
};

// True when a font face was found (text renders); logs once when it was not.
bool TextFontAvailable();

}  // namespace stage

STAGE_ENUM(stage::TextAnchor, {"UpperLeft", 0}, {"UpperCenter", 1}, {"UpperRight", 2},
           {"MiddleLeft", 3}, {"MiddleCenter", 4}, {"MiddleRight", 5}, {"LowerLeft", 6},
           {"LowerCenter", 7}, {"LowerRight", 8})
STAGE_ENUM(stage::FontStyle, {"Normal", 0}, {"Bold", 1})
