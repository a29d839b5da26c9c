#include "tests/support/harness.h"

#include "stage/core/resources.h"
#include "stage/core/scene.h"

namespace stage::testing {

Harness::Harness(EngineOptions options) {
    Log::Clear();
    Resources::AddSearchRoot(WANDLIGHT_TEST_CONTENT_DIR);
    engine_ = std::make_unique<Engine>(std::move(options));
}

Harness::~Harness() { engine_.reset(); }

bool Harness::LoadScene(const std::string& name) { return engine_->Scenes().LoadScene(name); }

bool Harness::LoadSceneJson(const std::string& json, const std::string& name) {
    return engine_->Scenes().LoadSceneFromJson(name, json);
}

GameObject* Harness::Find(const std::string& path) const {
    size_t slash = path.find('/');
    std::string first = path.substr(0, slash);
    for (GameObject* root : AllRootObjects()) {
        if (root->Name() != first) continue;
        if (slash == std::string::npos) return root;
        if (GameObject* g = root->FindChild(path.substr(slash + 1))) return g;
    }
    return nullptr;
}

}  // namespace stage::testing
