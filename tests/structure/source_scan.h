#pragma once
// Reads the source tree for the structure checks: the files under a folder and the
// #include lines and STAGE_REGISTER uses in them.
#include <filesystem>
#include <string>
#include <vector>

namespace stage::testing {

struct IncludeLine {
    std::string file;  // relative to the source root
    int line = 0;
    std::string target;  // what is included, as written between the quotes or brackets
};

// C++ sources and headers under `folder` (relative to the source root), sorted.
std::vector<std::string> SourcesUnder(const std::string& folder);
std::vector<IncludeLine> IncludesOf(const std::string& file);
// Class names of the STAGE_REGISTER uses in `file`.
std::vector<std::string> RegisteredIn(const std::string& file);

}  // namespace stage::testing
