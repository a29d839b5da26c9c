/*
 * Orders two strings by case-folded bytes, then length, then letter case.
 */
#include "game/common/array_tools.h"

#include <algorithm>

namespace wl {
namespace {

char Fold(char c) {
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}
bool IsUpper(char c) {
    return c >= 'A' && c <= 'Z';
}

}  // namespace

int ArrayTools::CompareText(std::string_view a, std::string_view b) {
    size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        // Unsigned, because plain char may be signed and would put non-ASCII bytes before the
        // letters.
        auto fa = static_cast<unsigned char>(Fold(a[i]));
        auto fb = static_cast<unsigned char>(Fold(b[i]));
        if (fa != fb) return fa < fb ? -1 : 1;
    }
    if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
    // Only strings equal apart from case get here: "ab" against "aB" gives -1.
    for (size_t i = 0; i < n; ++i)
        if (a[i] != b[i]) return IsUpper(a[i]) ? 1 : -1;
    return 0;
}

}  // namespace wl
