#pragma once
// Lv1PeopleCtrl: the heroine's face in chapter 1 and the links between its steps.
//
// ShowFaDai puts the hair band on; ShowJieMao opens the eyebrow panel, whose end
// (XiuMeiFinish) starts the pimple sequence (douDouUI). Each pimple reaching its trigger
// opens the pimple close-up (one at a time: a pimple touched while another is open waits its
// turn); DouDou<N>Hide removes it, and the third one starts the mask sequence (mianMoUI).
// XiMianNaiFinish lays the foam and hands the shower head over (xiLianPack); ten
// HuaSaValueAdd rinse it off. ShowMianMo lays the mask, ShowNingMeng the lemon slices; the
// mask's tab (mianMoBtn) peels it (MianMoHide) and the dark circles are gone. Ten
// ShuaYaValueAdd brush the teeth, and the dress-up follows.
//
// Every finish happens once: a report after it gives nothing again.
#include <deque>

#include "game/presentation/my_message.h"
#include "stage/core/transform.h"

namespace wl {

class DouDouGameCtrl;
class PaoPaoItem;
class TriggerActivation;
class UIButtonChange;
class UIInteractiveManager;
class XiuMeiGameCtrl;

class Lv1PeopleCtrl : public stage::Component {
    STAGE_COMPONENT(Lv1PeopleCtrl, stage::Component)
public:
    static constexpr float kFadeTime = 0.5f;
    static constexpr float kStep = 0.1f;
    static constexpr int kPimples = 3;

    stage::Ref<stage::Transform> faDaiQian, faDaiQian2, faDaiHou, faDaiHou2;
    stage::Ref<stage::Transform> xiuMeiQian;
    stage::Ref<UIInteractiveManager> faDaiUI, xiuMeiUI, douDouUI, huaSaUI;
    stage::Ref<UIButtonChange> xiLianPack, mianMoPackage;
    stage::Ref<stage::Transform> PaoPaoTran;
    stage::Ref<XiuMeiGameCtrl> xiuMeiGameCtrl;
    stage::Ref<UIInteractiveManager> mianMoUI, ningMengUI;
    stage::Ref<stage::Transform> mianMo, mianMoItem1, mianMoItem2, mianMoItem3;
    stage::Ref<stage::Transform> ningMeng;
    // The tab that peels the mask; shown once the lemon has worked.
    stage::Ref<stage::Transform> mianMoBtn;
    stage::Ref<UIButtonChange> ningMengStartBtnPack;
    stage::Ref<stage::Transform> heiYanQuan;
    stage::Ref<DouDouGameCtrl> douDouGameCtrl;
    stage::Ref<TriggerActivation> doudou1, doudou2, doudou3;
    stage::Ref<UIInteractiveManager> doudouShou;
    stage::Ref<PaoPaoItem> shuaYaPaoPao;
    stage::Ref<stage::Transform> shuaYaQian;
    stage::Ref<UIInteractiveManager> shuaYaUI;
    float huaSaValue = 0;
    float shuaYaValue = 0;
    bool shuaYaFinish = false;

    void ShowFaDai();
    void ShowJieMao();
    void XiuMeiFinish();
    void XiuMeiFinishInvoke();
    void XiMianNaiFinish();
    void ShowMianMo();
    void ShowNingMeng();
    void NingMengInvoke();
    void MianMoHide();
    void MianMoStep2();
    void MianMoStep3();
    void MianMoStep4();
    void ShuaYaValueAdd();
    void ShuaYaInvoke();
    void HuaSaValueAdd();
    void DouDou1Hide() { DouDouHide(1); }
    void DouDou2Hide() { DouDouHide(2); }
    void DouDou3Hide() { DouDouHide(3); }
    void DouDouGameOverCheck();

    // A pimple reached its trigger: its close-up opens now, or when the open one closes.
    void DouDouTouched(int n);
    bool HuaSaFinished() const { return huaSaDone_; }
    int PimplesLeft() const;
    // How often each step finished (at most once each).
    int PimpleStepCount() const { return pimpleDone_; }
    int MaskCount() const { return maskDone_; }

protected:
    void Start() override;

private:
    void DouDouHide(int n);
    void OpenNextPimple();
    stage::Ref<TriggerActivation>& Pimple(int n);

    std::deque<int> waiting_;
    int openPimple_ = 0;
    bool faDaiDone_ = false, xiuMeiDone_ = false, huaSaDone_ = false, foamLaid_ = false;
    bool mianMoShown_ = false, ningMengShown_ = false, maskPeeled_ = false;
    int pimpleDone_ = 0, maskDone_ = 0;
};

}  // namespace wl
