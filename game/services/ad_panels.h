#pragma once
// The ad bridge's panels and helpers on the game's side.
//   WaitView        "the video is coming" panel, shown at once while a rewarded video starts
//   MissRewardView  "no video yet" panel; its first button closes it
//   MyInterADShow   asks for an interstitial when its scene opens
//   LoadingAnim     the start-up loading bar behind which the app-open ad is prepared: it
//                   fills over animTime seconds; once the ad has loaded and 30 % of the time
//                   passed it stops and hands over to the ad, else it ends at 100 %
// The panels show and hide through a ViewItemDisplay (added when missing), at once.
#include <string>

#include "game/common/singleton.h"
#include "stage/core/event_list.h"
#include "stage/core/type_registry.h"
#include "stage/ui/text.h"

namespace wl {

class ProgressBarDisplay;
class ViewItemDisplay;

// Show and hide at once through the object's ViewItemDisplay.
class AdPanel {
public:
    static void Show(stage::Component* panel);
    static void Hide(stage::Component* panel);
    static bool Showing(stage::Component* panel);
};

// A single-instance panel of the bridge, shown and hidden at once.
template <class T>
class AdPanelOf : public Singleton<T> {
public:
    void Show() { AdPanel::Show(this); }
    void Hide() { AdPanel::Hide(this); }
    void HideImmediately() { AdPanel::Hide(this); }
    bool Showing() { return AdPanel::Showing(this); }
};

class WaitView : public AdPanelOf<WaitView> {
    STAGE_COMPONENT(WaitView, AdPanelOf<WaitView>)
protected:
    void Awake() override;
};

class MissRewardView : public AdPanelOf<MissRewardView> {
    STAGE_COMPONENT(MissRewardView, AdPanelOf<MissRewardView>)
protected:
    void Awake() override;
    void Start() override;
};

class MyInterADShow : public stage::Component {
    STAGE_COMPONENT(MyInterADShow, stage::Component)
public:
    bool IsAutoShowGGInter = true;
    bool IsAutoShowCBInter = false;

protected:
    void Awake() override;
};

class LoadingAnim : public stage::Component {
    STAGE_COMPONENT(LoadingAnim, stage::Component)
public:
    stage::Ref<ProgressBarDisplay> progressBar;
    stage::Ref<stage::Text> valueTxt;
    stage::Ref<stage::GameObject> jinDuTiao;
    float animTime = 7;
    float animStartTime = 0;
    bool isPlaying = false;
    bool isStandbyShowAD = false;
    stage::EventList finEvent;

    static LoadingAnim* Instance() { return instance_.Get(); }

    void Play();
    void Stop();
    void Finish();
    void StandbyShowAD() { isStandbyShowAD = true; }
    void Hide();
    void HideImmediately();

protected:
    void Awake() override;
    void Update() override;

private:
    static inline stage::Ref<LoadingAnim> instance_;
};

}  // namespace wl
