#pragma once
// The victory panel that ends a chapter: the chapter manager calls
// VictoryView::Instance()->Victory(); the panel's button calls ToMap. The panel is shown and
// hidden by the ViewDisplay on its object (hidden from creation); its particles start off.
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

    // The scene's victory view, set on creation (null when there is none).
    static VictoryView* Instance() { return instance_.Get(); }

    // Shows the panel, plays the victory sound and starts the particles.
    void Victory();
    void Stop();
    void ToMap();
    void PlaySound();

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
