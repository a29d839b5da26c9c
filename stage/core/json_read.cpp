/*
 * Reads JSON that may contain comments and converts single values with type and range checks. Text
 * is scanned for nesting depth before the parser sees it, and parser exceptions become a false
 * result with an error text. The converters write their output only on success, so a caller's
 * default survives a failure.
 */
#include "stage/core/json_read.h"

#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>

namespace stage {

namespace {
// Deepest bracket nesting of JSON text with // and /* */ comments; stops counting once
// `limit` is passed.
int NestingDepth(const std::string& text, int limit) {
    int depth = 0, deepest = 0;
    const size_t n = text.size();
    for (size_t i = 0; i < n; ++i) {
        char c = text[i];
        if (c == '"') {
            // Brackets inside strings do not count. The character after a backslash is skipped, so
            // an escaped quote does not end the string.
            for (++i; i < n && text[i] != '"'; ++i)
                if (text[i] == '\\') ++i;
        } else if (c == '/' && i + 1 < n && text[i + 1] == '/') {
            while (i < n && text[i] != '\n') ++i;
        } else if (c == '/' && i + 1 < n && text[i + 1] == '*') {
            size_t end = text.find("*/", i + 2);
            // Stops on the closing slash, which the loop's own step then passes. An unclosed
            // comment ends the scan.
            i = end == std::string::npos ? n : end + 1;
        } else if (c == '[' || c == '{') {
            if (++depth > deepest) deepest = depth;
            if (deepest > limit) return deepest;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return deepest;
}
}  // namespace

bool ParseJson(const std::string& text, Json& out, std::string& error) {
    // Text nested too deep is refused before any value is built, leaving `out` untouched; a parse
    // failure sets it to null.
    if (NestingDepth(text, kMaxJsonDepth) > kMaxJsonDepth) {
        error = "nested deeper than " + std::to_string(kMaxJsonDepth) + " levels";
        return false;
    }
    try {
        out = Json::parse(text, nullptr, true, /*ignore_comments=*/true);
        return true;
    } catch (const Json::exception& e) {
        error = e.what();
    } catch (const std::exception& e) {
        error = std::string("cannot be read: ") + e.what();
    }
    out = nullptr;
    return false;
}

bool ReadJsonFile(const std::string& path, Json& out, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot open file";
        return false;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    return ParseJson(ss.str(), out, error);
}

namespace json {

bool ToInt(const Json& j, int& out) {
    // Unsigned values are tested first because a huge one would wrap as int64_t:
    // 18446744073709551615 would become -1 and pass the range check below.
    if (j.is_number_unsigned()) {
        auto v = j.get<uint64_t>();
        if (v > uint64_t(std::numeric_limits<int>::max())) return false;
        out = int(v);
        return true;
    }
    if (!j.is_number_integer()) return false;
    auto v = j.get<int64_t>();
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return false;
    out = int(v);
    return true;
}

// Negative numbers and fractions are refused.
bool ToUint64(const Json& j, uint64_t& out) {
    if (!j.is_number_unsigned()) return false;
    out = j.get<uint64_t>();
    return true;
}

// Integers are accepted too; infinities and NaN are not.
bool ToDouble(const Json& j, double& out) {
    if (!j.is_number()) return false;
    double v = j.get<double>();
    if (!std::isfinite(v)) return false;
    out = v;
    return true;
}

bool ToFloat(const Json& j, float& out) {
    double v = 0;
    // The range is checked before narrowing, so 1e39 is refused.
    if (!ToDouble(j, v) || std::abs(v) > double(std::numeric_limits<float>::max())) return false;
    out = float(v);
    return true;
}

bool ToString(const Json& j, std::string& out) {
    if (!j.is_string()) return false;
    out = j.get<std::string>();
    return true;
}

}  // namespace json
}  // namespace stage
