/*
 * Builds the "file: object: field" prefix of each report, counts and logs it, and runs the
 * deferred fixups in rounds until the queue stays empty.
 */
#include "stage/core/data_context.h"

#include "stage/core/log.h"

namespace stage {

std::string DataContext::Where() const {
    std::string where = file.empty() ? std::string("clone") : file;
    if (!objectPath.empty()) where += ": " + objectPath;
    if (!field.empty()) where += ": " + field;
    return where;
}

void DataContext::Problem(const std::string& what) {
    ++problems_;
    messages_.push_back(Where() + ": " + what);
    Log::Error(messages_.back());
}

void DataContext::Warning(const std::string& what) {
    ++warnings_;
    messages_.push_back(Where() + ": warning: " + what);
    Log::Warning(messages_.back());
}

void DataContext::RunFixups() {
    // Fixups may add fixups (nested records); run until none are left.
    while (!fixups_.empty()) {
        // The batch is moved out first because a fixup that calls Defer() would grow the vector
        // being iterated and invalidate its iterators.
        auto batch = std::move(fixups_);
        fixups_.clear();
        for (auto& f : batch) f();
    }
}

}  // namespace stage
