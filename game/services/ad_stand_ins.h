#pragma once
// The desktop's stand-ins for the plug-in's ads, created by the plug-in simulator (see
// AdSetup) and drawn by the game so each path can be seen. Each is labelled as a stand-in
// and answers as the phone's plug-in would, with the contract's messages only.
//   BannerStandIn   a strip along the bottom edge, kept across scenes; it reports its height
//                   in screen pixels ("getBannerHeight") once it is up
//   BannerGone      removes the banner strip (the answer to "HideBanner")
//   AdCardStandIn   a full-screen card over the game, kept across scenes until closed:
//                     Interstitial  closes on its button or the back key (no message)
//                     Rewarded      counts down its seconds, then reports "RewardFinish";
//                                   closed before the end it reports "RewardClose"
//                     AppOpen       closes itself after its seconds or on its button, and
//                                   reports "onOpenEnd"
// Nothing is fetched and nothing is tracked.
#include <string>

#include "game/services/plugin_dialog.h"
#include "stage/core/transform.h"

namespace wl {

class BannerStandIn : public stage::Component {
    STAGE_COMPONENT(BannerStandIn, stage::Component)
public:
    // The strip, along the bottom edge of its canvas.
    stage::Ref<stage::RectTransform> strip;
    // Height as a share of the screen's height (a phone's banner of 50 points is about 1/12
    // of a landscape screen).
    float heightShare = 1.0f / 12;

    int HeightPixels() const;

protected:
    void Awake() override;
    void Start() override;

private:
    bool duplicate_ = false;
};

class BannerGone : public stage::Component {
    STAGE_COMPONENT(BannerGone, stage::Component)
protected:
    void Awake() override;
};

enum class AdCardKind { Interstitial = 0, Rewarded = 1, AppOpen = 2 };

class AdCardStandIn : public PluginDialog {
    STAGE_COMPONENT(AdCardStandIn, PluginDialog)
public:
    AdCardKind kind = AdCardKind::Interstitial;
    // Rewarded: the video's length; AppOpen: how long it stays.
    int seconds = 5;
    // Shows the seconds left (Rewarded).
    stage::Ref<stage::Text> countdownText;

    int SecondsLeft() const { return left_; }

protected:
    void BindButtons() override;
    void OnDestroy() override;
    std::string CloseLog() const override;

private:
    void Tick();
    void ShowLeft();
    int left_ = 0;
    bool answered_ = false;
};

}  // namespace wl

STAGE_ENUM(wl::AdCardKind, {"Interstitial", 0}, {"Rewarded", 1}, {"AppOpen", 2})
