#pragma once
// Floating-point numbers as text, locale-free. FloatText writes the shortest text that reads
// back as the same float, as std::to_chars does (fixed or scientific, whichever is shorter;
// "-0", "inf", "-inf", "nan"). ParseNumber reads as std::from_chars does: no leading space
// or '+', no hexadecimal, "inf"/"infinity"/"nan" accepted, a value that overflows or
// underflows to zero refused. Standard libraries without floating-point <charconv> (libc++
// 13) get the same results from the C library.
#include <string>
#include <string_view>
#include <system_error>

namespace stage {

std::string FloatText(float value);

struct NumberRead {
    const char* ptr;  // one past the last character read
    std::errc ec;
};
NumberRead ParseNumber(const char* first, const char* last, float& value);
NumberRead ParseNumber(const char* first, const char* last, double& value);

// True when the whole of text is one number (and value holds it).
template <class T>
bool ParseWholeNumber(std::string_view text, T& value) {
    const char* end = text.data() + text.size();
    NumberRead r = ParseNumber(text.data(), end, value);
    return !text.empty() && r.ec == std::errc() && r.ptr == end;
}

namespace number_text_detail {
// The C-library versions, also built where <charconv> has them, so both can be compared.
std::string FloatTextFromC(float value);
NumberRead ParseFromC(const char* first, const char* last, float& value);
NumberRead ParseFromC(const char* first, const char* last, double& value);
}  // namespace number_text_detail

}  // namespace stage
