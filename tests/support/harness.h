#pragma once
// Test harness: a fresh engine on the fixed-step clock, scenes from content/ or from JSON,
// frames and seconds, and the log.
#include <memory>
#include <string>

#include "stage/core/engine.h"
#include "stage/core/game_object.h"
#include "stage/core/log.h"

namespace stage::testing {

class Harness {
public:
    explicit Harness(EngineOptions options = {});
    ~Harness();

    Engine& GetEngine() { return *engine_; }
    bool LoadScene(const std::string& name);
    bool LoadSceneJson(const std::string& json, const std::string& name = "Test");
    void Frames(int n) { engine_->StepFrames(n); }
    void Seconds(float s) { engine_->StepSeconds(s); }
    // Object by path from the scene top ("Canvas/Panel"), inactive ones included.
    GameObject* Find(const std::string& path) const;

private:
    std::unique_ptr<Engine> engine_;
};

}  // namespace stage::testing
