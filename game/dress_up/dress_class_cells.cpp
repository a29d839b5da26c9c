// Buttons, grid cells and grid adapters of the catalogue-driven dress-up screen.
#include <algorithm>
#include <string>

#include "game/common/my_play_sound.h"
#include "game/dress_up/dress_class_lists.h"
#include "game/presentation/particle_manager.h"
#include "stage/core/dispatch.h"
#include "stage/core/log.h"
#include "stage/ui/button.h"
#include "stage/ui/grid_view.h"
#include "stage/ui/image.h"
#include "stage/ui/layout_element.h"

namespace wl {

namespace {
// Cells are named by the index they show, so scripts and tests can find them.
void NameCell(stage::GameObject* cell, int index) {
    cell->SetName("Cell_" + std::to_string(index));
}

// A missing icon counts as zero size, so the std::max in the caller falls back to the cell's
// minimum height and width.
stage::Vec2 IconSize(stage::GameObject* icon) {
    if (!icon || !icon->GetRectTransform()) return {};
    return icon->GetRectTransform()->Size();
}

// The listener keeps a stage::Ref and tests it at each click, instead of trusting a raw pointer
// that could outlast the component. Every call adds one more listener, so call it once per
// component, as Start does; a second call would run the method twice per click.
template <class T>
void OnOwnClick(T* self, void (T::*method)()) {
    stage::Ref<T> ref(self);
    self->GetGameObject()->template GetOrAddComponent<stage::Button>()->onClick.AddListener(
        [ref, method] {
            if (ref) (ref.Get()->*method)();
        });
}
}  // namespace

// Returns the new copy, not the slot, and null when there is no icon. The slot itself is created
// once and reused, so a recycled cell does not pile up holders.
stage::GameObject* PlaceIcon(stage::GameObject* cell, const stage::TemplateRef& icon) {
    stage::GameObject* slot = cell->FindChild("slot");
    if (!slot) {
        slot = stage::GameObject::Create("slot", cell, stage::ObjectKind::Rect);
    }
    // The old icon goes at once, so it is not there beside the new one when the slot is next drawn
    // or measured.
    for (auto* child : slot->Children()) stage::DestroyImmediate(child);
    // Tested after the emptying on purpose: an item without an icon must leave an empty slot, not
    // the picture of the item the cell showed before.
    if (!icon) return nullptr;
    stage::GameObject* copy = stage::Instantiate(icon.Get(), slot);
    copy->GetTransform()->SetLocalPosition({0, 0, 0});
    copy->GetTransform()->SetLocalScale({1, 1, 1});
    // Makes the copy visible even when the template itself is kept inactive.
    copy->SetActive(true);
    return copy;
}

STAGE_REGISTER(Class1Btn) {
    t.Field("iconImg", &Class1Btn::iconImg).Field("data", &Class1Btn::data);
    t.Method("BtnClick", &Class1Btn::BtnClick);
}

void Class1Btn::Start() {
    OnOwnClick(this, &Class1Btn::BtnClick);
}

// Class1Btn's part in choosing a category: the type goes out on the event bus, and
// DressClass2Manager reacts to ChangeType events by showing that category's items. The button
// needs no pointer to the manager.
void Class1Btn::BtnClick() {
    DressUpEvent::ChangeType(data.type);
    MyPlaySound::Play("click_btn");
    ParticleManager::Show(GetTransform()->Position(), "Star");
}

// The sprite must be set before SetNativeSize, which takes the size from it. Without an image the
// sprite is dropped and not kept for later.
void Class1Btn::SetIcon(std::shared_ptr<stage::Sprite> sprite) {
    if (!iconImg) return;
    iconImg->sprite = std::move(sprite);
    iconImg->SetNativeSize();
}

STAGE_REGISTER(Class2Btn) {
    t.Field("iconImg", &Class2Btn::iconImg)
        .Field("itemId", &Class2Btn::itemId)
        .Field("minHeight", &Class2Btn::minHeight)
        .Field("minWidth", &Class2Btn::minWidth);
}

void Class2Btn::Start() {
    // The lambda reads itemId when clicked, not when registered, so a SetData after Start still
    // changes which item the button picks.
    GetGameObject()->GetOrAddComponent<stage::Button>()->onClick.AddListener(
        [this] { DressUpEvent::ChangeItem(itemId); }, this);
}

// Measures the icon on the template itself, without making a copy. Each axis is raised to its
// minimum separately: an 80 by 30 icon with both minimums at 50 gives a button 80 wide and 50
// high.
void Class2Btn::SetData(const DressDataItem& item) {
    itemId = item.id;
    const stage::Vec2 icon = item.iconTemplate && item.iconTemplate.Get()->GetRectTransform()
                                 ? item.iconTemplate.Get()->GetRectTransform()->Size()
                                 : stage::Vec2{};
    if (auto* rect = GetRectTransform()) {
        rect->SetSizeWithCurrentAnchors(0, std::max(minWidth, icon.x));
        rect->SetSizeWithCurrentAnchors(1, std::max(minHeight, icon.y));
    }
}

STAGE_REGISTER(Class1GridAdapterItem) {
    using S = Class1GridAdapterItem;
    t.Field("iconImg", &S::iconImg)
        .Field("data", &S::data)
        .Field("iconEntity", &S::iconEntity)
        .Field("effectTemplate", &S::effectTemplate);
    t.Method("BtnClick", &S::BtnClick);
}

// PlaceIcon destroys the cell's former icon, so iconEntity is replaced on every call and an icon
// pointer kept from an earlier call is no longer valid.
void Class1GridAdapterItem::SetData(const DressClass1& d) {
    data = d;
    iconEntity = PlaceIcon(GetGameObject(), d.iconTemplate);
}

// Also called by List1GridAdapter::ClickDefaultBtn, so a category chosen by default shows the same
// effect and sends the same event as one chosen by hand.
void Class1GridAdapterItem::BtnClick() {
    if (effectTemplate) stage::Instantiate(effectTemplate.Get(), GetGameObject());
    DressUpEvent::ChangeType(data.type);
}

STAGE_REGISTER(Class2GridAdapterItem) {
    using S = Class2GridAdapterItem;
    t.Field("itemId", &S::itemId)
        .Field("minHeight", &S::minHeight)
        .Field("minWidth", &S::minWidth)
        .Field("marginX", &S::marginX)
        .Field("marginY", &S::marginY)
        .Field("iconEntity", &S::iconEntity)
        .Field("selectedLightGO", &S::selectedLightGO)
        .Field("effectTemplate", &S::effectTemplate);
    t.Method("BtnClick", &S::BtnClick);
}

// The icon is placed first because its size is read from the copy. With minimums of 50, marginX 10
// and marginY 5, an icon 30 wide and 80 high gives a preferred height of 80 + 10 = 90 and width of
// 50 + 5 = 55.
void Class2GridAdapterItem::SetData(const DressDataItem& item) {
    itemId = item.id;
    iconEntity = PlaceIcon(GetGameObject(), item.iconTemplate);
    const stage::Vec2 icon = IconSize(iconEntity.Get());
    auto* layout = GetGameObject()->GetOrAddComponent<stage::LayoutElement>();
    // The margin named x goes to the height and the one named y to the width.
    layout->SetPreferredHeight(std::max(minHeight, icon.y) + marginX);
    layout->SetPreferredWidth(std::max(minWidth, icon.x) + marginY);
}

void Class2GridAdapterItem::SetData(const DressDataItem& item, bool isSelected,
                                    std::function<void()> callback) {
    SetData(item);
    if (selectedLightGO) selectedLightGO->SetActive(isSelected);
    auto* button = GetGameObject()->GetOrAddComponent<stage::Button>();
    // Zero means no callback has been added yet. Without the removal, a cell reused for several
    // items would run the callback of each of them on one click.
    if (clickListener_) button->onClick.RemoveListener(clickListener_);
    clickListener_ = button->onClick.AddListener(std::move(callback), this);
}

// Sends the choice, then plays the effect and sound. It does not touch the selection light; the
// callback built in BasicGridAdapter::Fill does that through selectedIndex and a refresh.
void Class2GridAdapterItem::BtnClick() {
    DressUpEvent::ChangeItem(itemId);
    if (effectTemplate) {
        stage::GameObject* holder = GetGameObject();
        // Climbs up to four parents and stops early at the top of the hierarchy, so the effect
        // hangs on an ancestor and is not a child of the cell. With just two ancestors it ends at
        // the second.
        for (int i = 0; i < 4 && holder->Parent(); ++i) holder = holder->Parent();
        stage::GameObject* effect = stage::Instantiate(effectTemplate.Get(), holder);
        // Kept inactive while it is moved, so the effect becomes active when it is already at the
        // cell's position.
        effect->SetActive(false);
        effect->GetTransform()->SetPosition(GetTransform()->Position());
        effect->SetActive(true);
    }
    MyPlaySound::Play("click_btn");
}

STAGE_REGISTER(List1GridAdapter) {
    t.Field("data", &List1GridAdapter::data);
    t.Method("ClickDefaultBtn", &List1GridAdapter::ClickDefaultBtn);
}

stage::GridView* List1GridAdapter::Grid() const {
    return GetGameObject()->GetComponent<stage::GridView>();
}

void List1GridAdapter::Start() {
    stage::GridView* grid = Grid();
    if (!grid) {
        // The component stays usable without a grid: the list methods still change data and skip
        // the grid call.
        stage::Log::Warning("List1GridAdapter: no GridView on " + GetGameObject()->Name());
        return;
    }
    // The grid keeps the adapter and may outlive this component.
    grid->SetAdapter(stage::BindToOwner(
        [this](stage::GameObject* cell, int index) {
            // Checks for a negative index before the cast, which would turn it into a huge number.
            // A cell with an index outside data is left as it was, name included.
            if (index < 0 || size_t(index) >= data.size()) return;
            NameCell(cell, index);
            if (auto* item = cell->GetComponent<Class1GridAdapterItem>())
                item->SetData(data[size_t(index)]);
        },
        this));
    // Set after the adapter, so cells can be filled as soon as the grid asks for them. It also
    // covers a SetItems that ran before Start, since the count comes from data.
    grid->SetItemCount(int(data.size()));
}

// The data is replaced before the count is set, because the grid's fill callback reads data.
void List1GridAdapter::SetItems(std::vector<DressClass1> list) {
    data = std::move(list);
    if (stage::GridView* grid = Grid()) grid->SetItemCount(int(data.size()));
}

// The index is clamped, so with 4 items -3 inserts at the front and 10 appends at 4. The list must
// not be this adapter's own data, as a vector cannot insert a range of itself.
void List1GridAdapter::AddItemsAt(int index, const std::vector<DressClass1>& list) {
    index = std::clamp(index, 0, int(data.size()));
    data.insert(data.begin() + index, list.begin(), list.end());
    if (stage::GridView* grid = Grid()) grid->SetItemCount(int(data.size()));
}

// Unlike AddItemsAt, an index out of range is ignored, not clamped; just the count is cut to fit.
// With 5 items, index 3 and count 10 remove the last 2.
void List1GridAdapter::RemoveItemsFrom(int index, int count) {
    if (index < 0 || index >= int(data.size()) || count <= 0) return;
    count = std::min(count, int(data.size()) - index);
    data.erase(data.begin() + index, data.begin() + index + count);
    if (stage::GridView* grid = Grid()) grid->SetItemCount(int(data.size()));
}

// Needs the grid to have a cell for index 0 at hand; otherwise nothing is chosen and nothing is
// reported.
void List1GridAdapter::ClickDefaultBtn() {
    stage::GridView* grid = Grid();
    stage::GameObject* cell = grid ? grid->GetCellAt(0) : nullptr;
    if (auto* item = cell ? cell->GetComponent<Class1GridAdapterItem>() : nullptr) item->BtnClick();
}

STAGE_REGISTER(BasicGridAdapter) {
    t.Field("data", &BasicGridAdapter::data)
        .Field("selectedIndex", &BasicGridAdapter::selectedIndex);
}

stage::GridView* BasicGridAdapter::Grid() const {
    return GetGameObject()->GetComponent<stage::GridView>();
}

void BasicGridAdapter::Start() {
    stage::GridView* grid = Grid();
    if (!grid) {
        stage::Log::Warning("BasicGridAdapter: no GridView on " + GetGameObject()->Name());
        return;
    }
    // The grid keeps the adapter and may outlive this component.
    grid->SetAdapter(stage::BindToOwner(
        [this](stage::GameObject* cell, int index) { Fill(cell, index); }, this));
    grid->SetItemCount(int(data.size()));
}

void BasicGridAdapter::Fill(stage::GameObject* cell, int index) {
    if (index < 0 || size_t(index) >= data.size()) return;
    auto* item = cell->GetComponent<Class2GridAdapterItem>();
    if (!item) return;
    NameCell(cell, index);
    // The callback tests this reference on click, as the cell's item component may be gone by
    // then.
    stage::Ref<Class2GridAdapterItem> clicked(item);
    // The cell keeps the callback and may outlive this component.
    item->SetData(data[size_t(index)], index == selectedIndex,
                  stage::BindToOwner(
                      [this, clicked, index] {
                          // The order matters: the index is stored first, the click is handled
                          // while the cell still holds this item, and the refresh comes last so
                          // that cells filled again compare against the new selectedIndex and the
                          // light moves.
                          selectedIndex = index;
                          if (clicked) clicked->BtnClick();
                          if (stage::GridView* grid = Grid()) grid->Refresh();
                      },
                      this));
}

// Leaves selectedIndex alone. A caller that switches to another list must reset it first, or the
// cell at the old position lights up in the new list.
void BasicGridAdapter::SetItems(std::vector<DressDataItem> list) {
    data = std::move(list);
    if (stage::GridView* grid = Grid()) grid->SetItemCount(int(data.size()));
}

}  // namespace wl
