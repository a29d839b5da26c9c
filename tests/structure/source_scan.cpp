/*
 * Scans the source tree as plain text, line by line, without preprocessing. SourcesUnder returns
 * paths relative to the source root, and these can be handed to IncludesOf and RegisteredIn, which
 * read the file through Lines.
 */
#include "tests/structure/source_scan.h"

#include <algorithm>
#include <fstream>
#include <regex>

namespace stage::testing {
namespace fs = std::filesystem;

namespace {
std::vector<std::string> Lines(const std::string& file) {
    // A file that cannot be opened yields no lines, and so empty results in the callers.
    std::ifstream in(fs::path(WANDLIGHT_SOURCE_DIR) / file);
    std::vector<std::string> lines;
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    return lines;
}
}  // namespace

std::vector<std::string> SourcesUnder(const std::string& folder) {
    std::vector<std::string> files;
    const fs::path root = WANDLIGHT_SOURCE_DIR;
    for (const auto& e : fs::recursive_directory_iterator(root / folder)) {
        const auto ext = e.path().extension();
        if (e.is_regular_file() && (ext == ".h" || ext == ".cpp"))
            files.push_back(e.path().lexically_relative(root).generic_string());
    }
    // Directory iteration has no fixed order; sorting keeps reports the same between runs.
    std::sort(files.begin(), files.end());
    return files;
}

std::vector<IncludeLine> IncludesOf(const std::string& file) {
    static const std::regex include(R"(^\s*#\s*include\s*[<"]([^>"]+)[>"])");
    std::vector<IncludeLine> out;
    int n = 0;
    for (const std::string& l : Lines(file)) {
        ++n;
        std::smatch m;
        if (std::regex_search(l, m, include)) out.push_back({file, n, m[1]});
    }
    return out;
}

std::vector<std::string> RegisteredIn(const std::string& file) {
    // Anchored at the line start, so a commented-out use or the macro's #define does not match.
    static const std::regex use(R"(^\s*STAGE_REGISTER\((\w+)\))");
    std::vector<std::string> out;
    for (const std::string& l : Lines(file)) {
        std::smatch m;
        if (std::regex_search(l, m, use)) out.push_back(m[1]);
    }
    return out;
}

}  // namespace stage::testing
