/*
 * Tracks where the ad banner sits, whether it shows and how tall it is, and turns that into
 * layout. Bus events drive the state: the show and hide events flip the manager's flag, and
 * storing a height broadcasts "UpdateHeight". The divider strip and the shrinking view then read
 * the manager through its static getters and recompute. Flipping the flag resizes neither of them,
 * so a show or hide has to be followed by "UpdateHeight". The canvas edges need no event, because
 * the manager sets them every frame.
 */
#include "game/services/my_ad_banner.h"

#include <cstdlib>

#include "game/common/my_ad_event.h"
#include "game/presentation/ui_effects.h"
#include "game/services/my_ad_manager.h"
#include "stage/core/engine.h"
#include "stage/core/game_object.h"
#include "stage/core/log.h"
#include "stage/platform/screen.h"
#include "stage/ui/canvas.h"

namespace wl {

STAGE_REGISTER(MyADBannerManager) {
    t.Field("BannerPos", &MyADBannerManager::BannerPos)
        .Field("IsBannerShowing", &MyADBannerManager::IsBannerShowing)
        .Field("BannerHeight", &MyADBannerManager::BannerHeight);
    t.Method("Show", &MyADBannerManager::Show)
        .Method("ShowBanner", &MyADBannerManager::ShowBanner)
        .Method("HideBanner", &MyADBannerManager::HideBanner);
}

STAGE_REGISTER(MyADSlitLine) {
    t.Field("BGImg", &MyADSlitLine::BGImg)
        .Field("text", &MyADSlitLine::text)
        .Field("lineHeight", &MyADSlitLine::lineHeight);
    t.Method("UpdateHeight", &MyADSlitLine::UpdateHeight);
}

STAGE_REGISTER(ViewDisplayWithADBanner) {
    t.Method("UpdateHeight", &ViewDisplayWithADBanner::UpdateHeight);
}

namespace {

// Calls `fn` with each banner event while `self` lives.
template <class F>
void OnBannerEvent(stage::Component* self, F fn) {
    (void)self;  // the subscription is owned by the code running now: `self`
    // The stored lambda holds the component's raw pointer inside `fn`, so call this from the
    // component's own Awake or Start, where the subscription is tied to it.
    stage::Engine::Current().Bus().Subscribe<MyADEvent>([fn](MyADEvent& e) { fn(e.EventName); });
}

}  // namespace

// ---- MyADBannerManager ----

void MyADBannerManager::Awake() {
    Record(this);
    OnBannerEvent(this, [this](const std::string& name) {
        if (name == "ShowBanner") ShowBanner();
        if (name == "HideBanner") HideBanner();
    });
}

float MyADBannerManager::ReservedPixels() const {
    const int units = GetBannerWithOtherHeight();
    if (units == 0) return 0;
    const stage::Canvas* canvas = GetGameObject()->Root()->GetComponent<stage::Canvas>();
    // Layout units become screen pixels here. A shown banner of 100 units plus the 15-unit divider
    // at scale 1.5 reserves 172.5 pixels. Without a root canvas the scale is taken against a
    // height of 1080, so a screen 2160 high gives 2.
    const float scale = canvas ? canvas->ScaleFactor() : float(stage::Screen::Height()) / 1080.0f;
    return float(units) * scale;
}

void MyADBannerManager::Update() {
    const float px = ReservedPixels();
    // The opposite edge is set to 0 in the same call, so a banner that changes sides releases the
    // strip it held before.
    if (BannerPos == UIPosition::Bottom)
        stage::Canvas::SetReservedEdges(px, 0);
    else
        stage::Canvas::SetReservedEdges(0, px);
}

void MyADBannerManager::OnDestroy() {
    // The reserved edges are set through a static call and do not belong to this component, so
    // they must be released here.
    stage::Canvas::SetReservedEdges(0, 0);
}

void MyADBannerManager::SetBannerHeight(int value) {
    if (value == 0 && BannerHeight > 0) return;
    BannerHeight = value;
    MyADEvent::UpdateHeight();
}

void MyADBannerManager::Show() {
    MyADManager::StaticShowBanner();
}

UIPosition MyADBannerManager::Position() {
    return HasInstance() ? Instance()->BannerPos : UIPosition::Bottom;
}

int MyADBannerManager::CurrentHeight() {
    return HasInstance() ? Instance()->GetBannerHeight() : 0;
}

int MyADBannerManager::CurrentWithOtherHeight() {
    return HasInstance() ? Instance()->GetBannerWithOtherHeight() : 0;
}

// ---- MyADSlitLine ----

void MyADSlitLine::Start() {
    if (stage::RectTransform* rect = GetRectTransform()) {
        rect->anchorMin = {0, 0};
        rect->anchorMax = {1, 0};
    }
    MyADManager* bridge = MyADManager::Instance();
    if (bridge && bridge->aDType == ADType::Honor) {
        lineHeight = 0;
        if (text) text->GetGameObject()->SetActive(false);
    }
    // Picks up a height that was broadcast before this strip subscribed.
    UpdateHeight();
    OnBannerEvent(this, [this](const std::string& name) {
        stage::Log::Info(" Receive message: " + name);
        if (name == "UpdateHeight") UpdateHeight();
        // This shows the strip even if no height is known yet; the "UpdateHeight" that follows
        // hides it again while the height is 0.
        if (name == "ShowBanner") SetShown(true);
        if (name == "HideBanner") SetShown(false);
    });
}

void MyADSlitLine::SetShown(bool shown) {
    MyUGUI::FadeImmediate(GetGameObject(), shown ? 1.0f : 0.0f);
}

void MyADSlitLine::UpdateHeight() {
    const int banner = MyADBannerManager::CurrentHeight();
    const int h = banner != 0 ? banner : 0;
    SetShown(h != 0);
    stage::RectTransform* rect = GetRectTransform();
    if (!rect) return;
    if (MyADBannerManager::Position() == UIPosition::Bottom) {
        // With a banner of 100 and a line of 15, the strip goes to y = 100 + 7 = 107, since 15 / 2
        // is an integer division. The background goes to -50 - 7.5 = -57.5. The top case mirrors
        // these to -107 and 57.5.
        rect->SetAnchoredPosition({0, float(h + lineHeight / 2)});
        rect->anchorMin = {0, 0};
        rect->anchorMax = {1, 0};
        if (BGImg) BGImg->SetAnchoredPosition({0, -float(h) * 0.5f - float(lineHeight) * 0.5f});
    } else {
        rect->SetAnchoredPosition({0, float(-(lineHeight / 2) - h)});
        rect->anchorMin = {0, 1};
        rect->anchorMax = {1, 1};
        if (BGImg) BGImg->SetAnchoredPosition({0, float(lineHeight) * 0.5f + float(h / 2)});
    }
    if (BGImg) BGImg->SetSizeWithCurrentAnchors(1, float(h));
}

// ---- ViewDisplayWithADBanner ----

void ViewDisplayWithADBanner::Awake() {
    if (stage::RectTransform* rect = GetRectTransform()) {
        // Taken before Start first changes the rect. UpdateHeight works from these values each
        // time, so repeated events do not add up.
        sizeOld = rect->sizeDelta;
        anPosOld = rect->AnchoredPosition();
    }
    OnBannerEvent(this, [this](const std::string& name) {
        if (name == "UpdateHeight") UpdateHeight();
    });
}

void ViewDisplayWithADBanner::Start() {
    UpdateHeight();
}

void ViewDisplayWithADBanner::UpdateHeight() {
    stage::RectTransform* rect = GetRectTransform();
    if (!rect) return;
    const int a = MyADBannerManager::CurrentWithOtherHeight();
    float width = sizeOld.x;
    float height = sizeOld.y - float(a);
    // The panel moves by half of what it loses, which keeps its far edge still when the pivot is
    // centred. For a = 115 the height drops by 115 and y shifts by 57.
    float y = MyADBannerManager::Position() == UIPosition::Bottom ? anPosOld.y + float(a / 2)
                                                                  : anPosOld.y - float(a / 2);
    const float aspect = stage::Screen::Aspect();
    // Long screens, such as 1080 by 2400, give up more room: 64 units of height with a shift of 32
    // down in portrait, or 128 units of width in landscape. A ratio of exactly 2 or 0.5 does not
    // count.
    if (aspect > 2 || aspect < 0.5f) {
        if (stage::Screen::Width() < stage::Screen::Height()) {
            y -= 32;
            height -= 64;
        } else {
            width -= 128;
        }
    }
    rect->sizeDelta = {width, height};
    rect->SetAnchoredPosition({anPosOld.x, y});
}

}  // namespace wl
