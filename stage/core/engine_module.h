#pragma once
// A subsystem that the engine drives once per frame at fixed points.
//
// Frame order (Engine::Step):
//   1. time advances
//   2. BeginFrame()          modules in the order they were added (input, platform messages)
//   3. Start() of components waiting to start, then Update() of every component
//   4. delayed calls, deferred calls by name, routines
//   5. AfterUpdate()         (tweens, colliders and trigger events, sound)
//   6. LateUpdate() of every component
//   7. AfterLateUpdate()
//   8. Render()
//   9. end-of-frame routines, then EndFrame() (screenshots)
//  10. objects destroyed with Destroy() go, pending scene loads happen
namespace stage {

class EngineModule {
public:
    virtual ~EngineModule() = default;
    virtual void BeginFrame() {}
    virtual void AfterUpdate() {}
    virtual void AfterLateUpdate() {}
    virtual void Render() {}
    virtual void EndFrame() {}
    // Called after a scene was unloaded (its objects are gone).
    virtual void OnSceneUnloaded() {}
};

}  // namespace stage
