#pragma once
// A subsystem that the engine drives once per frame at fixed points. Each module declares
// its phase; the engine keeps its modules sorted by phase (in the order they were installed
// within one phase), and every hook below walks them in that order. The app (and the test
// harness) installs every module once; nothing installs a module on first use.
//
// Frame order (Engine::Step):
//   1. time advances
//   2. BeginFrame() of every module: the input phase reads platform events, plug-in
//      messages and input and dispatches pointer events; the renderer reads the screen size
//   3. scripts: Start() of components waiting to start, then Update() of every component;
//      then the scheduler's calls due on game time (next-frame calls among them), then
//      those due on unscaled time; then routines whose wait is over
//   4. AfterUpdate(): tweens, then colliders and their trigger events
//   5. late: LateUpdate() of every component
//   6. AfterLateUpdate(): audio
//   7. Render()
//   8. end-of-frame calls, end-of-frame routines, then EndFrame() (screenshots, present)
//   9. objects destroyed with Destroy() go, pending scene loads happen
namespace stage {

enum class ModulePhase { Input, Scripts, Tweens, Colliders, Late, Audio, Render };

class EngineModule {
public:
    virtual ~EngineModule() = default;
    virtual ModulePhase Phase() const = 0;
    virtual void BeginFrame() {}
    virtual void AfterUpdate() {}
    virtual void AfterLateUpdate() {}
    virtual void Render() {}
    virtual void EndFrame() {}
    // Called after a scene was unloaded (its objects are gone).
    virtual void OnSceneUnloaded() {}
};

}  // namespace stage
