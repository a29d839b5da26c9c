#pragma once
// Lv1GameManager: the manager of chapter 1 (scene "Level1"), face care.
//
// Order: the opening dialogue ends in Game1Start (the tool tray shows; the hair band's
// sequence was started by UIBtnAllPlay). The face controller (Lv1PeopleCtrl, face_ctrl.h)
// links hair band -> eyebrows -> pimples -> face wash -> mask with lemon -> tooth brushing;
// the brushing's end calls HuanZhuangGameStart (the dress-up screen). The dress-up's finish
// calls PlotEndPlay (the closing dialogue, Plot1), whose end calls Finish: the victory panel.
// While the tray (game1UIView) is hidden by GameViewHide it comes back 0.5 s after the
// pointer is let go.
//
// Glossary, the chapter's words as scene data names them:
//   Lv1GameManager   the chapter's manager      Lv1PeopleCtrl   the heroine's face
//   game1UIView      the tool tray              game1UIAndToolsView  tray and tools together
//   faDai            hair band (Qian: before, Hou: after)
//   xiuMei           eyebrow trimming           meiMao          one eyebrow hair
//   jieMao           the trimming panel opens   douDou          pimple
//   maoJin           towel                      xiLian / xiMianNai  face wash / cleanser
//   paoPao           foam                       huaSa           shower head (rinsing)
//   mianMo           face mask                  ningMeng        lemon slices
//   heiYanQuan       dark circles               shuaYa          tooth brushing
//   huanZhuang       dress-up                   plotEnd         the closing dialogue
//   shou             hand                       UIBtnAllPlay    plays every sequence below an object
//
// What this folder may include: stage/, game/common, game/localization, game/presentation,
// game/interaction, game/story, game/services, game/shell and game/dress_up. Never another
// chapter's folder, and nothing outside this folder includes it.
// content/scenes/Level1.scene.json (written by tools/content/make_chapter1.py) binds the
// steps' ends to the operations below by name.
#include "game/common/singleton.h"
#include "stage/core/transform.h"
#include "stage/input/press_hold.h"

namespace wl {

class DressUpSystemCreate2;
class PlotDialogueDisplayCreater;
class ScaleController;
class ViewDisplay;
class ViewItemDisplay;

class Lv1GameManager : public Singleton<Lv1GameManager> {
    STAGE_COMPONENT(Lv1GameManager, Singleton<Lv1GameManager>)
public:
    static constexpr float kUIShowDelay = 0.5f;
    static constexpr float kPlotEndDelay = 0.5f;

    stage::Ref<ViewItemDisplay> game1UIAndToolsView;
    stage::Ref<ViewDisplay> game1UIView;
    stage::Ref<DressUpSystemCreate2> dressUpSystem;
    // The dress-up screen's room, shown with it.
    stage::Ref<ViewItemDisplay> dressUpView;
    stage::Ref<PlotDialogueDisplayCreater> plotEnd;
    stage::Ref<ScaleController> plotEndScale;
    float gameUIHideTime = 0;

    // Hides the tray; it comes back 0.5 s after the pointer is let go.
    void GameViewHide();
    // The opening dialogue's end: the tray shows.
    void Game1Start();
    // After brushing: the dress-up screen (once).
    void HuanZhuangGameStart();
    // The dress-up's end: zoom, then the closing dialogue (once).
    void PlotEndPlay();
    void PlotEndInvoke();
    // The closing dialogue's end: the victory panel (once).
    void Finish();

    int DressUpCount() const { return dressUpCount_; }
    int PlotEndCount() const { return plotEndCount_; }
    int FinishCount() const { return finishCount_; }

protected:
    void Awake() override;
    void Update() override;

private:
    // The finger (or mouse button) currently down, if any.
    stage::PressHold press_;
    int dressUpCount_ = 0;
    int plotEndCount_ = 0;
    int finishCount_ = 0;
};

}  // namespace wl
