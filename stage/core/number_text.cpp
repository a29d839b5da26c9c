/*
 * Turns floats into short text and parses text back, through <charconv> where the library has its
 * floating-point functions and through snprintf and strtof/strtod otherwise. The C-library writer
 * searches for the fewest digits that read back, lays them out in fixed and scientific form, and
 * returns the shorter. The C-library reader screens the start of the text before the C function
 * sees it, then checks the result for overflow and underflow. Both C-library paths are compiled in
 * either case, and nothing here keeps state between calls.
 */
#include "stage/core/number_text.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace stage {
namespace number_text_detail {
namespace {

// The significant digits of an exactly formatted "%.*e" text, and its decimal exponent.
struct Digits {
    std::string digits;
    int exponent = 0;
};

// Skips whatever is not a digit before the 'e', so "1.50e-03" gives digits "150" and exponent -3.
Digits SplitScientific(const char* text) {
    Digits d;
    const char* p = text;
    for (; *p && *p != 'e'; ++p)
        if (*p >= '0' && *p <= '9') d.digits += *p;
    if (*p == 'e') d.exponent = std::atoi(p + 1);
    return d;
}

bool ReadsBack(const Digits& d, float value) {
    std::string text = d.digits.substr(0, 1) + "." + d.digits.substr(1) + "e" +
                       std::to_string(d.exponent);
    return std::strtof(text.c_str(), nullptr) == value;
}

// The last digit moved by one (carrying), for the neighbours of a correctly rounded text:
// just above a power of two the float's lower half-gap is the smaller one, so the nearest
// text of n digits may miss while its neighbour reads back.
bool StepLastDigit(Digits& d, int step) {
    // Works on a copy, so a step that returns false leaves d unchanged.
    std::string s = d.digits;
    int i = int(s.size()) - 1;
    if (step > 0) {
        while (i >= 0 && s[size_t(i)] == '9') s[size_t(i--)] = '0';
        // All nines: "99" with exponent 0 becomes "10" with exponent 1, keeping the digit count.
        if (i < 0) {
            s.insert(s.begin(), '1');
            s.pop_back();
            ++d.exponent;
        } else {
            ++s[size_t(i)];
        }
    } else {
        while (i >= 0 && s[size_t(i)] == '0') s[size_t(i--)] = '9';
        if (i < 0) return false;
        --s[size_t(i)];
        // A leading zero would break the one-digit-before-the-point form, so "10" with exponent 1
        // becomes "99" with exponent 0. A lone "1" has no such neighbour and fails.
        if (s[0] == '0') {
            if (s.size() == 1) return false;
            s.erase(s.begin());
            s.push_back('9');
            --d.exponent;
        }
    }
    d.digits = s;
    return true;
}

// Expects a positive finite value. Lengths are tried in rising order, so the first text that reads
// back is the shortest; nine significant digits are enough for any float.
Digits ShortestDigits(float value) {
    char buf[64];
    for (int n = 1; n <= 9; ++n) {
        std::snprintf(buf, sizeof buf, "%.*e", n - 1, double(value));
        Digits nearest = SplitScientific(buf);
        if (ReadsBack(nearest, value)) return nearest;
        for (int step : {1, -1}) {
            Digits other = nearest;
            if (StepLastDigit(other, step) && ReadsBack(other, value)) return other;
        }
    }
    std::snprintf(buf, sizeof buf, "%.8e", double(value));
    return SplitScientific(buf);
}

std::string Scientific(const Digits& d) {
    std::string out = d.digits.substr(0, 1);
    if (d.digits.size() > 1) out += "." + d.digits.substr(1);
    int e = d.exponent;
    out += e < 0 ? "e-" : "e+";
    std::string magnitude = std::to_string(e < 0 ? -e : e);
    // The exponent has at least two digits, as in "1e-07"; this also counts in the length
    // comparison.
    if (magnitude.size() < 2) magnitude.insert(magnitude.begin(), '0');
    return out + magnitude;
}

// Whole numbers are written exactly (1073741824, not the shorter 1073741800 that reads back
// the same): the length is the same either way.
std::string Fixed(const Digits& d, float value) {
    int n = int(d.digits.size());
    int e = d.exponent;
    // No digit falls after the point: "15" with exponent 3 is 1500. The largest float, 39 digits
    // long, also comes through here and fits the buffer.
    if (e >= n - 1) {
        char buf[64];
        std::snprintf(buf, sizeof buf, "%.0f", double(value));
        return buf;
    }
    if (e >= 0) return d.digits.substr(0, size_t(e + 1)) + "." + d.digits.substr(size_t(e + 1));
    // "5" with exponent -2 gets one zero after the point: 0.05.
    return "0." + std::string(size_t(-e - 1), '0') + d.digits;
}

// Setting bit 0x20 lowercases a letter, so word must be given in lower case.
bool StartsWithNoCase(const char* p, const char* end, const char* word) {
    for (; *word; ++word, ++p)
        if (p == end || (*p | 0x20) != *word) return false;
    return true;
}

// Each type has its own C function, so a float is rounded once and judged against float's own
// range.
template <class T>
T ReadC(const char* text, char** stop);
template <>
float ReadC<float>(const char* text, char** stop) {
    return std::strtof(text, stop);
}
template <>
double ReadC<double>(const char* text, char** stop) {
    return std::strtod(text, stop);
}

template <class T>
NumberRead Parse(const char* first, const char* last, T& value) {
    const char* p = first;
    if (p != last && *p == '-') ++p;
    if (p == last) return {first, std::errc::invalid_argument};
    bool digit = *p >= '0' && *p <= '9';
    bool word = StartsWithNoCase(p, last, "inf") || StartsWithNoCase(p, last, "nan");
    // Turns away what strtof would accept but from_chars does not, such as a leading space or '+'.
    if (!digit && !word && *p != '.') return {first, std::errc::invalid_argument};
    // The C functions need a terminating zero, which the range up to last need not have.
    std::string text(first, last);
    // "0x1p3" reads as the 0 before the x, as it would in decimal.
    if (digit && *p == '0' && p + 1 != last && (p[1] | 0x20) == 'x')
        text.resize(size_t(p + 1 - first));
    char* stop = nullptr;
    T read = ReadC<T>(text.c_str(), &stop);
    size_t used = size_t(stop - text.c_str());
    if (used == 0) return {first, std::errc::invalid_argument};
    const char* end = first + used;
    if (!word) {
        bool nonzero = false;
        // Only digits before the exponent count: "0e5" is a true zero, while "1e-999" has
        // underflowed. On either range error value stays untouched, yet the returned pointer is
        // past the number.
        for (const char* q = p; q != end && *q != 'e' && *q != 'E'; ++q)
            if (*q >= '1' && *q <= '9') nonzero = true;
        if (std::isinf(read) || (read == 0 && nonzero)) return {end, std::errc::result_out_of_range};
    }
    value = read;
    return {end, std::errc()};
}

}  // namespace

std::string FloatTextFromC(float value) {
    if (std::isnan(value)) return std::signbit(value) ? "-nan" : "nan";
    if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
    // Zero compares equal to -0, so the sign has to come from signbit.
    if (value == 0) return std::signbit(value) ? "-0" : "0";
    std::string sign = value < 0 ? "-" : "";
    Digits d = ShortestDigits(std::fabs(value));
    std::string fixed = Fixed(d, std::fabs(value));
    std::string scientific = Scientific(d);
    // A tie goes to fixed: 10000 stays as it is against "1e+04", but 100000 becomes "1e+05".
    return sign + (fixed.size() <= scientific.size() ? fixed : scientific);
}

NumberRead ParseFromC(const char* first, const char* last, float& value) {
    return Parse(first, last, value);
}

NumberRead ParseFromC(const char* first, const char* last, double& value) {
    return Parse(first, last, value);
}

}  // namespace number_text_detail

#if defined(__cpp_lib_to_chars)
std::string FloatText(float value) {
    char buf[64];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
    return ec == std::errc() ? std::string(buf, end) : number_text_detail::FloatTextFromC(value);
}

NumberRead ParseNumber(const char* first, const char* last, float& value) {
    auto [end, ec] = std::from_chars(first, last, value);
    return {end, ec};
}

NumberRead ParseNumber(const char* first, const char* last, double& value) {
    auto [end, ec] = std::from_chars(first, last, value);
    return {end, ec};
}
#else
std::string FloatText(float value) {
    return number_text_detail::FloatTextFromC(value);
}

NumberRead ParseNumber(const char* first, const char* last, float& value) {
    return number_text_detail::ParseFromC(first, last, value);
}

NumberRead ParseNumber(const char* first, const char* last, double& value) {
    return number_text_detail::ParseFromC(first, last, value);
}
#endif

}  // namespace stage
