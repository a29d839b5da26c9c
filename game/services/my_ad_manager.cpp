/*
 * Passes the game's ad requests to the Android plug-in and acts on the messages that come back.
 * Requests go out by method name through AndroidPlugin::Call, and answers arrive later as the
 * registered message methods, so pending work is kept as flags, game-time stamps and two static
 * callbacks. A negative stamp means nothing is pending, and a request that gets no answer stops
 * blocking after kAnswerTimeout. Banner changes also go out as bus events for the layout code.
 * Awake has to claim the single instance before the static entries do anything.
 */
#include "game/services/my_ad_manager.h"

#include <charconv>
#include <cmath>
#include <ctime>

#include "game/common/my_delay_invoke.h"
#include "game/presentation/limit_exec.h"
#include "game/services/ad_panels.h"
#include "game/services/android_plugin.h"
#include "game/services/my_ad_banner.h"
#include "game/common/my_ad_event.h"
#include "stage/audio/audio_module.h"
#include "stage/core/engine.h"
#include "stage/core/game_object.h"
#include "stage/core/log.h"
#include "stage/core/run_state.h"
#include "stage/core/settings_store.h"
#include "stage/core/time.h"
#include "stage/platform/application.h"
#include "stage/platform/screen.h"
#include "stage/ui/canvas.h"

namespace wl {

MyADManager::Action MyADManager::mFinishAction;
MyADManager::Action MyADManager::mCloseAction;

// The callbacks are static and outlive the component, so they are cleared with the run state;
// otherwise a closure from an earlier run could be called.
STAGE_RUN_STATE_RESET(AdBridgeCallbacks) {
    MyADManager::mFinishAction = nullptr;
    MyADManager::mCloseAction = nullptr;
}

// The registered strings are the names that messages use. "HideBanner" therefore leads to
// HideBannerMessage, which accepts the text argument and drops it.
STAGE_REGISTER(MyADManager) {
    t.Field("aDType", &MyADManager::aDType)
        .Field("companyType", &MyADManager::companyType)
        .Field("isAutoShowOpen", &MyADManager::isAutoShowOpen)
        .Field("isAutoShowBanner", &MyADManager::isAutoShowBanner)
        .Field("LoadingAnimEndEvent", &MyADManager::LoadingAnimEndEvent)
        .Field("dateTimeKey", &MyADManager::dateTimeKey)
        .Field("openAdEndEvent", &MyADManager::openAdEndEvent)
        .Field("targetADTime", &MyADManager::targetADTime)
        .Field("skipRewardVideo", &MyADManager::skipRewardVideo);
    t.Method("ShowBanner", &MyADManager::ShowBanner)
        .Method("ShowOpenAD", &MyADManager::ShowOpenAD)
        .Method("ShowOpenBackAD", &MyADManager::ShowOpenBackAD)
        .Method("ShowSplashView", &MyADManager::ShowSplashView)
        .Method("ShowAdmobInterstitial", &MyADManager::ShowAdmobInterstitial)
        .Method("ShowChartBoostInterstitial", &MyADManager::ShowChartBoostInterstitial)
        .Method("ShowADWhenTimeOver", &MyADManager::ShowADWhenTimeOver)
        .Method("ResetTimeOver", &MyADManager::ResetTimeOver)
        .Method("IsRewardReady", &MyADManager::IsRewardReady)
        .Method("LoadingAnimStart", &MyADManager::LoadingAnimStart)
        .Method("LoadingAnimEnd", &MyADManager::LoadingAnimEnd)
        .Method("WaitViewHide", &MyADManager::WaitViewHide)
        .Method("RewardSuccessTest", &MyADManager::RewardSuccessTest);
    // The plug-in's messages.
    t.Method("onOpenSuccess", &MyADManager::onOpenSuccess)
        .Method("onOpenFail", &MyADManager::onOpenFail)
        .Method("onOpenEnd", &MyADManager::onOpenEnd)
        .Method("RewardSuccess", &MyADManager::RewardSuccess)
        .Method("RewardFinish", &MyADManager::RewardFinish)
        .Method("RewardClose", &MyADManager::RewardClose)
        .Method("getBannerHeight", &MyADManager::getBannerHeight)
        .Method("HideBanner", &MyADManager::HideBannerMessage)
        .Method("CloseMusic", &MyADManager::CloseMusic)
        .Method("OpenMusic", &MyADManager::OpenMusic);
}

namespace {

void Log(const std::string& line) {
    stage::Log::Info(line);
}

stage::SettingsStore& Store() {
    return stage::Engine::Current().Store();
}

}  // namespace

MyADManager* MyADManager::Instance() {
    return instance_.Get();
}

void MyADManager::Awake() {
    // A second copy leaves before it subscribes or connects, and instance_ keeps pointing to the
    // first bridge.
    if (instance_ && instance_.Get() != this) {
        duplicate_ = true;
        Log("MyADManager: a bridge exists already; this copy goes");
        stage::Destroy(GetGameObject());
        return;
    }
    instance_ = this;
    stage::DontDestroyOnLoad(GetGameObject()->Root());
    AndroidPlugin::Connect();
    stage::Engine::Current().Bus().Subscribe<stage::ApplicationPauseEvent>(
        [this](stage::ApplicationPauseEvent& e) { OnPause(e.paused); });
}

void MyADManager::Start() {
    // Should Start still reach a copy that is being destroyed, it must not run the loading or ad
    // sequence a second time.
    if (duplicate_) return;
    LoadingAnim* loading = LoadingAnim::Instance();
    // Honor asks for the open ad without the loading bar. isLoading stays false, so ShowOpenAD
    // sets no time-out, and the cleared isAutoShowOpen lets the code go on to the banner step
    // below.
    if (aDType == ADType::Honor) {
        isAutoShowOpen = false;
        if (loading) loading->GetGameObject()->SetActive(false);
        ShowOpenAD();
    }
    // Returns without scheduling the banner, because LoadingAnimEnd does that once loading is
    // over.
    if (isAutoShowOpen) {
        LoadingAnimStart();
        return;
    }
    if (loading) loading->GetGameObject()->SetActive(false);
    if (isAutoShowBanner) MyDelayInvoke::Run(0.1f, [this] { ShowBanner(); }, this);
}

void MyADManager::OnDestroy() {
    // The check keeps a duplicate's destruction from clearing the reference to the live bridge.
    if (instance_.Get() == this) instance_ = nullptr;
}

// ---- Banner ----

void MyADManager::ShowBanner() {
    // The order matters: the first event sets the visible flag, and the second makes the layout
    // read it. Reversed, the layout would still see the banner as hidden with height 0.
    MyADEvent::ShowBanner();
    MyADEvent::UpdateHeight();
    AndroidPlugin::Call("ShowBanner");
}

void MyADManager::HideBanner() {
    MyADEvent::HideBanner();
    MyADEvent::UpdateHeight();
    AndroidPlugin::Call("HideBanner");
}

void MyADManager::getBannerHeight(std::string pixels) {
    int px = 0;
    auto [end, ec] = std::from_chars(pixels.data(), pixels.data() + pixels.size(), px);
    // The whole text must be one non-negative integer. An empty text, "120px", "-5" or a number
    // too large for int is refused, and the stored height stays as it was.
    if (ec != std::errc() || end != pixels.data() + pixels.size() || px < 0) {
        stage::Log::Warning("MyADManager: banner height '" + pixels + "' is not a pixel count");
        return;
    }
    stage::Canvas* canvas = GetGameObject()->Root()->GetComponent<stage::Canvas>();
    if (!canvas || !GetGameObject()->Root()->GetComponent<stage::CanvasScaler>()) return;
    const float scale = canvas->ScaleFactor();
    if (scale <= 0) return;
    // Pixels become canvas units: 150 pixels at scale 1.5 are stored as 100. ReservedPixels
    // multiplies by the scale again. A reported 0 gets this far, but SetBannerHeight ignores it
    // once a positive height is known.
    MyADBannerManager::Instance()->SetBannerHeight(int(std::lround(float(px) / scale)));
}

// ---- App-open ad and the start-up loading screen ----

void MyADManager::ShowOpenAD() {
    // Added before the plug-in is called, so an end reported at once is still heard.
    openAdEndEvent.AddListener([this] { LoadingAnimEnd(); }, this);
    AndroidPlugin::Call("showOpen");
    // A plug-in that never closes its ad must not keep the player on the loading screen.
    if (isLoading)
        MyDelayInvoke::Run(kAnswerTimeout, [this] {
            // Checked again because loading may have ended in the usual way during the wait.
            if (isLoading) {
                stage::Log::Warning("MyADManager: the app-open ad never ended; loading ends");
                LoadingAnimEnd();
            }
        }, this);
}

void MyADManager::ShowOpenBackAD() {
    AndroidPlugin::Call("showOpenBack");
}

void MyADManager::ShowSplashView() {
    AndroidPlugin::Call("ShowSplash");
}

void MyADManager::LoadingAnimStart() {
    isLoading = true;
    endedOnce_ = false;
    LoadingAnim* loading = LoadingAnim::Instance();
    // Without a loading bar the end is run at once, so LoadingAnimEndEvent still fires and the
    // banner is still scheduled.
    if (!loading) {
        LoadingAnimEnd();
        return;
    }
    loading->GetGameObject()->SetActive(true);
    // The listener is in place before Play, so even an immediate finish is not missed.
    loading->finEvent.AddListener([this] { LoadingAnimEnd(); }, this);
    loading->Play();
}

void MyADManager::LoadingAnimEnd() {
    // The loading bar's own end, the ad's end and the time-out may all come: the first ends.
    if (endedOnce_ && !isLoading) return;
    // Both flags change before the event is invoked, so a listener that leads back here returns at
    // the guard. The guard tests both because an end may also come with no loading started, as
    // with Honor's open ad, and that first one has to pass.
    endedOnce_ = true;
    isLoading = false;
    if (LoadingAnim* loading = LoadingAnim::Instance()) loading->HideImmediately();
    LoadingAnimEndEvent.Invoke();
    if (isAutoShowBanner) MyDelayInvoke::Run(1.0f, [this] { ShowBanner(); }, this);
}

void MyADManager::onOpenSuccess(std::string) {
    if (!isLoading) return;
    if (LoadingAnim* loading = LoadingAnim::Instance()) loading->StandbyShowAD();
}

// A failed ad ends loading right away instead of leaving the player to wait for the bar or the
// time-out.
void MyADManager::onOpenFail(std::string) {
    if (!isLoading) return;
    if (LoadingAnim* loading = LoadingAnim::Instance()) loading->Stop();
    LoadingAnimEnd();
}

void MyADManager::onOpenEnd(std::string) {
    openAdEndEvent.Invoke();
    // ShowOpenAD adds a listener on each call, so they are cleared after use and do not pile up.
    openAdEndEvent.RemoveAllListeners();
}

// ---- Interstitials ----

void MyADManager::ShowAdmobInterstitial() {
    Log("ADS ShowAdmobInterstitial");
    Interstitial("ShowAdmobInterstitial");
}

void MyADManager::ShowChartBoostInterstitial() {
    Log("ADS ShowChartBoostInterstitial ");
    Interstitial("ShowChartBoostInterstitial");
}

void MyADManager::Interstitial(const char* method) {
    // Whoever asks (the loader, a scene's MyInterADShow), two are never closer than the spacing.
    const float now = stage::Time::Now();
    // Both networks share this stamp. With a spacing of 30, a request at 120 after one at 100 is
    // refused, and one at 130 passes. The first request passes because the stamp starts at -1.
    if (lastShownAt_ >= 0 && now - lastShownAt_ < targetADTime) {
        Log(std::string("MyADManager: ") + method + " refused, the last one was " +
            std::to_string(now - lastShownAt_) + " s ago");
        return;
    }
    // The stamp marks the request, not the display, so an ad that never appears still starts the
    // spacing.
    lastShownAt_ = now;
    AndroidPlugin::Call(method);
}

void MyADManager::ShowADWhenTimeOver() {
    const float now = stage::Time::Now();
    // This timer is separate from the spacing in Interstitial. lastADTime starts at 0, so nothing
    // is asked for during the first targetADTime seconds of game time.
    if (!(now - lastADTime > targetADTime)) return;
    lastADTime = now;
    const int n = Store().GetInt(kShowADTimeKey, 0);
    // Stored counts 0 to 3 choose the first network; at 4, (4 + 1) % 5 is 0 and the second is
    // chosen. The count is kept in the settings store, so the cycle is not tied to this object's
    // lifetime.
    if ((n + 1) % 5 != 0)
        ShowAdmobInterstitial();
    else
        ShowChartBoostInterstitial();
    Store().SetInt(kShowADTimeKey, n + 1);
}

void MyADManager::ResetTimeOver() {
    // Only the ShowADWhenTimeOver timer restarts; the spacing in Interstitial keeps its own stamp.
    lastADTime = stage::Time::Now();
}

// ---- Rewarded video ----

bool MyADManager::RewardUnderWay() const {
    // A video asked for at 100 blocks others until just before 120, after which a lost answer no
    // longer matters.
    return videoAskedAt_ >= 0 && stage::Time::Now() - videoAskedAt_ < kAnswerTimeout;
}

// A request refused by the limiter, made during another video, or made with no video ready runs
// neither callback and stores nothing. Callers must not count on `closeAction` as a reply to every
// call.
void MyADManager::ShowRewardVideo(Action finishAction, Action closeAction) {
    Log(std::string("ADS RewardIsStandBY = ") + (RewardIsStandBY ? "True" : "False"));
    if (!LimitExec::Instance()->IsUsable("ShowRewardVideo", 1, this)) return;
    if (RewardUnderWay()) {
        Log("MyADManager: a rewarded video is under way; the request is ignored");
        return;
    }
    // Skipping stores the callbacks and goes through RewardFinish, so they run in the same order
    // as after a watched video.
    if (skipRewardVideo) {
        mFinishAction = std::move(finishAction);
        mCloseAction = std::move(closeAction);
        RewardFinish({});
        return;
    }
    if (!RewardIsStandBY) {
        MissRewardView::Instance()->Show();
        const float now = stage::Time::Now();
        // The no-video panel appears on every such tap, but the plug-in is asked again only when
        // no request is pending or the last one is 20 seconds old.
        if (readyAskedAt_ >= 0 && now - readyAskedAt_ < kAnswerTimeout) {
            Log("MyADManager: a rewarded video is asked for already");
            return;
        }
        IsRewardReady();
        return;
    }
    // Readiness is spent by one video; the next needs a new RewardSuccess message.
    RewardIsStandBY = false;
    mFinishAction = std::move(finishAction);
    mCloseAction = std::move(closeAction);
    // The callbacks and the stamp are set before the call, so an answer that arrives during it
    // finds them and its reset is not overwritten.
    videoAskedAt_ = stage::Time::Now();
    AndroidPlugin::Call("ShowRewardVideo");
    Log("增加两个callBack");
    if (WaitView::HasInstance() || stage::FindObjectOfType<WaitView>()) {
        WaitView::Instance()->Show();
        // Hides the wait panel after two seconds even if no answer comes; an outcome message hides
        // it sooner.
        MyDelayInvoke::Run(2.0f, [this] { WaitViewHide(); }, this);
    }
}

void MyADManager::IsRewardReady() {
    readyAskedAt_ = stage::Time::Now();
    AndroidPlugin::Call("IsRewardVideoReady");
}

void MyADManager::WaitViewHide() {
    if (WaitView::HasInstance()) WaitView::Instance()->Hide();
}

// Despite its name this reports that a video is ready. It grants nothing, and it ends the pending
// readiness request.
void MyADManager::RewardSuccess(std::string) {
    RewardIsStandBY = true;
    readyAskedAt_ = -1;
}

namespace {

void HideRewardPanels() {
    if (WaitView::HasInstance()) WaitView::Instance()->HideImmediately();
    if (MissRewardView::HasInstance()) MissRewardView::Instance()->HideImmediately();
}

}  // namespace

void MyADManager::RewardFinish(std::string) {
    videoAskedAt_ = -1;
    HideRewardPanels();
    // Taken first: a callback may ask for the next video, and a repeated message grants nothing.
    Action finish = std::move(mFinishAction);
    Action close = std::move(mCloseAction);
    // A moved-from std::function has an unspecified value, so both are set to null explicitly.
    mFinishAction = nullptr;
    mCloseAction = nullptr;
    if (finish) finish();
    if (close) close();
}

void MyADManager::RewardClose(std::string) {
    videoAskedAt_ = -1;
    HideRewardPanels();
    Action close = std::move(mCloseAction);
    // The finish callback is dropped without running, so a finish message after an early close
    // grants nothing. A close after a finish finds both callbacks empty and runs nothing.
    mFinishAction = nullptr;
    mCloseAction = nullptr;
    if (close) close();
}

// ---- Music ----

void MyADManager::CloseMusic(std::string) {
    // The volume only: the player's own music switch stays as it is stored.
    if (stage::AudioSystem* audio = stage::AudioModule::Find()) audio->Music().SetVolume(0);
}

// Sets full volume rather than a remembered one.
void MyADManager::OpenMusic(std::string) {
    if (stage::AudioSystem* audio = stage::AudioModule::Find()) audio->Music().SetVolume(1);
}

// ---- Background and foreground ----

std::string MyADManager::FormatDateTime(long long secondsSinceEpoch) {
    std::time_t t = std::time_t(secondsSinceEpoch);
    std::tm local{};
    localtime_r(&t, &local);
    // The pattern gives 19 characters for a four-digit year, so the text and its terminator fit.
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
    return text;
}

bool MyADManager::ParseDateTime(const std::string& text, long long& secondsSinceEpoch) {
    std::tm local{};
    const char* end = strptime(text.c_str(), "%Y-%m-%d %H:%M:%S", &local);
    // Text left over after the seconds makes the whole value unreadable. On failure the output
    // argument is not touched.
    if (!end || *end != '\0') return false;
    // Lets mktime work out whether daylight saving applies. The zero from the initialiser would
    // mean standard time and shift summer times by an hour.
    local.tm_isdst = -1;
    std::time_t t = std::mktime(&local);
    if (t == std::time_t(-1)) return false;
    secondsSinceEpoch = t;
    return true;
}

void MyADManager::OnPause(bool paused) {
    // Wall-clock time is used here, unlike the game time of the other timers, because the value is
    // stored as a date and compared on return.
    const long long now = std::time(nullptr);
    if (paused) {
        Log("进入后台");
        const std::string text = FormatDateTime(now);
        Store().SetString(dateTimeKey, text);
        Log("进入后台时间:" + text);
        isHouTai2QianTai = true;
        return;
    }
    // A resume with no recorded pause before it is ignored, and clearing the flag lets each pause
    // count once.
    if (!isHouTai2QianTai) return;
    isHouTai2QianTai = false;
    const std::string stored = Store().GetString(dateTimeKey, "");
    Log("进入前台");
    Log("进入前台时间:" + FormatDateTime(now) + " 上次进入后台时间:" + stored);
    long long then = 0;
    if (!ParseDateTime(stored, then)) {
        stage::Log::Warning("MyADManager: the stored background time '" + stored +
                            "' is unreadable");
        return;
    }
    // An absence of exactly 120 seconds shows nothing, while 121 does. If the clock was set back,
    // the difference is negative and no ad is asked for.
    if (double(now - then) > kBackgroundSeconds && aDType == ADType::Google) {
        Log("超过2分钟");
        ShowOpenBackAD();
    }
}

// ---- Static entries ----

void MyADManager::StaticShowBanner() {
    if (MyADManager* b = Instance()) b->ShowBanner();
}

void MyADManager::StaticHideBanner() {
    if (MyADManager* b = Instance()) b->HideBanner();
}

void MyADManager::StaticShowADWhenTimeOver() {
    if (MyADManager* b = Instance()) b->ShowADWhenTimeOver();
}

void MyADManager::StaticResetTimeOver() {
    if (MyADManager* b = Instance()) b->ResetTimeOver();
}

// The log line is written even without a bridge, and the request still has to pass the spacing in
// Interstitial.
void MyADManager::StaticShowAdmobInterstitial() {
    Log("谷歌广告");
    if (MyADManager* b = Instance()) b->ShowAdmobInterstitial();
}

void MyADManager::StaticShowChartBoostInterstitial() {
    Log("CB广告");
    if (MyADManager* b = Instance()) b->ShowChartBoostInterstitial();
}

}  // namespace wl
