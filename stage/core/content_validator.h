#pragma once
// Checks all content offline with the same rules as loading: every scene, every template,
// and that every other JSON file parses; then the checks component types registered
// (TypeBuilder::Validate) over the objects built from each scene and template. Each problem is logged with file, object path and
// field. Needs a running Engine (templates load through it).
#include <string>
#include <vector>

namespace stage {

struct ValidationReport {
    int filesChecked = 0;
    int problems = 0;
    int warnings = 0;  // content that loads but likely plays otherwise than meant
    std::vector<std::string> messages;
};

ValidationReport ValidateContent(const std::string& contentDir);

}  // namespace stage
