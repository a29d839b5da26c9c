// A change to a UI tree shows in the very next frame exactly as a frame built from scratch
// in the changed state draws it: nothing the renderer or the UI keeps from frame to frame
// (placements, rectangles, meshes, rendered texts, draw order) goes stale.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "stage/render/assets.h"
#include "stage/render/renderer.h"
#include "stage/render/texture.h"
#include "stage/ui/text.h"
#include "tests/stage/render/render_fixture.h"

using namespace stage;
using namespace stage::testing;

namespace {

// Two panels under a root canvas; the first has a canvas group, three overlapping images
// (a colour, a sprite, a radial fill), a text and a nested canvas of its own order.
struct Tree {
    GameObject* root = nullptr;
    GameObject* panel = nullptr;
    GameObject* other = nullptr;
    GameObject* nested = nullptr;
    CanvasGroup* group = nullptr;
    Image* plain = nullptr;
    Image* star = nullptr;
    Image* fill = nullptr;
    Image* onTop = nullptr;
    Text* text = nullptr;
};

// Plain, Star, Fill and OnTop overlap near the middle of the panel, so a change of order alone
// alters pixels. The starting values leave room for change as well: a group alpha below 1 makes
// disabling the group visible, and a partial fill makes both its amount and its method matter.
Tree Build(UiScene& ui) {
    Tree t;
    t.root = ui.Canvas();
    t.panel = GameObject::Create("Panel", t.root, ObjectKind::Rect);
    t.panel->GetRectTransform()->sizeDelta = {900, 700};
    t.panel->GetRectTransform()->SetAnchoredPosition({-300, 0});
    t.group = t.panel->AddComponent<CanvasGroup>();
    t.group->alpha = 0.8f;
    t.other = GameObject::Create("Other", t.root, ObjectKind::Rect);
    t.other->GetRectTransform()->sizeDelta = {600, 600};
    t.other->GetRectTransform()->SetAnchoredPosition({550, 100});
    t.plain = ui.Rect(t.panel, "Plain", {-120, 60}, {300, 240}, {1, 0, 0, 1});
    t.star = ui.Rect(t.panel, "Star", {0, 0}, {300, 300}, {1, 1, 1, 1});
    t.star->sprite = Assets::LoadSprite("common/star");
    t.fill = ui.Rect(t.panel, "Fill", {150, -100}, {260, 260}, {0, 0.6f, 1, 1});
    t.fill->type = ImageType::Filled;
    t.fill->fillAmount = 0.7f;
    GameObject* label = GameObject::Create("Label", t.panel, ObjectKind::Rect);
    label->GetRectTransform()->sizeDelta = {600, 120};
    label->GetRectTransform()->SetAnchoredPosition({0, -280});
    t.text = label->AddComponent<Text>();
    t.text->text = "Level 1 第一关";
    t.text->fontSize = 60;
    t.nested = ui.Canvas("Nested", 0, t.panel);
    t.onTop = ui.Rect(t.nested, "OnTop", {-60, -60}, {200, 200}, {0, 1, 0, 1});
    return t;
}

using Pixels = std::vector<Color32>;

// A failed capture gives an empty vector, which the size check or Differing turns into a failure.
Pixels Frame(Renderer& r) {
    auto frame = r.CaptureFrame();
    Pixels out;
    if (!frame) return out;
    for (int y = 0; y < frame->Height(); ++y)
        for (int x = 0; x < frame->Width(); ++x) out.push_back(frame->GetPixel32(x, y));
    return out;
}

// Frames of different sizes give -1, which fails both uses below: the check for more than 0 and
// the check for exactly 0.
int Differing(const Pixels& a, const Pixels& b) {
    if (a.size() != b.size()) return -1;
    int n = 0;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i].r != b[i].r || a[i].g != b[i].g || a[i].b != b[i].b || a[i].a != b[i].a) ++n;
    return n;
}

// `apply` runs on two separately built trees, so it must depend on nothing but the tree it is
// given. `what` also becomes the name of the test.
struct Change {
    const char* what;
    std::function<void(Tree&)> apply;
};

// An entry must alter at least one pixel of the tree that Build makes, or its test fails for
// showing nothing.
const Change kChanges[] = {
    {"anchored position",
     [](Tree& t) {
         t.plain->GetRectTransform()->SetAnchoredPosition({40, 90});
     }},
    {"anchors",
     [](Tree& t) {
         t.plain->GetRectTransform()->anchorMin = {0, 0};
         t.plain->GetRectTransform()->anchorMax = {0, 0};
     }},
    {"size",
     [](Tree& t) {
         t.star->GetRectTransform()->sizeDelta = {420, 200};
     }},
    {"pivot",
     [](Tree& t) {
         t.star->GetRectTransform()->pivot = {0, 1};
     }},
    {"parent moved",
     [](Tree& t) {
         t.panel->GetRectTransform()->SetAnchoredPosition({-100, 150});
     }},
    {"parent resized under stretching anchors",
     [](Tree& t) {
         // The image now spans the lower left half of its parent in each direction, with no size
         // of its own. Its rectangle therefore follows the panel: at 1200 by 500 it is 600 by 250,
         // where the old panel size would give 450 by 350.
         auto* rt = t.plain->GetRectTransform();
         rt->anchorMin = {0, 0};
         rt->anchorMax = {0.5f, 0.5f};
         rt->sizeDelta = {0, 0};
         t.panel->GetRectTransform()->sizeDelta = {1200, 500};
     }},
    {"parent rotated",
     [](Tree& t) {
         t.panel->GetTransform()->SetLocalEulerAngles({0, 0, 30});
     }},
    {"parent scaled",
     [](Tree& t) {
         t.panel->GetTransform()->SetLocalScale({0.5f, 1.5f, 1});
     }},
    {"colour",
     [](Tree& t) {
         t.plain->color = {0.2f, 0.3f, 0.9f, 1};
     }},
    {"image alpha", [](Tree& t) { t.star->color.a = 0.4f; }},
    {"canvas group alpha", [](Tree& t) { t.group->alpha = 0.35f; }},
    {"text", [](Tree& t) { t.text->text = "Level 22 第二十二关"; }},
    {"font size", [](Tree& t) { t.text->fontSize = 30; }},
    {"sprite swap", [](Tree& t) { t.star->sprite = Assets::LoadSprite("common/circle"); }},
    {"sprite removed", [](Tree& t) { t.star->sprite = nullptr; }},
    {"fill amount", [](Tree& t) { t.fill->fillAmount = 0.3f; }},
    {"fill method", [](Tree& t) { t.fill->fillMethod = FillMethod::Horizontal; }},
    {"image disabled", [](Tree& t) { t.star->SetEnabled(false); }},
    {"object deactivated", [](Tree& t) { t.plain->GetGameObject()->SetActive(false); }},
    {"group disabled", [](Tree& t) { t.group->SetEnabled(false); }},
    {"reparented", [](Tree& t) { t.plain->GetGameObject()->SetParent(t.other, false); }},
    {"sibling order", [](Tree& t) { t.plain->GetGameObject()->SetAsLastSibling(); }},
    {"nested canvas sorting",
     [](Tree& t) {
         // Only the canvas component changes here; the image drawn on it is not touched, so its
         // place in the draw order has to be worked out anew from its canvas.
         auto* c = t.nested->GetComponent<Canvas>();
         c->overrideSorting = true;
         c->sortingOrder = -1;
     }},
    {"canvas scale",
     [](Tree& t) {
         t.root->GetComponent<CanvasScaler>()->referenceResolution = {1280, 720};
     }},
    {"canvas at a constant pixel size",
     [](Tree& t) {
         auto* scaler = t.root->GetComponent<CanvasScaler>();
         scaler->uiScaleMode = ScaleMode::ConstantPixelSize;
         scaler->scaleFactor = 0.25f;
     }},
};

class FrameChangeTest : public ::testing::TestWithParam<Change> {};

// Builds the same tree twice. The first is drawn, changed and drawn again, so anything kept from
// the old state can show; the second is changed before its first frame and has no old state. The
// scopes end the first harness before the second begins, as Renderer::Get() is shared by both.
TEST_P(FrameChangeTest, ShowsInTheNextFrameAsInAFreshOne) {
    const Change& change = GetParam();
    Pixels before, after, fresh;
    {
        Harness h;
        h.AddOffscreenRenderer(kW, kH);
        UiScene ui(h);
        Tree t = Build(ui);
        h.Frames(2);
        before = Frame(*Renderer::Get());
        change.apply(t);
        // Exactly one frame, because a stale value that is put right a frame late would go unseen
        // after two.
        h.Frames(1);
        after = Frame(*Renderer::Get());
    }
    {
        Harness h;
        h.AddOffscreenRenderer(kW, kH);
        UiScene ui(h);
        Tree t = Build(ui);
        change.apply(t);
        h.Frames(2);
        fresh = Frame(*Renderer::Get());
    }
    ASSERT_EQ(after.size(), size_t(kW * kH));
    // Without this check a change with no visible effect would pass, as all three frames would be
    // equal.
    EXPECT_GT(Differing(before, after), 0) << "the change shows nothing";
    EXPECT_EQ(Differing(after, fresh), 0);
}

INSTANTIATE_TEST_SUITE_P(Changes, FrameChangeTest, ::testing::ValuesIn(kChanges),
                         [](const ::testing::TestParamInfo<Change>& info) {
                             // Test names may hold only letters, digits and underscores, so
                             // "anchored position" becomes "anchoredposition". Two descriptions
                             // that differ only in spaces would clash.
                             std::string name;
                             for (const char* c = info.param.what; *c; ++c)
                                 if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
                             return name;
                         });

}  // namespace
