#pragma once
// Test harness: a fresh engine on the fixed-step clock with every module installed (audio
// without an output device; a renderer on request), scenes from content/ or from JSON,
// frames and seconds, and the log. Its store is a returning player's: "Privacy consent" is
// set (a first-start test deletes it).
#include <functional>
#include <memory>
#include <string>

#include "stage/core/engine.h"
#include "stage/core/game_object.h"
#include "stage/core/log.h"

namespace stage::testing {

// Registers the types of stage, the game and the demo scenes, as the app does (idempotent;
// the test programs' main does it first, every Harness again).
void RegisterAllTypes();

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
    // The alpha of the canvas group on that object itself (1 without one); -1 when missing.
    float GroupAlpha(const std::string& path) const;
    // How visible it is: the alphas of its canvas groups up the parents multiplied; 0 when it
    // is missing or inactive.
    float ShownAlpha(const std::string& path) const;

    // ---- Input, as a player gives it (applied at the start of the next frame) ----
    // Screen point of an active object's centre; false when there is none.
    bool ScreenPointOf(const std::string& path, Vec2& out) const;
    // Pointer 0 is the mouse; fingers are 1, 2, ... (several can be down at once).
    void PointerDown(Vec2 screen, int pointer = 0);
    void PointerMove(Vec2 screen, int pointer = 0);
    void PointerUp(Vec2 screen, int pointer = 0);
    // Down and up on the centre of an object over two frames; false when it is not there.
    bool Tap(const std::string& path);
    // Presses and releases the back key, running one frame.
    void Back();
    // Plays content/autoplay/<script>.json from its scene to its end on the fixed-step clock
    // (at most `limitSeconds` of game time), from the store it brings if it brings one; true
    // when it passed, else `failure` says why.
    bool PlayScript(const std::string& script, std::string& failure,
                    const std::function<void()>& eachFrame = {}, float limitSeconds = 120);
    // Adds an offscreen renderer of width x height (1280 x 720 by default).
    void AddOffscreenRenderer(int width = 1280, int height = 720);

private:
    std::unique_ptr<Engine> engine_;
};

}  // namespace stage::testing
