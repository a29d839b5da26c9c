// The two catalogue grids and the flow of the catalogue-driven dress-up screen.
#include "game/dress_up/dress_class_lists.h"
#include "game/presentation/view_item_display.h"
#include "stage/core/log.h"
#include "stage/ui/button.h"
#include "stage/ui/grid_view.h"

namespace wl {

// Invoke names DisplayInit and ToTopShow as strings, so a renamed method must be changed here and
// at those calls together.
STAGE_REGISTER(DressClass1Manager) {
    using S = DressClass1Manager;
    t.Field("dressClass1Data", &S::dressClass1Data)
        .Field("btnTemplate", &S::btnTemplate)
        .Field("gridAdapter", &S::gridAdapter);
    t.Method("DisplayInit", &S::DisplayInit)
        .Method("ShowAllItem", &S::ShowAllItem)
        .Method("ToTopShow", &S::ToTopShow)
        .Method("SelectDefaultType", &S::SelectDefaultType);
}

namespace {
void ScrollToLast(stage::GridView* grid) {
    // An empty grid is skipped, since its last index would be -1.
    if (grid && grid->ItemCount() > 0) grid->ScrollToImmediate(grid->ItemCount() - 1);
}
}  // namespace

// A grid adapter assigned beforehand is kept. DisplayInit and the adapter's own Start may run in
// either order, because both set the grid's count from the adapter's data.
void DressClass1Manager::Start() {
    if (!gridAdapter) gridAdapter = GetGameObject()->GetComponentInChildren<List1GridAdapter>(true);
    Invoke("DisplayInit", kInitDelay);
}

void DressClass1Manager::DisplayInit() {
    if (!dressClass1Data || !gridAdapter) {
        stage::Log::Error("data is null!");
        return;
    }
    // SetItems takes the list by value, so later additions or removals in the adapter do not alter
    // the catalogue.
    gridAdapter->SetItems(dressClass1Data->dataList);
    ScrollToLast(gridAdapter->Grid());
}

// Jumps to the last category, then scrolls back to the first a moment later, so the whole list
// passes by. The delayed call goes by name to ToTopShow.
void DressClass1Manager::ShowAllItem() {
    if (gridAdapter) ScrollToLast(gridAdapter->Grid());
    Invoke("ToTopShow", 0.1f);
}

void DressClass1Manager::ToTopShow() {
    if (stage::GridView* grid = gridAdapter ? gridAdapter->Grid() : nullptr)
        grid->ScrollTo(0, true, 1);
}

// Makes a stand-alone button outside the grid; it is not added to the adapter's data, so
// ClickDefaultBtn cannot reach it.
void DressClass1Manager::AddBtn(const DressClass1& d) {
    if (!btnTemplate) return;
    stage::GameObject* button = stage::Instantiate(btnTemplate.Get(), GetGameObject());
    if (auto* btn = button->GetComponent<Class1Btn>()) btn->SetData(d);
}

// Goes through the first cell's click, so DressClass2Manager learns of the default category by the
// same event as a player's choice.
void DressClass1Manager::SelectDefaultType() {
    if (gridAdapter && !gridAdapter->data.empty()) gridAdapter->ClickDefaultBtn();
}

STAGE_REGISTER(DressClass2Manager) {
    using S = DressClass2Manager;
    t.Field("dressClass2Data", &S::dressClass2Data)
        .Field("dressData", &S::dressData)
        .Field("btnTemplate", &S::btnTemplate)
        .Field("dressType", &S::dressType)
        .Field("gridAdapter", &S::gridAdapter)
        .Field("isShow", &S::isShow);
    t.Method("Show", &S::Show)
        .Method("Hide", &S::Hide)
        .Method("ToBottom", &S::ToBottom)
        .Method("ShowAllItem", &S::ShowAllItem)
        .Method("ToTopShow", &S::ToTopShow)
        .Method("TestShowAllItem", &S::TestShowAllItem)
        .Method("TestToTopShow", &S::TestToTopShow)
        .Method("Fun1", &S::Fun1)
        .Method("Fun2", &S::Fun2);
}

void DressClass2Manager::OnBusEvent(DressUpEvent& event) {
    if (event.EventName != "ChangeType") return;
    // Comes before the comparison so that picking the same category after Hide opens the panel
    // again. The list is then not rebuilt, and its selection stays.
    Show();
    if (event.dressType == dressType) return;
    dressType = event.dressType;
    Display(dressType);
}

// Turns the ids of one category into items, in catalogue order, and hands them to the grid. Ids
// that dressData does not know are skipped: for 3, 7 and 9 with 7 unknown, the grid gets two
// cells, index 0 for 3 and index 1 for 9. A category without an entry empties the grid.
void DressClass2Manager::Display(DressType type) {
    if (!dressClass2Data) {
        stage::Log::Error("data is null!");
        return;
    }
    dressType = type;
    std::vector<DressDataItem> items;
    for (const auto& entry : dressClass2Data->dataList) {
        if (entry.type != type) continue;
        for (int id : entry.dressItems) {
            const DressDataItem* item = dressData ? dressData->GetItemWithId(type, id) : nullptr;
            if (item) items.push_back(*item);
        }
        // The first entry of the type is used; a later one with the same type is not merged in.
        break;
    }
    // This class has no Start, so an unassigned adapter is looked up here on first use. Until then
    // ToBottom and ToTopShow do nothing.
    if (!gridAdapter) gridAdapter = GetGameObject()->GetComponentInChildren<BasicGridAdapter>(true);
    if (gridAdapter) {
        // Must precede SetItems, as filling a cell compares its index with this value.
        gridAdapter->selectedIndex = -1;
        gridAdapter->SetItems(std::move(items));
    }
    ShowAllItem();
}

// isShow keeps repeated ChangeType events from starting the display again. Show and hide the panel
// through this pair, since a direct call on ViewItemDisplay would leave the flag stale.
void DressClass2Manager::Show() {
    if (isShow) return;
    isShow = true;
    GetGameObject()->GetOrAddComponent<ViewItemDisplay>()->Show();
}

// dressType is kept, so the category still counts as chosen while the panel is closed.
void DressClass2Manager::Hide() {
    if (!isShow) return;
    isShow = false;
    GetGameObject()->GetOrAddComponent<ViewItemDisplay>()->Hide();
}

void DressClass2Manager::ToBottom() {
    if (gridAdapter) ScrollToLast(gridAdapter->Grid());
}

void DressClass2Manager::ShowAllItem() {
    ToBottom();
    Invoke("ToTopShow", 0.1f);
}

void DressClass2Manager::ToTopShow() {
    if (stage::GridView* grid = gridAdapter ? gridAdapter->Grid() : nullptr)
        grid->ScrollTo(0, true, 0.8f);
}

void DressClass2Manager::TestShowAllItem() {
    ToBottom();
    Invoke("TestToTopShow", 0.1f);
}

// Differs from ToTopShow just in the last argument of ScrollTo, 6 in place of 0.8.
void DressClass2Manager::TestToTopShow() {
    if (stage::GridView* grid = gridAdapter ? gridAdapter->Grid() : nullptr)
        grid->ScrollTo(0, true, 6);
}

STAGE_REGISTER(DressUpGameController) {
    using S = DressUpGameController;
    t.Field("dressClass1Manager", &S::dressClass1Manager)
        .Field("class1Btn", &S::class1Btn)
        .Field("dressClass2Manager", &S::dressClass2Manager)
        .Field("modelScaleController", &S::modelScaleController)
        .Field("BGSpaceBtn", &S::BGSpaceBtn)
        .Field("nextStepBtn", &S::nextStepBtn);
    t.Method("Play", &S::Play)
        .Method("ShowAllClass1", &S::ShowAllClass1)
        .Method("ShowDefaultClass2", &S::ShowDefaultClass2)
        .Method("ShowDefaultClass2_2", &S::ShowDefaultClass2_2);
}

// References assigned beforehand win; the search among the children fills in just the unset ones.
void DressUpGameController::Start() {
    stage::GameObject* go = GetGameObject();
    if (!dressClass1Manager)
        dressClass1Manager = go->GetComponentInChildren<DressClass1Manager>(true);
    if (!dressClass2Manager)
        dressClass2Manager = go->GetComponentInChildren<DressClass2Manager>(true);
    if (!modelScaleController)
        modelScaleController = go->GetComponentInChildren<ModelScaleController>(true);
    // What follows needs the background button, so any new set-up that does not must go above this
    // return.
    if (!BGSpaceBtn) return;
    BGSpaceBtn->GetOrAddComponent<stage::Button>()->onClick.AddListener(
        [this] {
            if (dressClass2Manager) dressClass2Manager->Hide();
        },
        this);
}

// DressType::Error is the value before any choice. The delayed steps ask this so that a default
// does not override what the player has already picked.
bool DressUpGameController::CategoryChosen() const {
    return dressClass2Manager && dressClass2Manager->dressType != DressType::Error;
}

// Starts a chain of delayed calls. With a category grid, ShowAllClass1 runs after 1 and
// ShowDefaultClass2 another 2 later, so the default category comes 3 after Play. Without one, the
// single class1Btn is clicked after 1.
void DressUpGameController::Play() {
    if (dressClass1Manager) {
        dressClass1Manager->GetGameObject()->GetOrAddComponent<ViewItemDisplay>()->Show();
        Invoke("ShowAllClass1", 1);
    } else {
        Invoke("ShowDefaultClass2_2", 1);
    }
}

void DressUpGameController::ShowAllClass1() {
    if (CategoryChosen()) return;
    if (dressClass1Manager) dressClass1Manager->ShowAllItem();
    Invoke("ShowDefaultClass2", 2);
}

// Asks again because the player may choose a category during the delay since ShowAllClass1. The
// next-step button appears in both cases.
void DressUpGameController::ShowDefaultClass2() {
    if (!CategoryChosen() && dressClass1Manager) dressClass1Manager->SelectDefaultType();
    if (nextStepBtn) nextStepBtn->Show();
}

void DressUpGameController::ShowDefaultClass2_2() {
    if (!CategoryChosen() && class1Btn) class1Btn->BtnClick();
    if (nextStepBtn) nextStepBtn->Show();
}

}  // namespace wl
