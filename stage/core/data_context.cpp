#include "stage/core/data_context.h"

#include "stage/core/log.h"

namespace stage {

void DataContext::Problem(const std::string& what) {
    ++problems_;
    std::string where = file.empty() ? std::string("clone") : file;
    if (!objectPath.empty()) where += ": " + objectPath;
    if (!field.empty()) where += ": " + field;
    std::string line = where + ": " + what;
    messages_.push_back(line);
    Log::Error(line);
}

void DataContext::RunFixups() {
    // Fixups may add fixups (nested records); run until none are left.
    while (!fixups_.empty()) {
        auto batch = std::move(fixups_);
        fixups_.clear();
        for (auto& f : batch) f();
    }
}

}  // namespace stage
