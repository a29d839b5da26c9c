#pragma once
// Lv5GameManager: the manager of chapter 5 (scene "Level5"), the school garden; and
// Lv5PeopleCtrl, the heroine there.
//
// The flower game (HuaGameStart) and the badge game (HuiZhangGameStart) fade in and start;
// their ends show the flower and the badge on the heroine (ShowHua, ShwHuiZhang: sic).
// The scene change moves her to the second place (BeforeSceneChange); the principal comes
// in smoke and the second dialogue follows (AfterSceneChange). ZhuanPanGameStart sends the
// principal away and opens the prize wheel (prize_wheel.h); its end (ZhuanPanGameOver)
// hatches the bird (bird_ctrl.h), brings the principal back and plays the last dialogue.
// Finish opens the victory panel.
//
// Glossary (pinyin in names, which scene data uses as they are):
//   hua          flower                 hui zhang    badge
//   yuan zhang   the principal          zhuan pan    the prize wheel
//   people       the heroine            slot         a place for her
#include "game/common/singleton.h"
#include "stage/core/transform.h"

namespace wl {

class DisplayWithSmoke;
class Lv5BirdCtrl;
class Lv5ZhuanPanGameCtrl;
class PlotDialogueDisplayCreater;
class RepeatedlyDragItemToChange;

class Lv5GameManager : public Singleton<Lv5GameManager> {
    STAGE_COMPONENT(Lv5GameManager, Singleton<Lv5GameManager>)
public:
    static constexpr float kFade = 0.5f;
    static constexpr float kPlot2Delay = 2;
    static constexpr float kWheelDelay = 2;
    static constexpr float kPrincipalBackDelay = 8;
    static constexpr float kPlot4Delay = 10;

    stage::Ref<stage::Transform> people;
    stage::Ref<stage::Transform> peopleSlotInOldScene;
    stage::Ref<stage::Transform> peopleSlotInNewScene;
    stage::Ref<DisplayWithSmoke> yuanZhang;
    stage::Ref<PlotDialogueDisplayCreater> plot1;
    stage::Ref<PlotDialogueDisplayCreater> plot2;
    stage::Ref<PlotDialogueDisplayCreater> plot3;
    stage::Ref<PlotDialogueDisplayCreater> plot4;
    stage::Ref<RepeatedlyDragItemToChange> huaGame;
    stage::Ref<RepeatedlyDragItemToChange> huiZhangGame;
    stage::Ref<Lv5ZhuanPanGameCtrl> zhuanPanGameCtrl;
    stage::Ref<Lv5BirdCtrl> bird;

    void HuaGameStart();
    void HuiZhangGameStart();
    void ZhuanPanGameStart();
    void YuanZhangHide();
    void YuanZhangShow();
    void BeforeSceneChange();
    void AfterSceneChange();
    void ZhuanPanGameOver();
    void Finish();

protected:
    void Awake() override;

private:
    static void StartGame(RepeatedlyDragItemToChange* game);
    void PlayPlot(const stage::Ref<PlotDialogueDisplayCreater>& plot, const char* name);
};

class Lv5PeopleCtrl : public stage::Component {
    STAGE_COMPONENT(Lv5PeopleCtrl, stage::Component)
public:
    stage::Ref<stage::Transform> hua;
    stage::Ref<stage::Transform> huiZhang;

    void ShowHua();
    void ShwHuiZhang();

protected:
    void Start() override;
};

}  // namespace wl
