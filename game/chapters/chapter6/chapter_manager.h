#pragma once
// Lv6GameManager: the manager of chapter 6 (scene "Level6"), the shabby room and its café.
//
// What happens in which order: the opening dialogue; Play shows the tool panel and the
// scraper's steps start (scene data). The wall scraped clean reports GuaDaoFinish (the pack
// moves to the cloth); the window wiped reports MaoJinFinish (the needle's steps start); the
// needle dragged to the torn curtain sews it (ZhenXianDragCtrl), the mended curtain shows and
// the brush paints flowers on it; its finish button (Lv6ChuangLianCtrl) starts the tidy-up
// (Lv6ZhengLiGameCtrl: the wand on the magic sign, pen and books fly to their places); its
// end, ZhengLiGameOver, starts the café button's steps; the café (CafeGameCtrl: beans,
// grinder, hot water, stirrer) ends in CafeGameOver: the coffee stands in the room and the
// pack moves to the fruit; the fruit plate (Lv6ShuiGuoGameCtrl, a building puzzle) ends in
// ShuiGuoGameOver: the plate stands beside the coffee, the tool panel goes and the closing
// dialogue (plotEnd) plays; its end calls Finish, the victory panel. Each of these acts
// once, however often it is reported.
//
// The button bar (btnPackView, the back button's bar) hides while a finger circles the
// grinder or the cup (BtnPackHide) and comes back by itself 2 s after the finger is lifted.
//
// Glossary, the chapter's words as scene data names them:
//   Lv6GameManager     the chapter's manager ("Lv": level)
//   guaDao             the scraper ("gua dao"); guaDaoPack the tool pack it starts
//   maoJin             the cloth ("mao jin": towel) that wipes the window
//   zhenXian           needle and thread; ZhenXianDragCtrl the needle sewing along its path
//   chuangLian         the curtain; Lv6ChuangLianCtrl its mending and painting
//   huai / hao         torn ("broken") / mended ("good")
//   shuaZi             the brush
//   zhengLi            tidying up; Lv6ZhengLiGameCtrl the tidy-up by magic
//   fuHao              the magic sign; mofabang the magic wand
//   shu                book; pen the pen; zhiTuan paper ball; zhiZhuWang cobweb
//   liZi               particles (penLiZi the pen's sparkle)
//   cafe               the coffee; CafeGameCtrl the café game
//   cafeDou / cafeFen  coffee beans / ground coffee
//   cafeJi / cafeBei   the grinder ("coffee machine") / the cup
//   jiaoBan            grinding or stirring ("to stir"); JiaoBanQiCtrl the stirrer
//   shouBing           the crank's handle; reShui hot water
//   shuiGuo            fruit; Lv6ShuiGuoGameCtrl the fruit plate puzzle
//   btnPack            the button bar; plotEnd the closing dialogue ("plot": story)
//
// What this folder may include: stage/, game/common, game/localization, game/presentation,
// game/interaction, game/story, game/services, game/shell, game/dress_up and game/puzzle.
// Never another chapter's folder, and nothing outside this folder includes it.
// content/scenes/Level6.scene.json (written by tools/content/make_chapter6.py) binds the
// steps' ends to the operations below by name.
#include <string>
#include <vector>

#include "game/common/once.h"
#include "game/common/singleton.h"
#include "stage/core/transform.h"
#include "stage/input/press_hold.h"

namespace wl {

class Lv6ZhengLiGameCtrl;
class PlotDialogueDisplayCreater;
class UIButtonChange;
class UIInteractiveManager;
class ViewItemDisplay;

class Lv6GameManager : public Singleton<Lv6GameManager> {
    STAGE_COMPONENT(Lv6GameManager, Singleton<Lv6GameManager>)
public:
    static constexpr float kBtnPackDelay = 2;     // seconds without a finger before the bar is back
    static constexpr float kPanelHideDelay = 1.5f;  // from the plate in place to the panel going
    static constexpr float kPlotDelay = 1;          // from the panel going to the closing dialogue

    stage::Ref<ViewItemDisplay> uiView;
    stage::Ref<Lv6ZhengLiGameCtrl> zhengLiGameCtrl;
    stage::Ref<ViewItemDisplay> btnPackView;
    stage::Ref<UIButtonChange> cafeFuitPack;
    stage::Ref<UIButtonChange> guaDaoPack;
    stage::Ref<UIInteractiveManager> guaDaoUI;
    stage::Ref<UIInteractiveManager> maoJinUI;
    stage::Ref<UIInteractiveManager> zhenXianUI;
    stage::Ref<UIInteractiveManager> CafeUI;
    float btnViewHideTime = 0;
    stage::Ref<stage::Transform> cafe;
    stage::Ref<stage::Transform> shuiGuoSlot;
    stage::Ref<stage::Transform> shuiGuo;
    stage::Ref<PlotDialogueDisplayCreater> plotEnd;

    void Play();
    void GuaDaoFinish();
    void MaoJinFinish();
    void ChuangLianGameOver();
    void ZhengLiGameOver();
    void BtnPackHide();
    void BtnPackShow();
    void CafeGameOver();
    void ShuiGuoGameOver();
    void Finish();
    // Deferred calls by name after the plate is in place.
    void HideToolPanel();
    void PlayPlotEnd();

    // The stages finished so far, in order, each once: "scrape", "wipe", "curtain", "tidy",
    // "cafe", "fruit", "victory".
    const std::vector<std::string>& StagesDone() const { return stages_; }

protected:
    void Awake() override;
    void Update() override;

private:
    void Done(const char* stage);

    Once scraped_, wiped_, curtain_, tidied_, cafe_, fruit_, finished_;
    std::vector<std::string> stages_;
    stage::PressHold press_;
};

}  // namespace wl
