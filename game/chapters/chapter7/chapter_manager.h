#pragma once
// Lv7GameManager: the manager of chapter 7 (scene "Level7"), find the items.
//
// What happens in which order (keep this up to date as the chapter grows): the opening
// dialogue; Play shows the first mini-game (Canvas/Game) and starts its steps
// (Canvas/Game/Steps); their end reports GameOver; the closing dialogue (Plot1) follows, and
// its end calls Finish, which shows the victory panel.
//
// Glossary, the chapter's words as scene data names them (add each new one with its
// English meaning):
//   Lv7GameManager   the chapter's manager: chains its steps
//   Plot1      the closing dialogue ("plot": a story sequence)
//
// What this folder may include: stage/, game/common, game/localization, game/presentation,
// game/interaction, game/story, game/services, game/shell and game/dress_up. Never another chapter's folder,
// and nothing outside this folder includes it: a piece a second chapter could use (a step
// kind, a watcher, an effect) moves down to interaction, presentation or story, with its
// own tests. The mechanics are assembled in scene data; C++ here only where data cannot say
// it. content/scenes/Level7.scene.json (written by tools/content/make_chapter7.py) binds the
// steps' ends to the operations below by name.
#include "game/common/singleton.h"
#include "stage/core/transform.h"

namespace wl {

class PlotDialogueDisplayCreater;
class UIInteractiveManager;
class ViewItemDisplay;

class Lv7GameManager : public Singleton<Lv7GameManager> {
    STAGE_COMPONENT(Lv7GameManager, Singleton<Lv7GameManager>)
public:
    stage::Ref<ViewItemDisplay> gameView;
    stage::Ref<UIInteractiveManager> firstGame;
    stage::Ref<PlotDialogueDisplayCreater> plotEnd;
    stage::Ref<stage::Transform> screenCenter;

    // The opening dialogue's end: the first mini-game starts.
    void Play();
    // The first mini-game's end (once, however often it is reported): the closing dialogue.
    void GameOver();
    // The closing dialogue's end: the victory panel.
    void Finish();

    int GameOverCount() const { return gameOverCount_; }

protected:
    void Awake() override;

private:
    int gameOverCount_ = 0;
};

}  // namespace wl
