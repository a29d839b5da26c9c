/*
 * Converts text between UTF-8 and UTF-16 and moves it in and out of Java strings. Each direction
 * decodes one code point at a time and encodes it again, putting U+FFFD in place of input it
 * cannot decode, so bad text never stops a conversion. NewJavaString and ToUtf8 wrap these
 * conversions around the JNI calls that take and give UTF-16 units.
 */
#include "stage/android/jni_text.h"

#include <climits>

namespace stage::jni {
namespace {

constexpr char16_t kReplacement = 0xFFFD;

// The range the second byte of a sequence with this lead byte must lie in, and the length
// of the sequence; length 0 for a byte that cannot start one.
struct Lead {
    int length;
    unsigned char low, high;
};

Lead LeadOf(unsigned char b) {
    // For a single byte the range is unused, as no second byte is read.
    if (b < 0x80) return {1, 0, 0};
    if (b >= 0xC2 && b <= 0xDF) return {2, 0x80, 0xBF};
    if (b == 0xE0) return {3, 0xA0, 0xBF};  // no overlong forms
    if (b == 0xED) return {3, 0x80, 0x9F};  // no surrogates
    if (b >= 0xE1 && b <= 0xEF) return {3, 0x80, 0xBF};
    if (b == 0xF0) return {4, 0x90, 0xBF};
    if (b >= 0xF1 && b <= 0xF3) return {4, 0x80, 0xBF};
    if (b == 0xF4) return {4, 0x80, 0x8F};  // nothing past U+10FFFF
    // Left over are continuation bytes 80 to BF, C0 and C1, which could only begin overlong forms,
    // and F5 upwards, which would pass U+10FFFF.
    return {0, 0, 0};
}

void AppendUtf16(std::u16string& out, char32_t cp) {
    if (cp < 0x10000) {
        out.push_back(char16_t(cp));
        return;
    }
    // U+1F600 leaves 0xF600, whose upper bits 0x3D give D83D and whose lower ten bits 0x200 give
    // DE00.
    cp -= 0x10000;
    out.push_back(char16_t(0xD800 + (cp >> 10)));
    out.push_back(char16_t(0xDC00 + (cp & 0x3FF)));
}

void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out.push_back(char(cp));
    } else if (cp < 0x800) {
        out.push_back(char(0xC0 | (cp >> 6)));
        out.push_back(char(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        // U+20AC takes this branch and becomes E2 82 AC.
        out.push_back(char(0xE0 | (cp >> 12)));
        out.push_back(char(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(char(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(char(0xF0 | (cp >> 18)));
        out.push_back(char(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(char(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(char(0x80 | (cp & 0x3F)));
    }
}

bool IsHigh(char16_t u) {
    return u >= 0xD800 && u <= 0xDBFF;
}
bool IsLow(char16_t u) {
    return u >= 0xDC00 && u <= 0xDFFF;
}

}  // namespace

std::u16string Utf8ToUtf16(std::string_view utf8) {
    std::u16string out;
    // Enough for any input, since no byte yields more than one unit: four bytes make at most two.
    out.reserve(utf8.size());
    size_t i = 0;
    while (i < utf8.size()) {
        auto b = static_cast<unsigned char>(utf8[i]);
        Lead lead = LeadOf(b);
        if (lead.length == 0) {
            out.push_back(kReplacement);
            ++i;
            continue;
        }
        // The mask drops the length bits of the lead byte: 0x1F, 0x0F or 0x07 for two, three or
        // four bytes. For C3 A9 this leaves 3, and the loop makes (3 << 6) | 0x29, which is
        // U+00E9.
        char32_t cp = lead.length == 1 ? b : b & (0xFF >> (lead.length + 1));
        // A sequence broken off early counts as one bad sequence up to the byte that breaks
        // it; that byte starts afresh.
        size_t n = 1;
        for (; n < size_t(lead.length); ++n) {
            if (i + n >= utf8.size()) break;
            auto c = static_cast<unsigned char>(utf8[i + n]);
            // Only the second byte has a range that depends on the lead; later ones may be
            // anything from 80 to BF.
            unsigned char low = n == 1 ? lead.low : 0x80, high = n == 1 ? lead.high : 0xBF;
            if (c < low || c > high) break;
            cp = (cp << 6) | (c & 0x3F);
        }
        if (n < size_t(lead.length)) {
            out.push_back(kReplacement);
        } else {
            AppendUtf16(out, cp);
        }
        // n is at least 1, so the loop always moves on. E2 82 41 stops at n = 2, giving one
        // U+FFFD, and 41 is then read as "A".
        i += n;
    }
    return out;
}

std::string Utf16ToUtf8(std::u16string_view utf16) {
    std::string out;
    out.reserve(utf16.size());
    for (size_t i = 0; i < utf16.size(); ++i) {
        char16_t u = utf16[i];
        if (IsHigh(u) && i + 1 < utf16.size() && IsLow(utf16[i + 1])) {
            // Reverses AppendUtf16: D83D DE00 gives 0x10000 + 0xF400 + 0x200, which is U+1F600.
            // The extra step of i skips the low half.
            AppendUtf8(out, 0x10000 + ((char32_t(u) - 0xD800) << 10) + (utf16[i + 1] - 0xDC00));
            ++i;
        } else if (IsHigh(u) || IsLow(u)) {
            AppendUtf8(out, kReplacement);
        } else {
            AppendUtf8(out, u);
        }
    }
    return out;
}

jstring NewJavaString(JNIEnv* env, std::string_view utf8) {
    std::u16string units = Utf8ToUtf16(utf8);
    // jsize is a signed 32-bit number, so a longer text is cut rather than given a wrong length by
    // the cast.
    if (units.size() > size_t(INT_MAX)) units.resize(size_t(INT_MAX));
    static_assert(sizeof(jchar) == sizeof(char16_t));
    return env->NewString(reinterpret_cast<const jchar*>(units.data()), jsize(units.size()));
}

std::string ToUtf8(JNIEnv* env, jstring text) {
    if (!text) return {};
    jsize length = env->GetStringLength(text);
    std::u16string units(size_t(length), u'\0');
    // Copies into our own buffer, so there are no characters to release afterwards.
    env->GetStringRegion(text, 0, length, reinterpret_cast<jchar*>(units.data()));
    return Utf16ToUtf8(units);
}

}  // namespace stage::jni
