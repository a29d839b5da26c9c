#include "stage/core/json_text.h"

namespace stage {

// The first match wins when a key is repeated. Scalars and arrays have no members, so they give
// null.
const JsonSpan* JsonSpan::Find(const std::string& key) const {
    for (const Member& m : members)
        if (m.key == key) return &m.value;
    return nullptr;
}

namespace {

class Scanner {
public:
    explicit Scanner(const std::string& text) : s_(text) {}

    bool Value(JsonSpan& out) {
        // Skipping first puts begin on the value's own first byte, so comments before it stay
        // outside the span.
        Skip();
        if (i_ >= s_.size()) return Fail("unexpected end");
        out.begin = i_;
        char c = s_[i_];
        if (c == '{') return Object(out);
        if (c == '[') return Array(out);
        out.kind = JsonSpan::Kind::Scalar;
        if (c == '"') {
            // The decoded text is thrown away: String runs only to find the closing quote past any
            // escapes.
            std::string unused;
            if (!String(unused)) return false;
        } else {
            while (i_ < s_.size() && !IsDelimiter(s_[i_])) ++i_;
            // Nothing was consumed, so a delimiter stands where a value belongs. This is also how
            // the trailing comma in [1,] is refused.
            if (i_ == out.begin) return Fail("expected a value");
        }
        out.end = i_;
        return true;
    }
    bool AtEnd() {
        Skip();
        return i_ >= s_.size();
    }
    std::string error;

private:
    // The slash is here so that a comment may touch a scalar: 12//note ends after 12.
    static bool IsDelimiter(char c) {
        return c == ',' || c == '}' || c == ']' || c == ' ' || c == '\n' || c == '\r' ||
               c == '\t' || c == '/';
    }
    bool Fail(const std::string& what) {
        error = what + " at offset " + std::to_string(i_);
        return false;
    }
    void Skip() {
        while (i_ < s_.size()) {
            char c = s_[i_];
            if (c == ' ' || c == '\n' || c == '\r' || c == '\t') {
                ++i_;
            } else if (s_.compare(i_, 2, "//") == 0) {
                while (i_ < s_.size() && s_[i_] != '\n') ++i_;
            } else if (s_.compare(i_, 2, "/*") == 0) {
                size_t close = s_.find("*/", i_ + 2);
                i_ = close == std::string::npos ? s_.size() : close + 2;
            } else {
                return;
            }
        }
    }
    bool String(std::string& out) {
        ++i_;  // opening quote
        while (i_ < s_.size() && s_[i_] != '"') {
            // Taking the escaped character together with its backslash keeps \" from ending the
            // string.
            if (s_[i_] == '\\' && i_ + 1 < s_.size()) {
                char e = s_[++i_];
                out += e == 'n' ? '\n' : e == 't' ? '\t' : e;
            } else {
                out += s_[i_];
            }
            ++i_;
        }
        if (i_ >= s_.size()) return Fail("unterminated string");
        ++i_;
        return true;
    }
    bool Object(JsonSpan& out) {
        out.kind = JsonSpan::Kind::Object;
        ++i_;
        Skip();
        if (i_ < s_.size() && s_[i_] == '}') {
            out.end = ++i_;
            return true;
        }
        // After a comma the loop insists on another key, so {"a":1,} fails here.
        while (true) {
            Skip();
            if (i_ >= s_.size() || s_[i_] != '"') return Fail("expected a key");
            JsonSpan::Member member;
            member.keyBegin = i_;
            if (!String(member.key)) return false;
            Skip();
            if (i_ >= s_.size() || s_[i_] != ':') return Fail("expected ':'");
            ++i_;
            if (!Value(member.value)) return false;
            out.members.push_back(std::move(member));
            Skip();
            if (i_ < s_.size() && s_[i_] == ',') {
                ++i_;
                continue;
            }
            if (i_ < s_.size() && s_[i_] == '}') {
                out.end = ++i_;
                return true;
            }
            return Fail("expected ',' or '}'");
        }
    }
    bool Array(JsonSpan& out) {
        out.kind = JsonSpan::Kind::Array;
        ++i_;
        Skip();
        if (i_ < s_.size() && s_[i_] == ']') {
            out.end = ++i_;
            return true;
        }
        while (true) {
            JsonSpan value;
            if (!Value(value)) return false;
            out.elements.push_back(std::move(value));
            Skip();
            if (i_ < s_.size() && s_[i_] == ',') {
                ++i_;
                continue;
            }
            if (i_ < s_.size() && s_[i_] == ']') {
                out.end = ++i_;
                return true;
            }
            return Fail("expected ',' or ']'");
        }
    }

    // Held by reference, so the text must outlive the scanner.
    const std::string& s_;
    size_t i_ = 0;
};

}  // namespace

bool ScanJsonText(const std::string& text, JsonSpan& root, std::string& error) {
    Scanner scanner(text);
    // AtEnd sets no message, so an empty error after a failure can only mean leftover text.
    if (!scanner.Value(root) || !scanner.AtEnd()) {
        error = scanner.error.empty() ? "text after the value" : scanner.error;
        return false;
    }
    return true;
}

// Quote tracking starts outside a string, so begin must not lie inside one. A comment counts when
// its first slash is before end, even if its second character is not.
bool HasComment(const std::string& text, size_t begin, size_t end) {
    bool inString = false;
    for (size_t i = begin; i < end && i < text.size(); ++i) {
        char c = text[i];
        if (inString) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '/' && i + 1 < text.size() && (text[i + 1] == '/' || text[i + 1] == '*')) {
            return true;
        }
    }
    return false;
}

// The search starts one before at, so a newline at that position still belongs to the line it
// ends. For "a\n  b" and at 4, the newline is found at 1 and the two spaces from 2 are returned.
std::string IndentOfLine(const std::string& text, size_t at) {
    size_t start = text.rfind('\n', at == 0 ? 0 : at - 1);
    start = start == std::string::npos ? 0 : start + 1;
    size_t i = start;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    return text.substr(start, i - start);
}

// The first line gets no indent because it follows the key: "{\n}" with four spaces becomes "{\n
// }".
std::string IndentedDump(const std::string& dumped, const std::string& indent) {
    std::string out;
    for (char c : dumped) {
        out += c;
        if (c == '\n') out += indent;
    }
    return out;
}

}  // namespace stage
