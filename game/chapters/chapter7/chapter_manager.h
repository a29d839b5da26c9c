#pragma once
// Lv7GameManager: the manager of chapter 7 (scene "Level7"), find the items.
//
// What happens in which order: the opening dialogue; its end calls Black1Play, a black flash
// (black1) in whose middle Play shows the picture and the bar and starts the find-the-items
// game (FindItemGame); its end calls Game1Finish, which plays the closing dialogue (Plot1)
// with "Victory" as its end; Victory opens the preview of what comes next (YuGaoShow: the
// black flash yuGaoBlack from the picture to the preview screen), whose end calls YuGaoPlay:
// the preview's four lines are typed one a second, and 5 s later the victory panel shows.
//
// Glossary, the chapter's words as scene data names them:
//   Lv7GameManager   the chapter's manager: chains its steps
//   FindItemGame     the find-the-items game: the bar of eight, the finds, the end
//   Lv7ClickItem     a thing hidden in the picture that a child taps
//   Plot1, plot1     the closing dialogue ("plot": a story sequence)
//   black1           the black flash from the opening dialogue to the game
//   YuGao, yuGao     the preview ("yugao": a trailer of the next story)
//   text1..text4     the preview's lines, typed out
//
// What this folder may include: stage/, game/common, game/localization, game/presentation,
// game/interaction, game/story, game/services, game/shell and game/dress_up. Never another
// chapter's folder, and nothing outside this folder includes it. content/scenes/Level7.scene.json
// (written by tools/content/make_chapter7.py) binds the ends to the operations below by name.
#include "game/common/once.h"
#include "game/common/singleton.h"
#include "stage/core/transform.h"
#include "stage/ui/typewriter.h"

namespace wl {

class BlackViewTransition;
class FindItemGame;
class PlotDialogueDisplayCreater;
class TypedLines;
class ViewItemDisplay;

class Lv7GameManager : public Singleton<Lv7GameManager> {
    STAGE_COMPONENT(Lv7GameManager, Singleton<Lv7GameManager>)
public:
    static constexpr float kVictoryAfterTyping = 5;

    stage::Ref<PlotDialogueDisplayCreater> plot1;
    stage::Ref<BlackViewTransition> black1;
    stage::Ref<BlackViewTransition> yuGaoBlack;
    stage::Ref<stage::Typewriter> text1, text2, text3, text4;
    // The preview's lines in turn (text1..text4), and a tap there shows them whole.
    stage::Ref<TypedLines> preview;
    stage::Ref<ViewItemDisplay> gameView;
    stage::Ref<FindItemGame> findGame;

    // The opening's end: a black flash, the game in its middle.
    void Black1Play();
    // The game appears and the bar is drawn.
    void Play();
    // The game's end: the closing dialogue, then "Victory".
    void Game1Finish();
    // The closing dialogue's end: the preview (the victory panel follows it).
    void Victory();
    void YuGaoShow();
    void YuGaoPlay();

    int Game1FinishCount() const { return game1Finish_; }
    int VictoryShown() const { return victoryShown_.Done() ? 1 : 0; }

protected:
    void Awake() override;

private:
    void ShowVictoryPanel();

    int game1Finish_ = 0;
    Once played_, preview_, victoryShown_;
};

}  // namespace wl
