#pragma once
// The victory panel that ends a chapter: the chapter manager calls
// VictoryView::Instance()->Victory(); the panel's button calls ToMap. The panel is shown and
// hidden by the ViewDisplay on its object (hidden from creation); its particles start off.
// Victory also records the chapter of the scene ("Level<N>": chapter N - 1) as finished with
// `stars` in the progress store and as the last chapter played.
#include <string>
#include <vector>

#include "stage/core/component.h"
#include "stage/core/game_object.h"
#include "stage/core/type_registry.h"

namespace wl {

class VictoryView : public stage::Component {
    STAGE_COMPONENT(VictoryView, stage::Component)
public:
    // The celebration, each usually carrying a particle system.
    std::vector<stage::Ref<stage::GameObject>> particles;
    // The stars the chapter is finished with (the panel shows three).
    int stars = 3;

    // The scene's victory view, set on creation (null when there is none).
    static VictoryView* Instance() { return instance_.Get(); }

    // Shows the panel, plays the victory sound and starts the particles.
    void Victory();
    void Stop();
    void ToMap();
    void PlaySound();
    // The chapter index of a scene named "Level<N>" (N from 1), else -1.
    static int ChapterOfScene(const std::string& sceneName);

protected:
    void Awake() override;
    void Start() override;

private:
    static inline stage::Ref<VictoryView> instance_;
};

class VictoryViewCtrl : public stage::Component {
    STAGE_COMPONENT(VictoryViewCtrl, stage::Component)
public:
    static VictoryViewCtrl* Instance() { return instance_.Get(); }
    // Logs "Victory".
    void Show();

protected:
    void Awake() override { instance_ = this; }

private:
    static inline stage::Ref<VictoryViewCtrl> instance_;
};

}  // namespace wl
