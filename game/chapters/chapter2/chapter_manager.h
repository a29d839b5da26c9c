#pragma once
// Lv2GameManager: the manager of chapter 2 (scene "Level2"), the cat doctor chapter.
//
// The cat doctor chapter. Four treatments on one screen, in any order: the scissors
// (JianDaoFinish), the plasters (ChuangKeTieGameOver), needle and thread
// (ZhenXianGameOver) and the eye drops (YanYaoShuiGameOver). The tweezers and the medicine
// only move the tool pack on. When the fourth treatment reports, the cat smiles and the
// shoe screen follows (Step1Finish); its finish button leads to the closing story
// (Step2Finish), whose end calls Finish and the victory panel.
//
// Scene data binds the treatments' ends to these operations (named messages or event
// lists); content/scenes/Level2.scene.json (tools/content/make_chapter2.py) shows all of them.
//
// Glossary (pinyin in class, field and method names, which scene data uses as they are):
//   jian dao      scissors              nie zi        tweezers
//   yao, yao shui medicine              chuang ke tie plaster (isChunagKeTie: sic), tie
//   zhen xian     needle and thread     xian          thread, a stitch
//   feng he       stitching             shang kou     wound
//   yan yao shui  eye drops             zha yan       blink
//   yan, yan pi   eye, eyelid           lian          face (yanDead, lianDead: the sad ones)
//   xie zi        shoes                 bao shi       gem
//   md0..md2      the closing story's three pictures
// Sound groups: "剪子" scissors, "创可贴" plaster, "换装" a change of clothes.
#include "game/common/once.h"
#include "game/common/singleton.h"
#include "stage/core/transform.h"

namespace wl {

class CatCtrl;
class Lv2PlotDisplay;
class ScaleController;
class UIButtonChange;
class UIInteractiveManager;
class ViewDisplay;
class ViewItemDisplay;

class Lv2GameManager : public Singleton<Lv2GameManager> {
    STAGE_COMPONENT(Lv2GameManager, Singleton<Lv2GameManager>)
public:
    static constexpr float kShoeScreenDelay = 1.5f;
    static constexpr float kPlotEndDelay = 1;

    stage::Ref<ViewDisplay> uiView;
    stage::Ref<ViewItemDisplay> xieZiView;
    stage::Ref<UIButtonChange> nieZiPack;
    stage::Ref<UIInteractiveManager> zhenXianUI;
    stage::Ref<Lv2PlotDisplay> plotEnd;
    stage::Ref<ViewItemDisplay> dressUpFinishBtn;
    stage::Ref<CatCtrl> catCtrl;
    bool isJianDaoFinish = false;
    bool isChunagKeTieFinish = false;
    bool isZhenXianFinish = false;
    bool isYanYaoShuiFinish = false;
    stage::Ref<ScaleController> plotEndScale;
    stage::Ref<stage::Transform> screenCenter;

    void Play();
    void JianDaoFinish();
    void NieZiGameOver();
    void YaoShuiGameOver();
    void ChuangKeTieGameOver();
    void ZhenXianGameOver();
    void YanYaoShuiGameOver();
    void Step1Finish();
    void Step2Finish();
    void Finish();
    // Steps invoked by name.
    void ShowShoes();
    void PlayPlotEnd();

    bool AllTreated() const;
    // How often the treatment screen and the shoe screen have been finished (at most once).
    int Step1Count() const { return step1_.Done() ? 1 : 0; }
    int Step2Count() const { return step2_.Done() ? 1 : 0; }

protected:
    void Awake() override;

private:
    void CheckStep1();

    Once step1_;
    Once step2_;
};

}  // namespace wl
