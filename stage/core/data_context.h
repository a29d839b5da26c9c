#pragma once
// What a field reader needs while scene data, templates or clones are read: where the
// value comes from (for problem reports) and how references are resolved.
#include <functional>
#include <string>
#include <vector>

#include "stage/core/json_read.h"

namespace stage {

class Object;
class GameObject;

class DataContext {
public:
    std::string file;        // content file being read ("" for clones)
    std::string objectPath;  // path of the object being read
    std::string field;       // field being read ("Type.field")

    // Reports a problem with the current file, object and field; the read goes on.
    void Problem(const std::string& what);
    int ProblemCount() const { return problems_; }
    // Reports content that loads but will likely not play as its author meant (logged as a
    // warning, listed with the problems, never failing a check).
    void Warning(const std::string& what);
    int WarningCount() const { return warnings_; }
    // Every reported problem and warning, as logged.
    const std::vector<std::string>& Problems() const { return messages_; }

    // Object by its path in the data being read ("Canvas/Panel/Button").
    std::function<GameObject*(const std::string& path)> findPath;
    // Object by instance id, for clones: maps originals inside the cloned tree to copies.
    std::function<Object*(uint64_t id)> findId;

    // Reference fixups run once every object of the data exists.
    void Defer(std::function<void()> fixup) { fixups_.push_back(std::move(fixup)); }
    void RunFixups();

    // Finds again, when fixups run, the value being read now: the component, then the field
    // and list index down to it. A list read again in between (a field written twice) holds
    // new elements, so fixups never keep pointers into it; null once the slot is gone.
    using Locator = std::function<void*()>;
    Locator locator;

    // True while a clone is written: references are written as {"$id": n}.
    bool cloning = false;

private:
    std::string Where() const;

    int problems_ = 0;
    int warnings_ = 0;
    std::vector<std::string> messages_;
    std::vector<std::function<void()>> fixups_;
};

}  // namespace stage
