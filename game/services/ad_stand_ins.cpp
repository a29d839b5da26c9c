/*
 * Plays the part of the plug-in's ads on the desktop and posts their messages back through the
 * plug-in channel. A banner keeps one strip alive and reports its height, and a separate object
 * takes the strip down again. A card counts down through delayed calls that re-arm themselves, and
 * closing it leads to OnDestroy, which sends whatever closing message is still owed. The answered_
 * flag keeps a card from reporting twice.
 */
#include "game/services/ad_stand_ins.h"

#include <cmath>

#include "game/common/my_delay_invoke.h"
#include "game/localization/my_app_language.h"
#include "stage/core/game_object.h"
#include "stage/core/log.h"
#include "stage/platform/plugin_channel.h"
#include "stage/platform/screen.h"
#include "stage/ui/canvas.h"

namespace wl {

STAGE_REGISTER(BannerStandIn) {
    t.Field("strip", &BannerStandIn::strip).Field("heightShare", &BannerStandIn::heightShare);
}

STAGE_REGISTER(BannerGone) {}

STAGE_REGISTER(AdCardStandIn) {
    t.Field("kind", &AdCardStandIn::kind)
        .Field("seconds", &AdCardStandIn::seconds)
        .Field("countdownText", &AdCardStandIn::countdownText);
}

namespace {

// With no channel running the message is dropped silently.
void Answer(const std::string& method, const std::string& argument = {}) {
    if (stage::PluginChannel* channel = stage::PluginChannel::TryGet())
        channel->Post(method, argument);
}

}  // namespace

// ---- Banner ----

int BannerStandIn::HeightPixels() const {
    // Rounds to the nearest pixel: a screen 1080 high with a share of 1/12 gives 90.
    return int(std::lround(float(stage::Screen::Height()) * heightShare));
}

void BannerStandIn::Awake() {
    // Banners already marked as duplicates are passed over, so one that is on its way out cannot
    // make a new banner give up its place.
    for (BannerStandIn* other : stage::FindObjectsOfType<BannerStandIn>())
        if (other != this && !other->duplicate_) {
            duplicate_ = true;
            stage::Destroy(GetGameObject()->Root());
            return;
        }
    stage::DontDestroyOnLoad(GetGameObject()->Root());
}

void BannerStandIn::Start() {
    if (duplicate_) return;
    const int px = HeightPixels();
    stage::Canvas* canvas = stage::Canvas::FindRootCanvas(GetGameObject());
    const float scale = canvas ? canvas->ScaleFactor() : 1;
    // The height is in screen pixels but the strip is sized in canvas units: 90 px at a scale
    // factor of 1.5 becomes 60 units. A scale of zero or less counts as 1.
    if (strip) strip->SetSizeWithCurrentAnchors(1, float(px) / (scale > 0 ? scale : 1));
    stage::Log::Info("banner stand-in: up, " + std::to_string(px) + " px tall");
    Answer("getBannerHeight", std::to_string(px));
}

void BannerGone::Awake() {
    for (BannerStandIn* banner : stage::FindObjectsOfType<BannerStandIn>(true))
        stage::Destroy(banner->GetGameObject()->Root());
    stage::Destroy(GetGameObject()->Root());
}

// ---- Cards ----

void AdCardStandIn::BindButtons() {
    stage::DontDestroyOnLoad(GetGameObject()->Root());
    // The card's second button has no use here: the close button is the only way out.
    if (panel)
        if (stage::GameObject* action = panel->GetGameObject()->FindChild("ActionButton"))
            action->SetActive(false);
    left_ = seconds;
    ShowLeft();
    // An interstitial gets no tick, so time alone never closes it.
    if (kind != AdCardKind::Interstitial) MyDelayInvoke::Run(1.0f, [this] { Tick(); }, this);
}

void AdCardStandIn::Tick() {
    // With seconds at 5, the ticks leave 4, 3, 2 and 1, and the fifth closes the card. A start
    // value of 0 or less closes on the first tick, after one second.
    if (--left_ > 0) {
        ShowLeft();
        MyDelayInvoke::Run(1.0f, [this] { Tick(); }, this);
        return;
    }
    if (kind == AdCardKind::Rewarded) {
        // Set before Close, so that OnDestroy does not follow the reward with "RewardClose".
        answered_ = true;
        Answer("RewardFinish");
    }
    Close();
}

void AdCardStandIn::ShowLeft() {
    if (!countdownText || kind != AdCardKind::Rewarded) return;
    const bool chinese = MyAppLanguage::Get() == MyAppLanguageType::Chinese;
    countdownText->SetText(chinese ? "视频还剩 " + std::to_string(left_) + " 秒，\n看完就能解锁"
                                   : std::to_string(left_) + " s to go:\nwatch to the end to unlock");
}

// Covers each way a card can go, including destruction without a button press, so the game still
// gets its closing message.
void AdCardStandIn::OnDestroy() {
    if (!answered_) {
        answered_ = true;
        if (kind == AdCardKind::Rewarded) Answer("RewardClose");
        if (kind == AdCardKind::AppOpen) Answer("onOpenEnd");
    }
    PluginDialog::OnDestroy();
}

std::string AdCardStandIn::CloseLog() const {
    // Indexed by the value of AdCardKind, so the names must keep the enum's order.
    const char* names[] = {"interstitial", "rewarded video", "app-open ad"};
    return std::string("ad stand-in: ") + names[int(kind)] + " closed" +
           (kind == AdCardKind::Rewarded && left_ > 0 ? " early" : "");
}

}  // namespace wl
