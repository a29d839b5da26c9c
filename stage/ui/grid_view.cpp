/*
 * Shows a long list through a small set of reused cell objects. Scrolling, a new item count, a
 * refresh and each LateUpdate all lead to UpdateCells, which asks WantedRange for the indices in
 * view, moves cells outside it from shown_ to spare_, and places and fills cells for the indices
 * that lack one. The content must be resized before that range or a scroll target is computed,
 * since both are measured against it. ScrollTo either jumps or sets up a glide that LateUpdate
 * advances.
 */
#include "stage/ui/grid_view.h"

#include <algorithm>
#include <cmath>

#include "stage/core/log.h"
#include "stage/core/time.h"
#include "stage/ui/scroll_rect.h"

namespace stage {

STAGE_REGISTER(GridView) {
    t.Field("scrollRect", &GridView::scrollRect);
    t.Field("cellTemplate", &GridView::cellTemplate);
    t.Field("cellSize", &GridView::cellSize);
    t.Field("spacing", &GridView::spacing);
    t.Field("padding", &GridView::padding);
    t.Field("constraintCount", &GridView::constraintCount);
    t.Field("axis", &GridView::axis);
    t.Method("SetItemCount", &GridView::SetItemCount);
    t.Method("Refresh", &GridView::Refresh);
    t.Method("ScrollToImmediate", &GridView::ScrollToImmediate);
}

ScrollRect* GridView::Scroll() const {
    if (ScrollRect* s = scrollRect.Get()) return s;
    return GetComponent<ScrollRect>();
}

RectTransform* GridView::Content() const {
    ScrollRect* s = Scroll();
    return s ? s->content.Get() : nullptr;
}

Vec2 GridView::CellSize() const {
    Vec2 size = cellSize;
    if (GameObject* t = cellTemplate.Get())
        if (RectTransform* r = t->GetRectTransform()) {
            // Each axis falls back to the template on its own, so a fixed width can go with the
            // template's height. The lower bound of 1 keeps a cell from having no size when
            // neither source gives one.
            if (size.x <= 0) size.x = r->Size().x;
            if (size.y <= 0) size.y = r->Size().y;
        }
    return {std::max(size.x, 1.0f), std::max(size.y, 1.0f)};
}

float GridView::Stride() const {
    Vec2 size = CellSize();
    return axis == GridAxis::Vertical ? size.y + spacing.y : size.x + spacing.x;
}

int GridView::LineCount() const {
    // Rounds up: 10 items at 3 per line give (10 + 2) / 3 = 4 lines, and 0 items give 0.
    return (count_ + PerLine() - 1) / PerLine();
}

Vec2 GridView::CellOffset(int index) const {
    Vec2 size = CellSize();
    int line = index / PerLine(), along = index % PerLine();
    if (axis == GridAxis::Vertical)
        return {padding.x + along * (size.x + spacing.x), padding.y + line * (size.y + spacing.y)};
    return {padding.x + line * (size.x + spacing.x), padding.y + along * (size.y + spacing.y)};
}

void GridView::ResizeContent() {
    RectTransform* content = Content();
    if (!content) return;
    int lines = LineCount();
    Vec2 size = CellSize();
    if (axis == GridAxis::Vertical) {
        // Four lines of 50 with spacing 10 and padding 5 need 10 + 200 + 30 = 240. The max keeps
        // an empty grid from subtracting a gap.
        float length = 2 * padding.y + lines * size.y + std::max(0, lines - 1) * spacing.y;
        content->SetSizeWithCurrentAnchors(1, length);
    } else {
        float length = 2 * padding.x + lines * size.x + std::max(0, lines - 1) * spacing.x;
        content->SetSizeWithCurrentAnchors(0, length);
    }
}

bool GridView::WantedRange(int& first, int& last) const {
    ScrollRect* scroll = Scroll();
    RectTransform* content = Content();
    RectTransform* view = scroll ? scroll->ViewRect() : nullptr;
    if (!content || !view || count_ <= 0) return false;
    // The view's corners are brought into the content's space, so scroll position and scale are
    // already accounted for when they are compared with cell offsets.
    Vec3 corners[4];
    view->GetWorldCorners(corners);
    Vec2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
    for (const Vec3& w : corners) {
        Vec2 p = content->InverseTransformPoint(w).xy();
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    Rect r = content->GetRect();
    float from, to, pad;
    if (axis == GridAxis::Vertical) {
        // Local y grows upwards while lines count downwards, so distances are taken from the
        // content's top edge.
        float top = r.y + r.height;
        from = top - hi.y;
        to = top - lo.y;
        pad = padding.y;
    } else {
        from = lo.x - r.x;
        to = hi.x - r.x;
        pad = padding.x;
    }
    float stride = Stride();
    int lines = LineCount();
    // With stride 60, no padding and a view from 130 to 330, the first line is 2 and the last is 5
    // + 1 = 6. At 3 per line that is indices 6 to 20, cut to the item count.
    int firstLine = std::max(0, int(std::floor((from - pad) / stride)));
    // One line beyond the last visible one, so a cell is ready before it scrolls in.
    int lastLine = std::min(lines - 1, int(std::floor((to - pad) / stride)) + 1);
    if (lastLine < firstLine) return false;
    first = firstLine * PerLine();
    last = std::min(count_ - 1, (lastLine + 1) * PerLine() - 1);
    return first <= last;
}

void GridView::Place(GameObject* cell, int index) const {
    RectTransform* r = cell->GetRectTransform();
    if (!r) return;
    Vec2 size = CellSize();
    Vec2 offset = CellOffset(index);
    // The anchored position is that of the pivot, measured from the content's top-left corner with
    // y up. Offset (110, 120), size 100 x 50 and a centred pivot give (160, -145).
    r->anchorMin = r->anchorMax = {0, 1};
    r->sizeDelta = size;
    r->SetAnchoredPosition(
        {offset.x + r->pivot.x * size.x, -(offset.y + (1 - r->pivot.y) * size.y)});
}

void GridView::HideTemplate() {
    if (GameObject* t = cellTemplate.Get(); t && t->ActiveSelf() && t->GetScene())
        t->SetActive(false);
}

GameObject* GridView::TakeCell() {
    HideTemplate();
    // A spare cell may have been destroyed since it was put aside, so dead references are dropped
    // until a live one turns up.
    while (!spare_.empty()) {
        Ref<GameObject> cell = spare_.back();
        spare_.pop_back();
        if (cell) return cell.Get();
    }
    GameObject* proto = cellTemplate.Get();
    RectTransform* content = Content();
    if (!proto || !content) {
        // Logged once per grid, because LateUpdate would otherwise repeat it every frame.
        if (!warned_)
            Log::Error("GridView '" + GetGameObject()->Path() +
                       "': " + (proto ? "its scroll view has no content" : "no cell template"));
        warned_ = true;
        return nullptr;
    }
    return Instantiate(proto, content->GetGameObject(), false);
}

void GridView::Fill(GameObject* cell, int index) {
    if (adapter_) adapter_(cell, index);
}

void GridView::UpdateCells(bool refill) {
    if (updating_) return;  // an adapter that scrolls does not re-enter
    updating_ = true;
    UpdateCellsNow(refill);
    updating_ = false;
}

void GridView::UpdateCellsNow(bool refill) {
    int first = 0, last = -1;
    if (!WantedRange(first, last)) {
        // WantedRange may have written its outputs before returning false. The empty range sends
        // all shown cells to spare_.
        first = 0;
        last = -1;
    }
    // Cells are released before new ones are taken, so one pass can reuse them: going from 0-8 to
    // 3-11, the cells of 0, 1 and 2 serve 11, 10 and 9. A destroyed cell is just erased, and the
    // loop below replaces it.
    for (auto it = shown_.begin(); it != shown_.end();) {
        GameObject* cell = it->second.Get();
        bool keep = cell && it->first >= first && it->first <= last;
        if (!keep && cell) {
            cell->SetActive(false);
            spare_.push_back(it->second);
        }
        it = keep ? std::next(it) : shown_.erase(it);
    }
    for (int i = first; i <= last; ++i) {
        auto found = shown_.find(i);
        if (found != shown_.end()) {
            GameObject* cell = found->second.Get();
            // Placed again even without a refill, so changed sizes, spacing or line counts take
            // effect.
            Place(cell, i);
            if (refill) Fill(cell, i);
            continue;
        }
        GameObject* cell = TakeCell();
        if (!cell) return;
        shown_[i] = cell;
        // Placed before it is activated, so it does not appear at its old position; the adapter
        // then receives an active cell.
        Place(cell, i);
        cell->SetActive(true);
        Fill(cell, i);
    }
}

void GridView::SetItemCount(int count) {
    count_ = std::max(0, count);
    ResizeContent();
    UpdateCells(true);
}

void GridView::Refresh() {
    ResizeContent();
    UpdateCells(true);
}

GameObject* GridView::GetCellAt(int index) const {
    auto it = shown_.find(index);
    return it == shown_.end() ? nullptr : it->second.Get();
}

std::vector<int> GridView::VisibleIndices() const {
    std::vector<int> out;
    for (const auto& [index, cell] : shown_)
        if (cell) out.push_back(index);
    return out;
}

int GridView::CreatedCellCount() const {
    int n = 0;
    for (const auto& [index, cell] : shown_) n += cell ? 1 : 0;
    for (const auto& cell : spare_) n += cell ? 1 : 0;
    return n;
}

float GridView::TargetNormalized(int index) const {
    ScrollRect* scroll = Scroll();
    int a = axis == GridAxis::Vertical ? 1 : 0;
    Rect c = scroll->ContentBounds(), v = scroll->ViewBounds();
    float hidden = a == 0 ? c.width - v.width : c.height - v.height;
    // Content that fits in the view has nowhere to scroll, so the current position is returned.
    if (hidden <= 0) return scroll->NormalizedOn(a);
    int line = index / PerLine();
    // The row's top less the padding: the first row scrolls to the very top.
    float along = line * Stride();
    float t = Mathf::Clamp01(along / hidden);
    return a == 1 ? 1 - t : t;
}

void GridView::ScrollTo(int index, bool smooth, float seconds) {
    ScrollRect* scroll = Scroll();
    if (!scroll || count_ <= 0) return;
    index = std::clamp(index, 0, count_ - 1);
    ResizeContent();
    int a = axis == GridAxis::Vertical ? 1 : 0;
    float target = TargetNormalized(index);
    scroll->StopMovement();
    if (!smooth || seconds <= 0) {
        gliding_ = false;
        scroll->SetNormalizedOn(target, a);
        // Called directly so the cells are in place on return, even while the grid is disabled and
        // not listening.
        UpdateCells(false);
        return;
    }
    gliding_ = true;
    // Starts from the present position, so a new call during a glide continues from there. The
    // duration is above 0 here, which the division in LateUpdate relies on.
    glideFrom_ = scroll->NormalizedOn(a);
    glideTo_ = target;
    glideTime_ = 0;
    glideSeconds_ = seconds;
}

void GridView::Awake() {
    HideTemplate();
}

void GridView::OnEnable() {
    // Remembered so that OnDisable unsubscribes from this same scroll view, even if scrollRect is
    // changed in between.
    listened_ = Scroll();
    if (ScrollRect* s = listened_.Get()) {
        listener_ = s->onValueChanged.AddListener([this](Vec2) { UpdateCells(false); }, this);
    }
}

void GridView::OnDisable() {
    if (ScrollRect* s = listened_.Get()) s->onValueChanged.RemoveListener(listener_);
    listened_ = nullptr;
    gliding_ = false;
}

void GridView::LateUpdate() {
    ScrollRect* scroll = Scroll();
    if (gliding_ && scroll) {
        if (scroll->IsDragging()) {
            gliding_ = false;  // the player took over
        } else {
            glideTime_ += Time::UnscaledDeltaTime();
            float k = Mathf::Clamp01(glideTime_ / glideSeconds_);
            // Cubic ease-out: halfway through the time, 1 - 0.125 = 0.875 of the way is covered.
            float eased = 1 - (1 - k) * (1 - k) * (1 - k);
            scroll->StopMovement();
            scroll->SetNormalizedOn(Mathf::Lerp(glideFrom_, glideTo_, eased),
                                    axis == GridAxis::Vertical ? 1 : 0);
            if (k >= 1) gliding_ = false;
        }
    }
    // Also catches changes that raise no scroll event, such as a resized view.
    UpdateCells(false);
}

}  // namespace stage
