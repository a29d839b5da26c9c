/*
 * Runs the scroll behaviour of two item lists and a paged panel. For the lists, ToTop puts the
 * view at the bottom and notes the time, and Update then carries it upward through Glide; content
 * is looked up once and kept. The older list also wraps its buttons in packs and stays transparent
 * until ToBottom. In the panel, a page's drag reaches the table through OnScroll, which changes
 * currentIndex by one and lets MoveTo slide the content and redraw the dots. Init has to fill the
 * page list before MoveTo can find a page.
 */
#include "game/dress_up/item_scroll_lists.h"

#include <algorithm>

#include "game/presentation/view_item_display.h"
#include "stage/core/engine.h"
#include "stage/core/log.h"
#include "stage/core/time.h"
#include "stage/input/event_system.h"
#include "stage/platform/screen.h"
#include "stage/tween/shortcuts.h"
#include "stage/ui/canvas.h"
#include "stage/ui/canvas_group.h"
#include "stage/ui/image.h"
#include "stage/ui/scroll_rect.h"

namespace wl {

namespace {
// The content of a scroll view: its content field, else the viewport's first child.
stage::RectTransform* FindContent(stage::ScrollRect* scroll) {
    // Each missing link gives null, so callers test the result instead of checking the scroll
    // view, viewport and children themselves.
    if (!scroll) return nullptr;
    if (scroll->content) return scroll->content.Get();
    stage::RectTransform* view = scroll->ViewRect();
    if (!view || view->GetGameObject()->ChildCount() == 0) return nullptr;
    return view->GetGameObject()->Child(0)->GetRectTransform();
}

// The glide from the bottom to the top that ToTop starts.
void Glide(stage::ScrollRect* scroll, float startTime, float duration) {
    if (!scroll) return;
    // startTime begins at the lowest float, so elapsed is huge and nothing moves until ToTop sets
    // it. With a duration of 0.5, a frame 0.2 s after ToTop puts the position at 0.4, where 0 is
    // the bottom and 1 the top. Outside that window the position is not written, which leaves the
    // player free to scroll. A duration of zero is refused before the division.
    const float elapsed = stage::Time::Now() - startTime;
    if (elapsed >= 0 && elapsed <= duration && duration > 0)
        scroll->SetVerticalNormalizedPosition(std::clamp(elapsed / duration, 0.0f, 1.0f));
}

// The scroll view on `owner`'s object switched back on when the last pointer down is
// released while `owner` is enabled (drag buttons switch it off while they drag).
void SwitchOnAtRelease(stage::Component* owner) {
    stage::Engine::Current().Bus().Subscribe<stage::PointerReleased>(
        [owner](stage::PointerReleased&) {
            // A disabled list is left as it is, so a release elsewhere does not switch its scroll
            // view back on.
            if (!owner->IsActiveAndEnabled()) return;
            stage::EventSystem* events = stage::EventSystem::TryGet();
            // Another pointer is still down and may still be dragging a button; the scroll view
            // waits for the release that leaves none pressed.
            if (events && events->NewestPress()) return;
            if (auto* scroll = owner->GetGameObject()->GetComponent<stage::ScrollRect>())
                scroll->SetEnabled(true);
        },
        owner);
}
}  // namespace

STAGE_REGISTER(SampleScrollView2) {
    using S = SampleScrollView2;
    t.Field("m_content", &S::m_content)
        .Field("btnHeightMin", &S::btnHeightMin)
        .Field("padding", &S::padding)
        .Field("Down2TopDuration", &S::Down2TopDuration)
        .Field("stackSpacing", &S::stackSpacing);
    t.Method("Show", &S::Show)
        .Method("Hide", &S::Hide)
        .Method("ToTop", &S::ToTop)
        .Method("ToBottom", &S::ToBottom)
        .Method("ToCenter", &S::ToCenter);
}

stage::ScrollRect* SampleScrollView2::Scroll() const {
    return GetGameObject()->GetComponent<stage::ScrollRect>();
}

stage::RectTransform* SampleScrollView2::Content() {
    // The lookup is repeated while it fails, so content that appears after the first call is still
    // found; once found, the reference is reused.
    if (!m_content) m_content = FindContent(Scroll());
    return m_content.Get();
}

void SampleScrollView2::Start() {
    SwitchOnAtRelease(this);
    stage::RectTransform* content = Content();
    if (!content) {
        stage::Log::Warning("SampleScrollView2: no content on " + GetGameObject()->Name());
        return;
    }
    for (auto* child : content->GetGameObject()->Children()) {
        auto* rect = child->GetRectTransform();
        if (!rect) continue;
        const stage::Vec2 size = rect->Size();
        // Padding is added first, then the minimum applies: with 70 and 20, a child 40 high
        // becomes 70 and one 100 high becomes 120. This runs once, in Start, so children added
        // later keep their own height.
        rect->SetSizeWithCurrentAnchors(1, std::max(btnHeightMin, size.y + padding));
    }
}

void SampleScrollView2::Update() {
    Glide(Scroll(), startTime, Down2TopDuration);
}

void SampleScrollView2::LateUpdate() {
    // A negative stackSpacing, the default, leaves the placing of the children alone. Running in
    // LateUpdate lets changes made during Update in the same frame be seen.
    if (stackSpacing >= 0) Stack();
}

// Places the active children under each other from the content's top edge, then sizes the content
// to fit. It runs each frame but works only when the list of active children differs from the last
// one.
void SampleScrollView2::Stack() {
    stage::RectTransform* content = Content();
    if (!content) return;
    std::vector<stage::GameObject*> active;
    for (auto* child : content->GetGameObject()->Children())
        if (child->ActiveSelf() && child->GetRectTransform()) active.push_back(child);
    // The comparison covers which children are active and their order, not their heights, so a
    // child that merely changes size does not cause a new layout. The stored pointers are compared
    // and never followed, so a destroyed child does no harm here.
    if (active == stacked_) return;
    stacked_ = active;
    float y = stackSpacing;
    for (auto* child : active) {
        stage::RectTransform* rect = child->GetRectTransform();
        // Anchoring to the middle of the top edge makes the positions below count downward from
        // the top, whatever the content's height becomes.
        rect->anchorMin = rect->anchorMax = {0.5f, 1};
        const float height = rect->Size().y;
        // The pivot term turns a top edge into a pivot position. With a gap of 10 and two children
        // 70 high with pivot 0.5, the first goes to -45 and the second to -125, and y ends at 170.
        rect->SetAnchoredPosition({0, -(y + height * (1 - rect->pivot.y))});
        y += height + stackSpacing;
    }
    // y already includes the gap after the last child, so the space below the stack equals the
    // space above it.
    content->SetSizeWithCurrentAnchors(1, y);
}

void SampleScrollView2::Show() {
    auto* view = GetGameObject()->GetOrAddComponent<ViewItemDisplay>();
    // Asking isShowing first keeps a repeated call from starting the show again; Hide does the
    // same the other way round.
    if (!view->isShowing()) view->Show();
}

void SampleScrollView2::Hide() {
    auto* view = GetGameObject()->GetOrAddComponent<ViewItemDisplay>();
    if (view->isShowing()) view->Hide();
}

void SampleScrollView2::ToTop() {
    if (stage::ScrollRect* scroll = Scroll()) scroll->SetVerticalNormalizedPosition(0);
    // This starts the glide: from here Update sees an elapsed time within Down2TopDuration and
    // moves the view up from the bottom set above.
    startTime = stage::Time::Now();
}

void SampleScrollView2::ToBottom() {
    if (stage::ScrollRect* scroll = Scroll()) scroll->SetVerticalNormalizedPosition(0);
    GetGameObject()->GetOrAddComponent<stage::CanvasGroup>()->alpha = 1;
}

// The value is a normalized position, 0 for the bottom and 1 for the top, and it is passed on
// without a clamp.
void SampleScrollView2::ToCenter(float value) {
    if (stage::ScrollRect* scroll = Scroll()) scroll->SetVerticalNormalizedPosition(value);
}

// ---- The older list ------------------------------------------------------------------

STAGE_REGISTER(SampleScrollView) {
    using S = SampleScrollView;
    t.Field("m_content", &S::m_content)
        .Field("dataParent", &S::dataParent)
        .Field("btnWidth", &S::btnWidth)
        .Field("btnHeight", &S::btnHeight)
        .Field("duration", &S::duration);
    t.Method("Init", &S::Init).Method("ToTop", &S::ToTop).Method("ToBottom", &S::ToBottom);
}

void SampleScrollView::Awake() {
    SwitchOnAtRelease(this);
    // Hidden through alpha, the object stays active, so Start and the delayed ToBottom still run
    // and can reveal it.
    GetGameObject()->GetOrAddComponent<stage::CanvasGroup>()->alpha = 0;
}

stage::RectTransform* SampleScrollView::Content() {
    if (!m_content) m_content = FindContent(GetGameObject()->GetComponent<stage::ScrollRect>());
    return m_content.Get();
}

// Makes the holder that gives a button its fixed cell of btnWidth by btnHeight. Content() is used
// without a test, so callers must have checked it first, as Init and InitWithData do.
stage::GameObject* SampleScrollView::NewPack() {
    stage::GameObject* pack = stage::GameObject::Create("ButtonPack", Content()->GetGameObject(),
                                                        stage::ObjectKind::Rect);
    stage::RectTransform* rect = pack->GetRectTransform();
    rect->SetLocalScale({1, 1, 1});
    rect->SetLocalPosition({0, 0, 0});
    rect->SetSizeWithCurrentAnchors(0, btnWidth);
    rect->SetSizeWithCurrentAnchors(1, btnHeight);
    return pack;
}

void SampleScrollView::Init() {
    if (!Content()) {
        stage::Log::Warning("SampleScrollView: no content on " + GetGameObject()->Name());
        return;
    }
    if (dataParent) {
        // The old children are removed at once, not at the end of the frame, so they do not share
        // the content with the new packs. Without a dataParent the content is kept as it stands.
        for (auto* child : Content()->GetGameObject()->Children()) stage::DestroyImmediate(child);
        for (auto* source : dataParent->Children()) {
            stage::GameObject* copy = stage::Instantiate(source, NewPack());
            copy->GetTransform()->SetLocalPosition({0, 0, 0});
        }
    }
    // The list becomes visible here, a moment after the packs are made. The method is given by
    // name, so renaming ToBottom means changing this text and the registration too.
    Invoke("ToBottom", 0.01f);
}

void SampleScrollView::InitWithData(const std::vector<stage::GameObject*>& items) {
    if (!Content()) return;
    for (auto* item : items) {
        // An item whose parent is already a pack is skipped, so passing the same items twice does
        // not wrap them again. Packs from earlier calls stay, and new ones are added to them.
        if (!item || (item->Parent() && item->Parent()->Name() == "ButtonPack")) continue;
        item->SetParent(NewPack(), false);
        item->GetTransform()->SetLocalPosition({0, 0, 0});
    }
    ToBottom();
}

void SampleScrollView::Update() {
    Glide(GetGameObject()->GetComponent<stage::ScrollRect>(), startTime, duration);
}

void SampleScrollView::ToTop() {
    if (auto* scroll = GetGameObject()->GetComponent<stage::ScrollRect>())
        scroll->SetVerticalNormalizedPosition(0);
    startTime = stage::Time::Now();
}

void SampleScrollView::ToBottom() {
    if (auto* scroll = GetGameObject()->GetComponent<stage::ScrollRect>())
        scroll->SetVerticalNormalizedPosition(0);
    GetGameObject()->GetOrAddComponent<stage::CanvasGroup>()->alpha = 1;
}

// ---- Paged panel ------------------------------------------------------------------------

STAGE_REGISTER(ScrollRectTable) {
    using S = ScrollRectTable;
    t.Field("content", &S::content)
        .Field("items", &S::items)
        .Field("currentIndex", &S::currentIndex)
        .Field("indexMarkParent", &S::indexMarkParent)
        .Field("indexImgs", &S::indexImgs)
        .Field("indexTemplate", &S::indexTemplate)
        .Field("lightImg", &S::lightImg)
        .Field("darkImg", &S::darkImg)
        .Field("canDragMove", &S::canDragMove)
        .Field("lockFirstPage", &S::lockFirstPage)
        .Field("zhuoZiView", &S::zhuoZiView)
        .Field("showZhuoZiIndexs", &S::showZhuoZiIndexs)
        .Field("changeIndexMsg", &S::changeIndexMsg);
    t.Method("Init", &S::Init)
        .Method("MoveTo", &S::MoveTo)
        .Method("MoveRight", &S::MoveRight)
        .Method("MoveLeft", &S::MoveLeft)
        .Method("IndexUpdate", &S::IndexUpdate);
}

void ScrollRectTable::Start() {
    Init();
    // Whatever index was set beforehand, the panel opens on the first page; MoveTo then redraws
    // the dots that Init drew for the old index.
    currentIndex = 0;
    MoveTo();
}

void ScrollRectTable::Init() {
    if (!content) return;
    items.clear();
    float pageWidth = 1920;
    // Pages are spaced by the canvas's reference width, or by 1920 when no scaler is found above
    // the panel.
    if (auto* scaler = GetGameObject()->GetComponentInParent<stage::CanvasScaler>(true))
        pageWidth = scaler->referenceResolution.x;
    for (auto* page : content->GetGameObject()->Children()) {
        auto* item = page->GetComponent<ScrollRectTableItem>();
        if (!item) continue;
        // The slot is the number of pages collected so far, so children without a
        // ScrollRectTableItem leave no gap. At a width of 1920 the third page gets x = 3840; its y
        // is kept.
        if (auto* rect = page->GetRectTransform())
            rect->SetAnchoredPosition(
                {float(items.size()) * pageWidth, rect->AnchoredPosition().y});
        items.emplace_back(item);
    }
    // Dots are rebuilt only when their number differs from the pages, so a set that already
    // matches survives repeated calls.
    if (!items.empty() && indexMarkParent && indexTemplate && indexImgs.size() != items.size()) {
        for (auto* dot : indexMarkParent->GetGameObject()->Children()) stage::Destroy(dot);
        indexImgs.clear();
        const stage::Vec2 size = indexMarkParent->Size();
        for (size_t i = 0; i < items.size(); ++i) {
            stage::GameObject* dot =
                stage::Instantiate(indexTemplate.Get(), indexMarkParent->GetGameObject());
            if (auto* rect = dot->GetRectTransform()) {
                // The dots share the parent's width equally: 300 wide with four pages gives 75
                // each.
                rect->SetSizeWithCurrentAnchors(0, size.x / float(items.size()));
                rect->SetSizeWithCurrentAnchors(1, size.y);
            }
            // A dot without an Image still takes an entry, which keeps dot i matched to page i;
            // IndexUpdate skips the empty one.
            indexImgs.emplace_back(dot->GetComponent<stage::Image>());
        }
    }
    IndexUpdate();
}

void ScrollRectTable::MoveTo() {
    // With an empty list of page numbers the extra view is left as it is. Otherwise it is shown on
    // listed pages and hidden on the rest, and called only when its state has to change.
    if (zhuoZiView && !showZhuoZiIndexs.empty()) {
        const bool listed = std::find(showZhuoZiIndexs.begin(), showZhuoZiIndexs.end(),
                                      currentIndex) != showZhuoZiIndexs.end();
        if (listed && !zhuoZiView->isShowing()) zhuoZiView->Show();
        if (!listed && zhuoZiView->isShowing()) zhuoZiView->Hide();
    }
    if (content && currentIndex >= 0 && size_t(currentIndex) < items.size() &&
        items[size_t(currentIndex)]) {
        // The content moves opposite to the page: a page at local x 3840 is brought into view by
        // sliding the content to -3840.
        const float x = items[size_t(currentIndex)]->GetTransform()->LocalPosition().x;
        stage::Tweens::LocalMoveX(content.Get(), -x, kMoveSeconds);
    }
    IndexUpdate();
}

void ScrollRectTable::MoveRight() {
    // With lockFirstPage set, page 0 cannot be reached again by going back: from page 2 the move
    // to 1 works, and from 1 it stops.
    if (currentIndex <= (lockFirstPage ? 1 : 0)) return;
    --currentIndex;
    MoveTo();
    changeIndexMsg.SendMessage();
}

void ScrollRectTable::MoveLeft() {
    // The size is made an int before the subtraction, so an empty list gives -1 and returns here,
    // where an unsigned value would wrap to a huge number.
    if (currentIndex >= int(items.size()) - 1) return;
    ++currentIndex;
    MoveTo();
    // The message goes out after a real page change; a call stopped at either end sends none, nor
    // does calling MoveTo directly.
    changeIndexMsg.SendMessage();
}

void ScrollRectTable::IndexUpdate() {
    for (size_t i = 0; i < indexImgs.size(); ++i)
        if (indexImgs[i]) indexImgs[i]->sprite = int(i) == currentIndex ? lightImg : darkImg;
}

STAGE_REGISTER(ScrollRectTableItem) {
    t.Field("scrollRectTable", &ScrollRectTableItem::scrollRectTable)
        .Field("isMoving", &ScrollRectTableItem::isMoving);
    t.Method("MoveEnd", &ScrollRectTableItem::MoveEnd);
}

void ScrollRectTableItem::Start() {
    // A table set beforehand is kept; otherwise the nearest one above the page is used, inactive
    // parents included.
    if (!scrollRectTable)
        scrollRectTable = GetGameObject()->GetComponentInParent<ScrollRectTable>(true);
    auto* scroll = GetGameObject()->GetComponent<stage::ScrollRect>();
    if (!scroll) return;
    scroll->onValueChanged.AddListener([this](stage::Vec2 v) { OnScroll(v); }, this);
}

void ScrollRectTableItem::OnScroll(stage::Vec2) {
    // Scroll events keep arriving during a drag, so isMoving stops one swipe from turning several
    // pages.
    if (!scrollRectTable || !scrollRectTable->canDragMove || isMoving) return;
    auto* scroll = GetGameObject()->GetComponent<stage::ScrollRect>();
    if (!scroll || !scroll->content) return;
    const float t = float(stage::Screen::Width() / 25);
    const stage::Rect bounds = scroll->ContentBounds();
    const stage::Rect view = scroll->ViewBounds();
    // How far the content has been pulled away from the view. On a screen 2000 wide the threshold
    // is 80, so an x offset of 100 goes to the previous page and -100 to the next; vertical
    // offsets are only logged.
    const stage::Vec2 offset{bounds.x - view.x, bounds.y - view.y};
    if (offset.y > t) stage::Log::Debug("Up");
    if (offset.y < -t) stage::Log::Debug("Down");
    if (offset.x > t) {
        stage::Log::Debug("Right");
        scrollRectTable->MoveRight();
    } else if (offset.x < -t) {
        stage::Log::Debug("Left");
        scrollRectTable->MoveLeft();
    } else {
        // Without a sideways pull no lock is taken, so the next scroll event is examined afresh.
        return;
    }
    // The lock is taken even when the table is at its end and did not move. At one second it
    // outlasts the half-second slide.
    isMoving = true;
    Invoke("MoveEnd", kMoveLock);
}

void ScrollRectTableItem::MoveEnd() {
    isMoving = false;
}

}  // namespace wl
