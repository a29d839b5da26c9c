#pragma once
// The catalogue-driven dress-up screen: a grid of categories (DressClass1Manager with
// List1GridAdapter and Class1GridAdapterItem cells) and a recycling grid of the chosen
// category's items (DressClass2Manager with BasicGridAdapter and Class2GridAdapterItem
// cells), both on stage's GridView, plus plain buttons (Class1Btn, Class2Btn) and the
// screen's flow (DressUpGameController). Choices go out on the dress-up event bus.
#include <functional>
#include <memory>
#include <vector>

#include "game/dress_up/dress_up_event.h"
#include "stage/core/resources.h"

namespace stage {
class GridView;
class Image;
class Sprite;
}  // namespace stage

namespace wl {

class ViewItemDisplay;

class Class1Btn : public stage::Component {
    STAGE_COMPONENT(Class1Btn, stage::Component)
public:
    stage::Ref<stage::Image> iconImg;
    DressClass1 data;

    void BtnClick();
    void SetIcon(std::shared_ptr<stage::Sprite> sprite);
    void SetData(const DressClass1& d) { data = d; }

protected:
    void Start() override;
};

class Class2Btn : public stage::Component {
    STAGE_COMPONENT(Class2Btn, stage::Component)
public:
    stage::Ref<stage::Image> iconImg;
    int itemId = 0;
    float minHeight = 50;
    float minWidth = 50;

    void SetData(const DressDataItem& item);

protected:
    void Start() override;
};

// The icon holder "slot" of a cell, emptied and given a copy of `icon` (when set).
stage::GameObject* PlaceIcon(stage::GameObject* cell, const stage::TemplateRef& icon);

class Class1GridAdapterItem : public stage::Component {
    STAGE_COMPONENT(Class1GridAdapterItem, stage::Component)
public:
    stage::Ref<stage::Image> iconImg;
    DressClass1 data;
    stage::Ref<stage::GameObject> iconEntity;
    stage::TemplateRef effectTemplate;

    void SetData(const DressClass1& d);
    void BtnClick();
};

class Class2GridAdapterItem : public stage::Component {
    STAGE_COMPONENT(Class2GridAdapterItem, stage::Component)
public:
    int itemId = 0;
    float minHeight = 50;
    float minWidth = 50;
    float marginX = 0;
    float marginY = 0;
    stage::Ref<stage::GameObject> iconEntity;
    stage::Ref<stage::GameObject> selectedLightGO;
    stage::TemplateRef effectTemplate;

    void SetData(const DressDataItem& item);
    // A recycled cell's click calls only the latest callback; other listeners of the
    // button (its click feedback) stay.
    void SetData(const DressDataItem& item, bool isSelected, std::function<void()> callback);
    void BtnClick();

private:
    unsigned long long clickListener_ = 0;
};

// Fills the category cells of the grid view on the same object.
class List1GridAdapter : public stage::Component {
    STAGE_COMPONENT(List1GridAdapter, stage::Component)
public:
    std::vector<DressClass1> data;

    void SetItems(std::vector<DressClass1> list);
    void AddItemsAt(int index, const std::vector<DressClass1>& list);
    void RemoveItemsFrom(int index, int count);
    void ClickDefaultBtn();
    stage::GridView* Grid() const;

protected:
    void Start() override;
};

// Fills the item cells of the grid view on the same object; one cell is selected.
class BasicGridAdapter : public stage::Component {
    STAGE_COMPONENT(BasicGridAdapter, stage::Component)
public:
    std::vector<DressDataItem> data;
    int selectedIndex = -1;

    void SetItems(std::vector<DressDataItem> list);
    stage::GridView* Grid() const;

protected:
    void Start() override;

private:
    void Fill(stage::GameObject* cell, int index);
};

class DressClass1Manager : public stage::Component {
    STAGE_COMPONENT(DressClass1Manager, stage::Component)
public:
    static constexpr float kInitDelay = 0.1f;
    DressAsset<DressClass1Data> dressClass1Data;
    stage::TemplateRef btnTemplate;
    stage::Ref<List1GridAdapter> gridAdapter;

    void DisplayInit();
    void ShowAllItem();
    void ToTopShow();
    void AddBtn(const DressClass1& d);
    void SelectDefaultType();

protected:
    void Start() override;
};

class DressClass2Manager : public DressUpManagerBase {
    STAGE_COMPONENT(DressClass2Manager, DressUpManagerBase)
public:
    static inline stage::Ref<DressClass2Manager> instance;
    DressAsset<DressClass2Data> dressClass2Data;
    DressAsset<DressData> dressData;
    stage::TemplateRef btnTemplate;
    DressType dressType = DressType::Error;
    stage::Ref<BasicGridAdapter> gridAdapter;
    bool isShow = false;

    void OnBusEvent(DressUpEvent& event) override;
    void Display(DressType type);
    void Show();
    void Hide();
    void ToBottom();
    void ShowAllItem();
    void ToTopShow();
    void TestShowAllItem();
    void TestToTopShow();
    void Fun1() { Display(DressType::Other1); }
    void Fun2() { Display(DressType::Other2); }

protected:
    void Awake() override { instance = this; }
};

class DressUpGameController : public stage::Component {
    STAGE_COMPONENT(DressUpGameController, stage::Component)
public:
    stage::Ref<DressClass1Manager> dressClass1Manager;
    stage::Ref<Class1Btn> class1Btn;
    stage::Ref<DressClass2Manager> dressClass2Manager;
    stage::Ref<ModelScaleController> modelScaleController;
    stage::Ref<stage::GameObject> BGSpaceBtn;
    stage::Ref<ViewItemDisplay> nextStepBtn;

    void Play();
    void ShowAllClass1();
    void ShowDefaultClass2();
    void ShowDefaultClass2_2();

protected:
    void Start() override;

private:
    bool CategoryChosen() const;
};

}  // namespace wl
