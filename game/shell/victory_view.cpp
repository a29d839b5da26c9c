/*
 * Ends a chapter. Victory drives the panel, the sound and the particles and, in between, turns the
 * scene's name into a chapter index that goes to TotalGameManager and PlayerSaveData. Stop takes
 * back what is seen and heard but leaves the record as it is, and ToMap leaves for the map scene.
 * The second component here only logs.
 */
#include "game/shell/victory_view.h"

#include <charconv>
#include <string_view>

#include "game/common/my_play_sound.h"
#include "game/presentation/view_display.h"
#include "game/shell/my_scene_loader.h"
#include "game/shell/player_save_data.h"
#include "game/shell/total_game_manager.h"
#include "stage/core/scene.h"
#include "stage/core/log.h"
#include "stage/render/particle_system.h"

namespace wl {

STAGE_REGISTER(VictoryView) {
    t.Field("particles", &VictoryView::particles).Field("stars", &VictoryView::stars);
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
    // A missing display costs only the panel: the sound, the record and the particles below still
    // run.
    if (auto* display = GetComponent<ViewDisplay>())
        display->Show();
    else
        stage::Log::Warning("VictoryView: no ViewDisplay on " + GetGameObject()->Name());
    PlaySound();
    const stage::Scene* owner = GetGameObject()->GetScene();
    // Without an owning scene the name is empty, which ChapterOfScene answers with -1, so nothing
    // is recorded.
    const std::string scene = owner ? owner->Name() : std::string();
    const int chapter = ChapterOfScene(scene);
    if (chapter >= 0) {
        TotalGameManager* progress = TotalGameManager::Instance();
        // PassLevel is handed only the stars, so levelIndex is set before the call.
        progress->levelIndex = chapter;
        progress->PassLevel(float(stars));
        PlayerSaveData::SetLastLevel(chapter);
    } else {
        stage::Log::Warning("VictoryView: scene '" + scene + "' is no chapter; nothing recorded");
    }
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

int VictoryView::ChapterOfScene(const std::string& sceneName) {
    constexpr std::string_view kPrefix = "Level";
    if (!sceneName.starts_with(kPrefix) || sceneName.size() == kPrefix.size()) return -1;
    int n = 0;
    const char* first = sceneName.data() + kPrefix.size();
    const char* end = sceneName.data() + sceneName.size();
    // The whole rest of the name must be a number: "Level3" gives n = 3 and index 2, while
    // "Level2b" stops short of the end, "Level0" falls below 1 and a number too big for int sets
    // ec, each giving -1.
    auto [last, ec] = std::from_chars(first, end, n);
    if (ec != std::errc() || last != end || n < 1) return -1;
    return n - 1;
}

void VictoryView::PlaySound() {
    MyPlaySound::Play(kVictorySound);
}

void VictoryViewCtrl::Show() {
    stage::Log::Info("Victory");
}

}  // namespace wl
