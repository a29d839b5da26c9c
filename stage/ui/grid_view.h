#pragma once
// GridView: a recycling grid (or list) of cells in a scroll view's content. Only the cells
// of the visible rows (plus one row beyond) exist; a cell that scrolls out is hidden and
// reused for the next index that scrolls in, and the adapter fills it for that index.
//
// Vertical grids lay rows of `constraintCount` cells from the top down; horizontal grids lay
// columns of `constraintCount` cells from the left. The content is sized to hold every
// item, so anchor it (and put its pivot) at the top for a vertical grid and at the left for
// a horizontal one. Cells are anchored at the content's top-left corner and sized to
// `cellSize`.
#include <functional>
#include <map>
#include <vector>

#include "stage/core/transform.h"
#include "stage/core/type_registry.h"

namespace stage {

class ScrollRect;

enum class GridAxis { Vertical, Horizontal };

class GridView : public Component {
    STAGE_COMPONENT(GridView, Component)
public:
    using Adapter = std::function<void(GameObject* cell, int index)>;

    // The scroll view whose content holds the cells; this object's when empty.
    Ref<ScrollRect> scrollRect;
    // Copied for each cell; hidden when it lies in a scene.
    Ref<GameObject> cellTemplate;
    // A size of 0 takes the template's.
    Vec2 cellSize{0, 0};
    Vec2 spacing{0, 0};
    // Around the cells: x on the left and right, y on the top and bottom.
    Vec2 padding{0, 0};
    // Cells per row (vertical) or per column (horizontal).
    int constraintCount = 1;
    GridAxis axis = GridAxis::Vertical;

    void SetAdapter(Adapter adapter) { adapter_ = std::move(adapter); }
    // Sets how many items there are and fills the visible cells anew.
    void SetItemCount(int count);
    void SetItems(int count) { SetItemCount(count); }
    int ItemCount() const { return count_; }
    // Fills every existing cell again (the data changed).
    void Refresh();
    // Brings the item's row (column) to the top (left) of the view, with the spacing of one
    // padding above it, as far as the content allows; `smooth` glides there over `seconds`
    // (unscaled time).
    void ScrollTo(int index, bool smooth = false, float seconds = 0.3f);
    void ScrollToImmediate(int index) { ScrollTo(index, false); }
    bool IsScrolling() const { return gliding_; }
    // The cell showing `index`; null when it is not among the visible cells.
    GameObject* GetCellAt(int index) const;
    // Indices of the cells that exist now, in order.
    std::vector<int> VisibleIndices() const;
    // Every cell object made so far (shown and hidden).
    int CreatedCellCount() const;
    // The cell's size used for layout.
    Vec2 CellSize() const;
    // Where the cell of `index` has its top-left corner, relative to the content's top-left.
    Vec2 CellOffset(int index) const;
    // Rows of a vertical grid, columns of a horizontal one.
    int LineCount() const;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    ScrollRect* Scroll() const;
    RectTransform* Content() const;
    int PerLine() const { return constraintCount < 1 ? 1 : constraintCount; }
    float Stride() const;
    void ResizeContent();
    // First and last index that should have a cell; false when none.
    bool WantedRange(int& first, int& last) const;
    void UpdateCells(bool refill);
    void UpdateCellsNow(bool refill);
    void Place(GameObject* cell, int index) const;
    // A template that lies in a scene is hidden; only its copies show.
    void HideTemplate();
    GameObject* TakeCell();
    void Fill(GameObject* cell, int index);
    float TargetNormalized(int index) const;

    Adapter adapter_;
    int count_ = 0;
    std::map<int, Ref<GameObject>> shown_;
    std::vector<Ref<GameObject>> spare_;
    bool gliding_ = false;
    float glideFrom_ = 0, glideTo_ = 0, glideTime_ = 0, glideSeconds_ = 0;
    bool warned_ = false;
    bool updating_ = false;
    Ref<ScrollRect> listened_;
    unsigned long long listener_ = 0;
};

}  // namespace stage

STAGE_ENUM(stage::GridAxis, {"Vertical", 0}, {"Horizontal", 1})
