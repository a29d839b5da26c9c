#include "stage/render/line_break.h"

#include <algorithm>
#include <iterator>

namespace stage::LineBreak {
namespace {

// A last line with this many characters or fewer (punctuation not counted) is too short.
constexpr size_t kShortLastLine = 2;

bool IsCjk(uint32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) ||
           (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) ||
           (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x2FFFF);
}

template <size_t N>
bool In(const uint32_t (&set)[N], uint32_t c) {
    return std::find(std::begin(set), std::end(set), c) != std::end(set);
}

// Closing punctuation: never at the start of a line.
bool IsClosing(uint32_t c) {
    static const uint32_t kClosing[] = {
        0x3001, 0x3002, 0xFF0C, 0xFF0E, 0xFF1A, 0xFF1B, 0xFF01, 0xFF1F, 0xFF09, 0xFF3D, 0xFF5D,
        0x300B, 0x300D, 0x300F, 0x3011, 0x3009, 0x3015, 0x3017, 0x3019, 0x301B, 0x201D, 0x2019,
        0x2026, 0xFF5E, 0x301C, 0xFE50, 0xFE51, 0xFE52, 0xFE54, 0xFE55, 0xFE56, 0xFE57, ',',
        '.',    ';',    ':',    '!',    '?',    ')',    ']',    '}',    '%'};
    return In(kClosing, c);
}

// Opening punctuation: never at the end of a line.
bool IsOpening(uint32_t c) {
    static const uint32_t kOpening[] = {0xFF08, 0xFF3B, 0xFF5B, 0x300A, 0x300C, 0x300E,
                                        0x3010, 0x3008, 0x3014, 0x3016, 0x3018, 0x301A,
                                        0x201C, 0x2018, '(',    '[',    '{'};
    return In(kOpening, c);
}

bool IsSpace(uint32_t c) {
    return c == ' ' || c == '\t' || c == 0x3000;
}

struct Paragraph {
    const std::vector<uint32_t>& cps;
    const std::vector<float>& advances;
    size_t Size() const { return cps.size(); }
};

// A line may break before cps[i] (0 < i).
bool CanBreakBefore(const std::vector<uint32_t>& cps, size_t i) {
    uint32_t prev = cps[i - 1], cur = cps[i];
    if (IsSpace(cur)) return false;
    if (IsSpace(prev)) return true;
    return (IsCjk(prev) || IsCjk(cur)) && !IsClosing(cur) && !IsOpening(prev);
}

// Where a line must end when no break fits before cps[i]: at i, or further on so that
// punctuation stays with its character (it overflows rather than start or end a line).
size_t ForcedCut(const std::vector<uint32_t>& cps, size_t i) {
    while (i < cps.size() && (IsClosing(cps[i]) || IsOpening(cps[i - 1]))) ++i;
    return i;
}

Line Trimmed(const Paragraph& p, size_t begin, size_t end) {
    while (end > begin && IsSpace(p.cps[end - 1])) --end;
    return {begin, end};
}

float Width(const Paragraph& p, const Line& line) {
    float w = 0;
    for (size_t i = line.begin; i < line.end; ++i) w += p.advances[i];
    return w;
}

float Widest(const Paragraph& p, const std::vector<Line>& lines) {
    float w = 0;
    for (const Line& line : lines) w = std::max(w, Width(p, line));
    return w;
}

// Fills each line as far as it goes.
std::vector<Line> Greedy(const Paragraph& p, float wrap) {
    std::vector<Line> out;
    const size_t n = p.Size();
    size_t start = 0;
    while (start < n) {
        float width = 0;
        size_t lastBreak = 0, i = start;
        for (; i < n; ++i) {
            if (i > start && CanBreakBefore(p.cps, i)) lastBreak = i;
            width += p.advances[i];
            if (width > wrap && i > start && !IsSpace(p.cps[i])) break;
        }
        if (i >= n) {
            out.push_back(Trimmed(p, start, n));
            break;
        }
        size_t cut = lastBreak > start ? lastBreak : ForcedCut(p.cps, i);
        out.push_back(Trimmed(p, start, cut));
        start = cut;
        while (start < n && IsSpace(p.cps[start])) ++start;
    }
    return out;
}

// One or two Chinese characters alone (punctuation and spaces not counted).
bool ShortChineseLine(const Paragraph& p, const Line& line) {
    size_t count = 0;
    bool han = false;
    for (size_t i = line.begin; i < line.end; ++i) {
        uint32_t c = p.cps[i];
        if (IsSpace(c) || IsClosing(c) || IsOpening(c)) continue;
        ++count;
        han = han || IsCjk(c);
    }
    return han && count <= kShortLastLine;
}

// The greedy lines at the narrowest width that keeps their number and widest line.
std::vector<Line> Balanced(const Paragraph& p, std::vector<Line> lines, float wrap) {
    const float limit = std::max(wrap, Widest(p, lines));
    float lo = 0, hi = wrap;
    for (int step = 0; step < 24 && hi - lo > 0.25f; ++step) {
        float mid = (lo + hi) * 0.5f;
        std::vector<Line> tried = Greedy(p, mid);
        if (tried.size() <= lines.size() && Widest(p, tried) <= limit) {
            hi = mid;
            lines = std::move(tried);
        } else {
            lo = mid;
        }
    }
    return lines;
}

}  // namespace

std::vector<Line> Break(const std::vector<uint32_t>& codePoints, const std::vector<float>& advances,
                        float wrap) {
    Paragraph p{codePoints, advances};
    if (wrap <= 0 || p.Size() == 0) return {Trimmed(p, 0, p.Size())};
    std::vector<Line> lines = Greedy(p, wrap);
    if (lines.size() > 1 && ShortChineseLine(p, lines.back())) return Balanced(p, lines, wrap);
    return lines;
}

}  // namespace stage::LineBreak
