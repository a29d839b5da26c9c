#include "game/shell/victory_view.h"

#include "game/common/my_play_sound.h"
#include "game/presentation/view_display.h"
#include "game/shell/my_scene_loader.h"
#include "stage/core/log.h"
#include "stage/render/particle_system.h"

namespace wl {

STAGE_REGISTER(VictoryView) {
    t.Field("particles", &VictoryView::particles);
    t.Method("Victory", &VictoryView::Victory)
        .Method("Stop", &VictoryView::Stop)
        .Method("ToMap", &VictoryView::ToMap)
        .Method("PlaySound", &VictoryView::PlaySound);
}

STAGE_REGISTER(VictoryViewCtrl) {
    t.Method("Show", &VictoryViewCtrl::Show);
}

namespace {
constexpr const char* kVictorySound = "成功通关";
}

void VictoryView::Awake() {
    instance_ = this;
}

void VictoryView::Start() {
    for (const auto& p : particles)
        if (p) p->SetActive(false);
}

void VictoryView::Victory() {
    if (auto* display = GetComponent<ViewDisplay>())
        display->Show();
    else
        stage::Log::Warning("VictoryView: no ViewDisplay on " + GetGameObject()->Name());
    PlaySound();
    for (const auto& p : particles) {
        if (!p) continue;
        p->SetActive(true);
        if (auto* system = p->GetComponent<stage::ParticleSystem>()) system->Play();
    }
}

void VictoryView::Stop() {
    if (auto* display = GetComponent<ViewDisplay>()) display->Hide();
    MyPlaySound::Stop(kVictorySound);
    for (const auto& p : particles)
        if (p) p->SetActive(false);
}

void VictoryView::ToMap() {
    MySceneLoader::LoadScene("Map");
}

void VictoryView::PlaySound() {
    MyPlaySound::Play(kVictorySound);
}

void VictoryViewCtrl::Show() {
    stage::Log::Info("Victory");
}

}  // namespace wl
