/*
 * Runs the chapter map from placing the player's marker to loading the chosen scene. Start numbers
 * the buttons and marks by renaming their objects, and a click reads the chapter back from that
 * name. LevelBtnClick then locks the map, plays the zoom and marker moves, saves the choice and
 * schedules ToLevel, which loads the scene named in levelName.
 */
#include "game/shell/map_scene_template.h"

#include <algorithm>
#include <charconv>

#include "game/common/my_play_sound.h"
#include "game/shell/map_progress.h"
#include "game/shell/my_scene_loader.h"
#include "game/shell/player_save_data.h"
#include "stage/core/log.h"
#include "stage/tween/shortcuts.h"

namespace wl {

STAGE_REGISTER(MapSceneTemplate) {
    t.Field("targetTran", &MapSceneTemplate::targetTran)
        .Field("buttons", &MapSceneTemplate::buttons)
        .Field("marks", &MapSceneTemplate::marks)
        .Field("playerMark", &MapSceneTemplate::playerMark)
        .Field("scaleController", &MapSceneTemplate::scaleController)
        .Field("EffectGO", &MapSceneTemplate::EffectGO)
        .Field("scaleValue", &MapSceneTemplate::scaleValue)
        .Field("scrollRect", &MapSceneTemplate::scrollRect);
    t.Field("viewDisplays", &MapSceneTemplate::viewDisplays)
        .Field("viewItemDisplays", &MapSceneTemplate::viewItemDisplays);
    t.Method("LoadData", &MapSceneTemplate::LoadData)
        .Method("LevelBtnClick", &MapSceneTemplate::LevelBtnClick)
        .Method("ToLevel", &MapSceneTemplate::ToLevel);
}

void MapSceneTemplate::AddLevelHandler(stage::Button* button) {
    stage::Ref<stage::GameObject> object(button->GetGameObject());
    button->onClick.AddListener(
        [this, object] {
            if (!object) return;
            // The chapter index is the object's name.
            const std::string& name = object->Name();
            // The whole name must be a number: "3" opens index 3, while "3a" or an empty name is
            // logged and ignored.
            int index = 0;
            auto [ptr, ec] = std::from_chars(name.data(), name.data() + name.size(), index);
            if (ec != std::errc() || ptr != name.data() + name.size()) {
                stage::Log::Error("MapSceneTemplate: chapter button name '" + name +
                                  "' is not a number");
                return;
            }
            LevelBtnClick(index);
        },
        this);
}

void MapSceneTemplate::Start() {
    for (size_t i = 0; i < buttons.size(); ++i) {
        stage::Button* b = buttons[i].Get();
        if (!b) continue;
        // The name is the list position, so a null entry leaves a gap and does not shift the
        // chapters after it.
        b->GetGameObject()->SetName(std::to_string(i));
        AddLevelHandler(b);
    }
    for (size_t i = 0; i < marks.size(); ++i) {
        stage::Transform* m = marks[i].Get();
        if (!m) continue;
        // A mark is only a transform in the list, so it gets a button if it has none; a click on
        // it then counts like one on the chapter's medallion.
        auto* b = m->GetGameObject()->GetOrAddComponent<stage::Button>();
        m->GetGameObject()->SetName(std::to_string(i));
        AddLevelHandler(b);
    }
    for (const auto& display : viewDisplays)
        if (display) display->Show();
    for (const auto& display : viewItemDisplays)
        if (display) display->Show();
    LevelBtnIsClicked = false;
    LoadData();
}

void MapSceneTemplate::LoadData() {
    ShowChapterProgress(buttons);
    if (marks.empty()) return;
    // With 5 marks a saved 7 gives 4 and a negative value gives 0. The empty list has to return
    // first, since clamp needs its upper bound to be no less than the lower.
    int i = std::clamp(PlayerSaveData::GetLastLevel(), 0, int(marks.size()) - 1);
    stage::Transform* mark = marks[size_t(i)].Get();
    if (!playerMark || !mark) return;
    playerMark->SetParent(mark, false);
    playerMark->SetLocalPosition({0, 0, 0});
    playerMark->SetLocalScale({1, 1, 1});
}

void MapSceneTemplate::LevelBtnClick(int levelIndex) {
    // Set by the first accepted click and cleared only in Start, so further taps during the
    // two-second wait cannot start a second zoom or change levelName.
    if (LevelBtnIsClicked) return;
    // A click that opens nothing leaves the map open to the next one.
    if (levelIndex < 0 || size_t(levelIndex) >= buttons.size() || !buttons[size_t(levelIndex)]) {
        stage::Log::Error("MapSceneTemplate: OutOfRange chapter " + std::to_string(levelIndex));
        return;
    }
    LevelBtnIsClicked = true;
    if (scrollRect) {
        // Scrolling stops here so that a drag cannot move the map while it zooms.
        scrollRect->vertical = false;
        scrollRect->horizontal = false;
    }
    MyPlaySound::Play("click_btn", 0);
    stage::Transform* button = buttons[size_t(levelIndex)]->GetTransform();
    if (scaleController && targetTran) {
        // The chosen chapter grows towards the target point; the map keeps filling its view.
        const stage::RectTransform* view = nullptr;
        if (scrollRect)
            view =
                scrollRect->viewport ? scrollRect->viewport.Get() : scrollRect->GetRectTransform();
        scaleController->zoomPos = scaleController->ZoomPosBringing(button, targetTran.Get(), view);
        scaleController->ToZoom();
    }
    if (stage::GameObject* effect = EffectGO.Get())
        stage::Instantiate(effect, button->GetGameObject());
    if (playerMark && size_t(levelIndex) < marks.size() && marks[size_t(levelIndex)]) {
        // Passing true keeps the marker where it is on screen while its parent changes, so the
        // tween to local zero carries it from the old mark to the new one. LoadData passes false
        // and places it at once.
        playerMark->SetParent(marks[size_t(levelIndex)].Get(), true);
        stage::Tweens::LocalMove(playerMark.Get(), stage::Vec3{0, 0, 0}, 1.0f);
    }
    stage::Ref<stage::Transform> b(button);
    stage::Tweens::Scale(button, stage::Vec3{1.2f, 1.2f, 1.2f}, 0.5f).OnComplete([b] {
        if (b) stage::Tweens::Scale(b.Get(), stage::Vec3{1, 1, 1}, 0.2f);
    });
    // Saved before the scene changes, so the next LoadData puts the marker on this chapter.
    PlayerSaveData::SetLastLevel(levelIndex);
    // Indexes start at 0 and scene names at 1: index 0 loads "Level1".
    levelName = "Level" + std::to_string(levelIndex + 1);
    // Two seconds outlast the marker's 1 s move and the button's 0.5 s and 0.2 s scaling.
    Invoke("ToLevel", 2.0f);
}

void MapSceneTemplate::ToLevel() {
    MySceneLoader::LoadScene(levelName);
}

}  // namespace wl
