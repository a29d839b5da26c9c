#pragma once
// Lv3GameManager: the manager of chapter 3 (scene "Level3"), the magic contest.
//
// What happens in which order (keep this up to date as the chapter grows): the opening
// dialogue; Play shows the first mini-game (Canvas/Game) and starts its steps
// (Canvas/Game/Steps); their end reports GameOver; the closing dialogue (Plot1) follows, and
// its end calls Finish, which shows the victory panel.
//
// Glossary, the chapter's words as scene data names them (add each new one with its
// English meaning):
//   Lv3GameManager   the chapter's manager: chains its steps
//   Plot1      the closing dialogue ("plot": a story sequence)
//
// What this folder may include: stage/, game/common, game/localization, game/presentation,
// game/interaction, game/story, game/services, game/shell and game/dress_up. Never another chapter's folder,
// and nothing outside this folder includes it: a piece a second chapter could use (a step
// kind, a watcher, an effect) moves down to interaction, presentation or story, with its
// own tests. The mechanics are assembled in scene data; C++ here only where data cannot say
// it. content/scenes/Level3.scene.json (written by tools/content/make_chapter3.py) binds the
// steps' ends to the operations below by name.
#include "game/common/singleton.h"
#include "stage/core/transform.h"

namespace wl {

class PlotDialogueDisplayCreater;
class UIInteractiveManager;
class ViewItemDisplay;

class Lv3GameManager : public Singleton<Lv3GameManager> {
    STAGE_COMPONENT(Lv3GameManager, Singleton<Lv3GameManager>)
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
