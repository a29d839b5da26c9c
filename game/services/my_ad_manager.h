#pragma once
// MyADManager, the ad bridge: one per app, on the object that receives the plug-in's
// messages (AndroidPlugin::kReceiverName), kept across scenes. It asks the plug-in for the
// banner, the app-open ad (behind the start-up loading bar, and again after a long stay in
// the background), interstitials (at least targetADTime seconds of game time apart, the
// fifth of every five from the second network) and rewarded videos, and it takes the
// plug-in's answers.
//
// Rewarded video: ShowRewardVideo(finish, close) plays a ready video and calls `finish` then
// `close` when it was watched, only `close` when it was closed early. Without a ready video
// the no-video panel shows and readiness is asked for, once until it arrives (a second tap
// asks nothing more). While a video is under way further requests are ignored, so one tap
// plays one video. Each outcome runs the stored callbacks once.
//
// The static entries do nothing when no bridge exists (a run without ads).
#include <functional>
#include <string>

#include "stage/core/component.h"
#include "stage/core/event_list.h"
#include "stage/core/type_registry.h"

namespace wl {

enum class ADType { Google = 0, Tencent = 1, Honor = 2 };
enum class CompanyType { Pelvandi = 0, Tolvenark = 1, quillnest = 2, all = 3 };

class MyADManager : public stage::Component {
    STAGE_COMPONENT(MyADManager, stage::Component)
public:
    using Action = std::function<void()>;
    static constexpr const char* kShowADTimeKey = "ShowADTime";
    // A readiness request or a video that gets no answer stops blocking new requests then.
    static constexpr float kAnswerTimeout = 20;
    // A return from the background after more than this many seconds shows the app-open ad.
    static constexpr double kBackgroundSeconds = 120;

    ADType aDType = ADType::Google;
    CompanyType companyType = CompanyType::Tolvenark;
    bool isAutoShowOpen = true;
    bool isAutoShowBanner = true;
    stage::EventList LoadingAnimEndEvent;
    std::string dateTimeKey = "dateTimeKey";
    bool isHouTai2QianTai = false;
    bool isLoading = false;
    stage::EventList openAdEndEvent;
    float lastADTime = 0;
    float targetADTime = 30;
    bool skipRewardVideo = false;
    bool RewardIsStandBY = false;

    static Action mFinishAction;
    static Action mCloseAction;

    // The live bridge, or null.
    static MyADManager* Instance();

    // ---- Calls to the plug-in ----
    void ShowBanner();
    void HideBanner();
    void ShowOpenAD();
    void ShowOpenBackAD();
    void ShowSplashView();
    void ShowAdmobInterstitial();
    void ShowChartBoostInterstitial();
    // An interstitial, when more than targetADTime seconds passed since the last one.
    void ShowADWhenTimeOver();
    void ResetTimeOver();
    void ShowRewardVideo(Action finishAction, Action closeAction);
    void IsRewardReady();
    void LoadingAnimStart();
    void LoadingAnimEnd();
    void WaitViewHide();
    void RewardSuccessTest() { RewardSuccess({}); }
    // A video asked for and not yet answered.
    bool RewardUnderWay() const;

    // ---- The plug-in's messages ----
    void onOpenSuccess(std::string);
    void onOpenFail(std::string);
    void onOpenEnd(std::string);
    void RewardSuccess(std::string);
    void RewardFinish(std::string);
    void RewardClose(std::string);
    void getBannerHeight(std::string pixels);
    void HideBannerMessage(std::string) { HideBanner(); }
    void CloseMusic(std::string);
    void OpenMusic(std::string);

    // ---- Background and foreground ----
    void OnPause(bool paused);
    // The stored text form of a local date and time, and back (false when unreadable).
    static std::string FormatDateTime(long long secondsSinceEpoch);
    static bool ParseDateTime(const std::string& text, long long& secondsSinceEpoch);

    static void StaticShowBanner();
    static void StaticHideBanner();
    static void StaticShowADWhenTimeOver();
    static void StaticResetTimeOver();
    static void StaticShowAdmobInterstitial();
    static void StaticShowChartBoostInterstitial();

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void Interstitial(const char* method);

    bool duplicate_ = false;
    bool endedOnce_ = false;
    float lastShownAt_ = -1;  // game time of the last interstitial asked for; < 0: none
    float readyAskedAt_ = -1;  // game time of the pending readiness request; < 0: none
    float videoAskedAt_ = -1;  // game time of the pending video; < 0: none
    static inline stage::Ref<MyADManager> instance_;
};

}  // namespace wl

STAGE_ENUM(wl::ADType, {"Google", 0}, {"Tencent", 1}, {"Honor", 2})
STAGE_ENUM(wl::CompanyType, {"Pelvandi", 0}, {"Tolvenark", 1}, {"quillnest", 2}, {"all", 3})
