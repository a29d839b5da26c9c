#include "stage/core/object.h"

#include <unordered_map>

#include "stage/core/run_state.h"

namespace stage {
namespace {
uint64_t g_nextId = 1;
std::unordered_map<uint64_t, Object*>& Live() {
    static std::unordered_map<uint64_t, Object*> live;
    return live;
}

// Each run numbers its objects from 1 (objects left over from an earlier run keep theirs
// unique: the count then goes on).
STAGE_RUN_STATE_RESET(ObjectIds) {
    if (Live().empty()) g_nextId = 1;
}
}  // namespace

Object::Object() : id_(g_nextId++), life_(std::make_shared<detail::Life>()) {
    Live()[id_] = this;
}

Object::~Object() {
    Kill();
}

void Object::Kill() {
    if (!life_->alive) return;
    life_->alive = false;
    Live().erase(id_);
}

Object* Object::FindById(uint64_t id) {
    auto it = Live().find(id);
    return it == Live().end() ? nullptr : it->second;
}

}  // namespace stage
