#pragma once
// Where each value of a JSON-with-comments text lies, so that a tool can replace or add a
// value and leave every other byte of the file (order, layout, comments) as it was.
#include <cstddef>
#include <string>
#include <vector>

namespace stage {

struct JsonSpan {
    struct Member;
    enum class Kind { Object, Array, Scalar };
    Kind kind = Kind::Scalar;
    size_t begin = 0, end = 0;       // [begin, end) of the value's text
    std::vector<Member> members;     // objects, in file order
    std::vector<JsonSpan> elements;  // arrays

    // The value of `key` (null when missing).
    const JsonSpan* Find(const std::string& key) const;
};

struct JsonSpan::Member {
    std::string key;
    size_t keyBegin = 0;  // offset of the key's opening quote
    JsonSpan value;
};

// Scans `text`; false with a message (and the offset) on a syntax error.
bool ScanJsonText(const std::string& text, JsonSpan& root, std::string& error);

// Whether a // or /* */ comment starts in text[begin, end), strings aside.
bool HasComment(const std::string& text, size_t begin, size_t end);

// The indentation (spaces and tabs) of the line holding text[at].
std::string IndentOfLine(const std::string& text, size_t at);

// A dumped value whose later lines start with `indent` (placed at a key on such a line).
std::string IndentedDump(const std::string& dumped, const std::string& indent);

}  // namespace stage
