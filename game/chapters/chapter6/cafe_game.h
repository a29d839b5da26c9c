#pragma once
// CafeGameCtrl: the café panel of chapter 6, a coffee made in three steps.
//   1. Play shows the panel; 1.5 s later the beans fly in (CafeDouPack, an ItemFlyInOut the
//      child drags onto the grinder). Scene data then calls ShowCafeDou (the beans show in
//      the hopper) and JiaoBanStart (the crank can be turned).
//   2. The crank: four zones around its axle (jiaoBanBtnArray) report a finger entering
//      them; each zone entered in circular order (0, 1, 2, 3, 0, ...) moves the crank's
//      picture on (jiaoBanShouBingArray) and grinds a twentieth: beans fade, powder grows,
//      the progress bar follows. A zone entered backwards or skipped only makes the
//      grinder's sound. Twenty accepted zones (five turns) fill it: JiaoBanFinish, then
//      ShowStep2: the grinder gives way to the cup and the hot water flies in (reShui).
//   3. Scene data calls CafeJiaoBanStart once the water is poured: the cup moves to the
//      middle and the stirrer flies in (JiaoBanQiCtrl, stirrer.h), which reports its
//      progress through CafeJiaoBanValueSet; at 1 the coffee is made: the panel hides and
//      1 s later CafeGameOver reaches the manager.
// While the crank can be turned, its hint (jiaoBanGuide) shows whenever no finger is down.
#include <vector>

#include "game/common/once.h"
#include "stage/core/component.h"
#include "stage/core/transform.h"

namespace wl {

class ItemFlyInOut;
class JiaoBanQiCtrl;
class ViewItemDisplay;

class CafeGameCtrl : public stage::Component {
    STAGE_COMPONENT(CafeGameCtrl, stage::Component)
public:
    static constexpr int kZones = 4;
    static constexpr int kGrindSteps = 20;  // accepted zones that fill the grinder
    static constexpr float kGrindStep = 1.0f / kGrindSteps;
    static constexpr float kBeansDelay = 1.5f;
    static constexpr const char* kGrinderSound = "咖啡机运行";

    stage::Ref<ViewItemDisplay> CafeJiView;
    stage::Ref<ItemFlyInOut> CafeDouPack;
    stage::Ref<ViewItemDisplay> CafeBeiView;
    stage::Ref<stage::Transform> jiaoBanGuide;
    std::vector<stage::Ref<stage::Transform>> jiaoBanShouBingArray;
    std::vector<stage::Ref<stage::GameObject>> jiaoBanBtnArray;
    stage::Ref<ItemFlyInOut> reShui;
    stage::Ref<stage::Transform> CafeDouImage;
    stage::Ref<stage::Transform> CafeFenImage;
    stage::Ref<stage::Transform> centerPos;
    int jiaoBanQiIndex = 0;
    float jiaoBanValue = 0;
    bool isJiaoBanStart = false;
    bool isJiaoBanFinish = false;
    stage::Ref<JiaoBanQiCtrl> jiaoBanQi;
    stage::Ref<stage::Transform> cafeDisplay;

    void Play();
    void ShowCafeDou();
    void JiaoBanStart();
    // A finger entered zone `zone` (0 to 3) of the crank.
    void JiaoBanEnter(int zone);
    void ShowStep2();
    void CafeJiaoBanStart();
    // The stirring's progress, 0 to 1.
    void CafeJiaoBanValueSet(float value);
    // Deferred calls by name.
    void FlyCafeDou();
    void JiaoBanFinish();
    void FlyReShui();
    void FlyJiaoBanQi();
    void ReportOver();

    int AcceptedZones() const { return accepted_; }
    bool CoffeeMade() const { return made_.Done(); }

protected:
    void Start() override;
    void Update() override;

private:
    void ZonesTakePointer(bool on);

    Once played_, stirStart_, made_;
    int accepted_ = 0;
    int guideShown_ = -1;  // -1 unknown, 0 faded out, 1 shown
};

}  // namespace wl
