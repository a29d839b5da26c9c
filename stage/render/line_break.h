#pragma once
// Where a paragraph's lines end, for Chinese and English. Lines break at spaces and next to
// Han characters; closing punctuation never starts a line and opening punctuation never
// ends one. A Chinese paragraph whose last line would hold only one or two characters is
// balanced: wrapped at the narrowest width that keeps its number of lines.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace stage::LineBreak {

// Code points [begin, end) of one line, trailing spaces left out.
struct Line {
    size_t begin = 0, end = 0;
    bool operator==(const Line& o) const { return begin == o.begin && end == o.end; }
};

// advances[i] is the width of codePoints[i]. wrap <= 0 keeps the paragraph on one line.
// Always at least one line (an empty one for an empty paragraph). A line is wider than
// wrap only where no break fits: a character wider than wrap, a word longer than wrap,
// or punctuation kept with the character it belongs to.
std::vector<Line> Break(const std::vector<uint32_t>& codePoints, const std::vector<float>& advances,
                        float wrap);

}  // namespace stage::LineBreak
