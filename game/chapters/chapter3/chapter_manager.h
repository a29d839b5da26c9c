#pragma once
// Lv3GameManager: the manager of chapter 3 (scene "Level3"), the magic contest.
//
// What happens in which order:
//   1. The opening: PlotStartPlay (the scene's start) plays plotStart; its end, PlotStartEnd,
//      plays plot2 a moment later, whose end calls Play: the contest stage.
//   2. The wand trial (moFaBangUI opens Lv3MagicWandGameCtrl); its end, MagicWandGameOver:
//      the heroine holds the wand, and the crystal balls follow (shuijingQiuUI, Lv3BallGame).
//   3. BallGameOver: she holds a crystal ball, the score board opens and the first judge's
//      digit rolls to kScore (Score1Invoke); the cheer (Cheer1Invoke) starts the card trick
//      (kaPaiUI, Lv3CardGameCtrl).
//   4. CardGameOver: she comes back in smoke beside the stage (peoplePos), the second digit
//      rolls (Score2Invoke), the cheer (Cheer2Invoke) starts the black robe (HeiPaoUI,
//      Lv3HeiPaoGameCtrl).
//   5. HeiPaoGameOver: the rune circles fly from her hands (PlayFaZhen), the third digit
//      rolls (Score3Invoke, Cheer3Invoke), then ShowPlot: the stage closes, she walks to
//      the headmaster (peoplePos2) and his dialogue plays (plot_xiaoZhang).
//   6. Its end, ShowView2: the scroll he holds out shines; a press opens the scroll
//      (Lv3JuanZhouGameCtrl), which calls HideView2; closed, JuanZhouGameOver: she holds the
//      scroll and the last dialogue plays (plot_end), whose end calls Finish: the victory
//      panel.
// Each report is taken once, however often it comes.
//
// Glossary, the chapter's words as scene data names them:
//   Lv3          the chapter ("level 3")          moFaBang     magic wand
//   shuiJingQiu  crystal ball                     kaPai        cards
//   heiPao       black robe (also faPao: robe)    faZhen       rune circle
//   juanZhou     scroll                           xiaoZhang    headmaster
//   tiShi        instruction (the ball game's "how to play" panel)
//   people       the heroine                      plot         a dialogue
//   Lv3DragHide  a card that hides the other cards while it is held
//
// What this folder may include: stage/, game/common, game/localization, game/presentation,
// game/interaction, game/story, game/services, game/shell and game/dress_up. Never another
// chapter's folder, and nothing outside this folder includes it. The mechanics are
// assembled in scene data (content/scenes/Level3.scene.json, written by
// tools/content/make_chapter3.py), which binds the steps' ends to the operations below.
#include "game/common/singleton.h"
#include "stage/core/transform.h"

namespace stage {
class ParticleSystem;
}

namespace wl {

class Lv3PeopleCtrl;
class PlotDialogueDisplayCreater;
class ScoreboardItem;
class UIInteractiveManager;
class ViewDisplay;
class ViewItemDisplay;

class Lv3GameManager : public Singleton<Lv3GameManager> {
    STAGE_COMPONENT(Lv3GameManager, Singleton<Lv3GameManager>)
public:
    static constexpr int kScore = 6;
    static constexpr float kPlotDelay = 1;

    stage::Ref<ViewDisplay> UIView;
    stage::Ref<ViewItemDisplay> UIView2;
    stage::Ref<UIInteractiveManager> moFaBangUI;
    stage::Ref<UIInteractiveManager> shuijingQiuUI;
    stage::Ref<UIInteractiveManager> kaPaiUI;
    stage::Ref<UIInteractiveManager> HeiPaoUI;
    stage::Ref<Lv3PeopleCtrl> peopleCtrl;
    stage::Ref<stage::Transform> peoplePos;
    stage::Ref<stage::Transform> peoplePos2;
    stage::Ref<ScoreboardItem> scoreboardItem1;
    stage::Ref<ScoreboardItem> scoreboardItem2;
    stage::Ref<ScoreboardItem> scoreboardItem3;
    stage::Ref<ViewItemDisplay> scoreboardView;
    stage::Ref<PlotDialogueDisplayCreater> plot_xiaoZhang;
    stage::Ref<PlotDialogueDisplayCreater> plot_end;
    stage::Ref<PlotDialogueDisplayCreater> plotStart;
    stage::Ref<PlotDialogueDisplayCreater> plot2;
    stage::Ref<stage::ParticleSystem> plotStartSmoke;
    stage::Ref<stage::Transform> peopleInGame;
    // The headmaster on the stage: he comes in for his dialogue.
    stage::Ref<stage::Transform> xiaoZhang;

    void PlotStartPlay();
    void PlotStartEnd();
    void Play();
    void MagicWandGameOver();
    void BallGameOver();
    void CardGameOver();
    void HeiPaoGameOver();
    void ShowPlot();
    void ShowView2();
    void HideView2();
    void JuanZhouGameOver();
    void Finish();
    // Deferred by name.
    void PlayPlotStart();
    void PlayPlot2();
    void Score1Invoke();
    void Cheer1Invoke();
    void Score2Invoke();
    void Cheer2Invoke();
    void Score3Invoke();
    void Cheer3Invoke();
    void PlayXiaoZhang();
    void PlayPlotEnd();

    // How often each report came (wand, balls, cards, robe, scroll, finish); only the first
    // is acted on.
    int Received(int report) const { return report >= 0 && report < kReports ? reports_[report] : 0; }

protected:
    void Awake() override;

private:
    static constexpr int kReports = 6;
    bool Take(int report);
    void RollScore(const stage::Ref<ScoreboardItem>& item);
    void Cheer(const stage::Ref<ScoreboardItem>& item);
    void StartSequence(const stage::Ref<UIInteractiveManager>& sequence, const char* name);
    void Advance(const stage::Ref<UIInteractiveManager>& sequence);

    int reports_[kReports] = {};
    bool opened_ = false;
};

}  // namespace wl
