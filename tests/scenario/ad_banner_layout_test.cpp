// The banner never lies over something a child must hit: the game's own scripts play every
// scene with the banner up, and each frame every target that can take a tap or a drag is
// checked against the banner's strip and the divider above it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include "game/services/ad_setup.h"
#include "game/services/ad_stand_ins.h"
#include "game/services/my_ad_banner.h"
#include "game/services/my_ad_manager.h"
#include "stage/core/engine.h"
#include "stage/core/scene.h"
#include "stage/core/transform.h"
#include "stage/input/pointer_events.h"
#include "stage/platform/plugin_channel.h"
#include "stage/platform/plugin_simulator.h"
#include "stage/platform/screen.h"
#include "stage/ui/button.h"
#include "stage/ui/canvas_group.h"
#include "stage/ui/graphic.h"
#include "tests/support/harness.h"

using namespace stage;
using namespace wl;

namespace {

struct ScreenRect {
    float left, bottom, right, top;
    ScreenRect Clipped(const ScreenRect& o) const {
        return {std::max(left, o.left), std::max(bottom, o.bottom), std::min(right, o.right),
                std::min(top, o.top)};
    }
    bool Empty() const { return right <= left || top <= bottom; }
    bool Overlaps(const ScreenRect& o) const {
        return left < o.right && o.left < right && bottom < o.top && o.bottom < top;
    }
};

ScreenRect RectOnScreen(const RectTransform* rt) {
    Vec3 c[4];
    rt->GetWorldCorners(c);
    ScreenRect r{1e9f, 1e9f, -1e9f, -1e9f};
    for (const Vec3& w : c) {
        Vec2 p = Screen::WorldToScreenPoint(w);
        r.left = std::min(r.left, p.x);
        r.right = std::max(r.right, p.x);
        r.bottom = std::min(r.bottom, p.y);
        r.top = std::max(r.top, p.y);
    }
    return r;
}

bool UnderAdObject(GameObject* o) {
    GameObject* root = o->Root();
    return root->GetComponentInChildren<BannerStandIn>(true) || root->GetComponent<MyADManager>() ||
           root->GetComponentInChildren<AdCardStandIn>(true);
}

// Something a child taps or drags, shown and taking input now.
bool IsTarget(Component* c) {
    if (!dynamic_cast<PointerDownHandler*>(c) && !dynamic_cast<PointerClickHandler*>(c) &&
        !dynamic_cast<BeginDragHandler*>(c))
        return false;
    GameObject* o = c->GetGameObject();
    if (!o->ActiveInHierarchy() || !c->Enabled() || !o->GetRectTransform()) return false;
    if (auto* s = dynamic_cast<Selectable*>(c); s && !s->IsInteractable()) return false;
    return CanvasGroup::EffectiveAlpha(o) > 0.5f && CanvasGroup::BlocksRaycasts(o) &&
           !UnderAdObject(o);
}

// The banner and its divider on screen; false while no banner is up.
bool BannerRect(ScreenRect& out) {
    BannerStandIn* banner = FindObjectOfType<BannerStandIn>();
    if (!banner || !banner->strip || MyADBannerManager::CurrentHeight() == 0) return false;
    out = RectOnScreen(banner->strip.Get());
    const float line = float(MyADBannerManager::kLineHeight) *
                       float(Screen::Height()) / 1080.0f;  // the canvases match 1080 units
    // The divider sits on the edge facing the game.
    if (out.bottom < 1)
        out.top += line;
    else
        out.bottom -= line;
    return true;
}

class AdBannerLayoutTest : public ::testing::TestWithParam<const char*> {};

TEST_P(AdBannerLayoutTest, NoTargetLiesUnderTheBanner) {
    stage::testing::Harness h;
    std::set<std::string> covered;
    int framesWithBanner = 0;
    int frame = 0;
    bool begun = false;
    auto eachFrame = [&] {
        if (!begun) {
            // Ads as a phone with every banner filled has them, minus the full-screen ones
            // that a script would have to close.
            begun = true;
            ASSERT_TRUE(AdSetup::Begin("fill"));
            MyADManager::Instance()->isAutoShowOpen = false;
            auto* simulator = PluginChannel::Get().BackendAs<PluginSimulator>();
            for (const char* call : {"ShowAdmobInterstitial", "ShowChartBoostInterstitial",
                                     "showOpen", "showOpenBack"})
                simulator->SetAnswers(call, {});
        }
        if (++frame % 6 != 0) return;
        ScreenRect banner;
        if (!BannerRect(banner)) return;
        ++framesWithBanner;
        for (Component* c : FindObjectsOfType<Component>()) {
            if (!IsTarget(c)) continue;
            ScreenRect r = RectOnScreen(c->GetGameObject()->GetRectTransform());
            // What a mask above it (a scroll view's viewport) hides cannot be hit.
            for (GameObject* p = c->GetGameObject()->Parent(); p; p = p->Parent())
                if (p->GetComponent<RectMask2D>() && p->GetRectTransform())
                    r = r.Clipped(RectOnScreen(p->GetRectTransform()));
            if (r.Empty()) continue;
            // Areas most of a screen tall (scroll views, a tap anywhere) stay in reach.
            if (r.top - r.bottom > 0.5f * float(Screen::Height())) continue;
            if (r.Overlaps(banner))
                covered.insert(h.GetEngine().Scenes().ActiveScene()->Name() + ": " +
                               c->GetGameObject()->Path());
        }
    };
    std::string failure;
    EXPECT_TRUE(h.PlayScript(GetParam(), failure, eachFrame, 400)) << failure;
    EXPECT_GT(framesWithBanner, 0) << "the banner never came up";
    std::string list;
    for (const auto& c : covered) list += "\n  " + c;
    EXPECT_TRUE(covered.empty()) << "under the banner:" << list;
}

INSTANTIATE_TEST_SUITE_P(EveryScene, AdBannerLayoutTest,
                         ::testing::Values("spine", "exit_dialog", "map_tour", "chapter1",
                                           "chapter2", "chapter3", "chapter4", "chapter5",
                                           "chapter6", "chapter7"),
                         [](const auto& info) {
                             std::string name = info.param;
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name;
                         });

}  // namespace
