#include "game/presentation/notch_strips.h"

#include "game/common/my_ad_event.h"
#include "game/presentation/coordinate_conversion.h"
#include "stage/core/engine.h"
#include "stage/core/game_object.h"
#include "stage/core/log.h"
#include "stage/core/transform.h"
#include "stage/platform/application.h"
#include "stage/platform/screen.h"
#include "stage/ui/canvas_group.h"

namespace wl {

STAGE_REGISTER(BangScreenView) {
    t.Field("BGImg", &BangScreenView::BGImg)
        .Field("isVertical", &BangScreenView::isVertical)
        .Field("lineHeight", &BangScreenView::lineHeight);
    t.Method("UpdateHeight", &BangScreenView::UpdateHeight)
        .Method("UpdateWidth", &BangScreenView::UpdateWidth);
}

STAGE_REGISTER(BangScreenView2) {}

namespace {

constexpr int kNotchMargin = 64;

void SetAlpha(stage::GameObject* go, float alpha) {
    go->GetOrAddComponent<stage::CanvasGroup>()->alpha = alpha;
}

bool TallerThanWide() {
    return stage::Screen::Height() > stage::Screen::Width();
}

}  // namespace

bool BangScreenView::IsBangScreen() {
    return CoordinateConversion::IsBangScreen();
}

void BangScreenView::SetVisible(bool visible) {
    SetAlpha(GetGameObject(), visible ? 1.0f : 0.0f);
}

stage::Ref<stage::GameObject> BangScreenView::keptRoot_;

void BangScreenView::Start() {
    stage::GameObject* root = GetGameObject()->Root();
    // Kept once: when its scene starts again, the fresh copy of the kept hierarchy goes.
    if (keptRoot_ && keptRoot_.Get() != root) {
        stage::Log::Info("BangScreenView: " + root->Name() + " is kept already; copy dropped");
        stage::Destroy(root);
        return;
    }
    keptRoot_ = root;
    stage::DontDestroyOnLoad(root);
    if (!isVertical) {
        SetVisible(IsBangScreen());
        return;
    }
    if (stage::RectTransform* rect = GetRectTransform()) {
        rect->anchorMin = {0, 0};
        rect->anchorMax = {1, 0};
    }
    UpdateHeight();
}

void BangScreenView::OnEnable() {
    // Owned by this component, the code running now; the id ends it when disabled.
    subscription_ = stage::Engine::Current().Bus().Subscribe<MyADEvent>([this](MyADEvent& e) {
        if (e.EventName == "UpdateHeight") UpdateHeight();
    });
}

void BangScreenView::OnDisable() {
    if (stage::Engine* engine = stage::Engine::TryCurrent())
        engine->Bus().Unsubscribe<MyADEvent>(subscription_);
    subscription_ = 0;
}

void BangScreenView::UpdateHeight() {
    if (!isVertical) return;
    const bool portrait = stage::Application::Orientation() == stage::ScreenOrientation::Portrait;
    const bool show = portrait && IsBangScreen() && TallerThanWide();
    const int a = show ? kNotchMargin : 0;
    SetVisible(show);
    if (stage::RectTransform* rect = GetRectTransform()) {
        rect->SetAnchoredPosition({0, float(-(lineHeight / 2) - a)});
        rect->anchorMin = {0, 1};
        rect->anchorMax = {1, 1};
    }
    if (BGImg) {
        BGImg->SetSizeWithCurrentAnchors(1, float(a));
        BGImg->SetAnchoredPosition({0, float(lineHeight) * 0.5f + float(a / 2)});
    }
}

void BangScreenView::UpdateWidth() {
    const auto o = stage::Application::Orientation();
    const bool landscape = o == stage::ScreenOrientation::LandscapeLeft ||
                           o == stage::ScreenOrientation::LandscapeRight;
    const bool show = landscape && IsBangScreen() && TallerThanWide();
    const int a = show ? kNotchMargin : 0;
    SetVisible(show);
    if (stage::RectTransform* rect = GetRectTransform())
        rect->SetAnchoredPosition({float(-(lineHeight / 2) - a), 0});
    if (BGImg) {
        BGImg->SetSizeWithCurrentAnchors(0, float(a));
        BGImg->SetAnchoredPosition({float(lineHeight) * 0.5f + float(a / 2), 0});
    }
}

bool BangScreenView2::IsBangScreen() {
    return CoordinateConversion::IsBangScreen();
}

void BangScreenView2::Start() {
    SetAlpha(GetGameObject(), IsBangScreen() ? 1.0f : 0.0f);
}

}  // namespace wl
