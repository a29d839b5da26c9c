#pragma once
// The banner's bookkeeping and the layout that makes room for it.
//   MyADBannerManager         app-wide record of the banner: where it sits, whether it shows
//                             and how tall it is (UI units); follows the banner events
//   MyADSlitLine              a divider strip along the banner's edge, with a background as
//                             tall as the banner behind it
//   ViewDisplayWithADBanner   a panel that gives up the banner's height (and the strip's) on
//                             its banner side, so nothing on it lies under the banner
// While the banner shows, the manager also reserves its strip and the divider on the screen
// (stage::Canvas::SetReservedEdges): every scene's canvas is drawn a little smaller above it,
// so no button, item or hidden object of any scene lies under the banner.
// All three recompute on the banner event "UpdateHeight" (MyADEvent).
#include "game/common/singleton.h"
#include "stage/core/math.h"
#include "stage/core/transform.h"
#include "stage/core/type_registry.h"

namespace wl {

enum class UIPosition { Top = 0, Bottom = 1 };

class MyADBannerManager : public Singleton<MyADBannerManager> {
    STAGE_COMPONENT(MyADBannerManager, Singleton<MyADBannerManager>)
public:
    // Height of the divider strip that sits on the banner's edge.
    static constexpr int kLineHeight = 15;

    UIPosition BannerPos = UIPosition::Bottom;
    bool IsBannerShowing = false;
    int BannerHeight = 0;

    int GetBannerHeight() const { return IsBannerShowing ? BannerHeight : 0; }
    int GetBannerWithOtherHeight() const {
        return IsBannerShowing && BannerHeight != 0 ? BannerHeight + kLineHeight : 0;
    }
    // A 0 never replaces a known positive height; a change broadcasts "UpdateHeight".
    void SetBannerHeight(int value);
    // Asks the bridge to show the banner.
    void Show();
    void ShowBanner() { IsBannerShowing = true; }
    void HideBanner() { IsBannerShowing = false; }

    // The recorded manager's values, without creating one (none: bottom, hidden).
    static UIPosition Position();
    static int CurrentHeight();
    static int CurrentWithOtherHeight();

    // The banner and its divider in screen pixels (0 while hidden).
    float ReservedPixels() const;

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;
};

class MyADSlitLine : public stage::Component {
    STAGE_COMPONENT(MyADSlitLine, stage::Component)
public:
    stage::Ref<stage::RectTransform> BGImg;
    stage::Ref<stage::RectTransform> text;
    int lineHeight = 15;

    void UpdateHeight();

protected:
    void Start() override;

private:
    void SetShown(bool shown);
};

class ViewDisplayWithADBanner : public stage::Component {
    STAGE_COMPONENT(ViewDisplayWithADBanner, stage::Component)
public:
    stage::Vec2 sizeOld;
    stage::Vec2 anPosOld;

    void UpdateHeight();

protected:
    void Awake() override;
    void Start() override;
};

}  // namespace wl

STAGE_ENUM(wl::UIPosition, {"Top", 0}, {"Bottom", 1})
