#pragma once
// The dress-up screen: a model made of worn pictures (entities), a panel of category
// buttons, a scrolling list of item buttons, optional drag tools that paint an item onto
// the model, and a finish button. At most one item of each kind shows; exclusion rules fade
// whole entity groups in and out; the outfit is stored under DataKey on Finish.
//
// Every button and entity carries a DressUpDataItem; items are compared by their names
// only. Entity groups are named prefix + "_" + kind; drag-kind markers prefix + "_" + kind.
// With isDisplayModel the screen only shows a stored outfit and ignores the pointer.
//
// A chapter sends "Play" (the panels open); the finish button appears when a finish rule
// (dress_up_finish.h) calls ShowFinishBtn; its click runs Finish: panels hidden, the outfit
// written under DataKey, finMsg sent and finEvent invoked. content/scenes/DressUp.scene.json
// (written by tools/content/make_dressup_scene.py) wires every field.
//
// What is stored is what is on screen: a picture hidden by an exclusion rule is not worn. A
// stored outfit that wears both sides of a rule (older saves) loads as the side worn last
// when the record tells (a side of default items only was there first), else as the side
// the default outfit shows. Clearing a kind that hid others brings back what it hid (their
// defaults for kinds with nothing on). The chosen item's card carries the shared selection
// mark, in every category's list. A drag tool's child "Tip" with an Image takes the colour
// of the picture it paints.
#include <string>
#include <utility>
#include <vector>

#include "game/dress_up/dress_up_data_item.h"
#include "game/dress_up/dress_up_entity_ctrl.h"
#include "game/presentation/my_message.h"
#include "stage/core/event_list.h"
#include "stage/core/resources.h"
#include "stage/core/transform.h"

namespace stage {
class Button;
}

namespace wl {

class ViewItemDisplay;
class SampleScrollView2;
class ScaleController;

// Raised after every item change with (type name, item name).
using DressUpChangeEvent = stage::EventListOf<std::string, std::string>;

class DressUpSystemCreate2 : public stage::Component {
    STAGE_COMPONENT(DressUpSystemCreate2, stage::Component)
public:
    static constexpr float kChangeInterval = 0.1f;
    static constexpr float kParticleInterval = 0.25f;
    static constexpr float kHideAllInterval = 1;

    stage::Ref<ViewItemDisplay> Class1View;
    stage::Ref<SampleScrollView2> class2View;
    stage::Ref<stage::GameObject> classAllHideBtn;
    stage::Ref<ViewItemDisplay> class1ShowBtnView;
    stage::Ref<stage::Button> class1ShowBtn;
    stage::Ref<ScaleController> scaleController1;
    stage::Ref<ScaleController> scaleController2;
    std::vector<std::string> scale1TypeNames;
    std::vector<std::string> scale2TypeNames;
    std::vector<MutuallyExclusiveDressUpItem> MEList;
    std::vector<stage::Ref<DressUpDataItem>> DefItemList;
    std::vector<stage::Ref<stage::GameObject>> DefTypeList;
    stage::TemplateRef liZiTemplate;
    std::string huanZhuangSoundName = "换装小件";
    stage::Ref<stage::GameObject> finishBtn;
    DressUpChangeEvent dressUpChangeEvent;
    bool isDisplayModel = false;
    MyMessage finMsg;
    stage::EventList finEvent;
    bool isShowParticle = true;
    std::string DataKey = "DressUpData";
    std::string LoadDataKey = "DressUpData";
    std::vector<std::string> saveTypes;
    std::vector<std::string> loadTypes;
    bool autoLoad = false;
    stage::Ref<stage::GameObject> dragItemParent;
    std::vector<stage::Ref<stage::GameObject>> dragImageChangeTypes;
    std::vector<stage::Ref<DressUpDataItem>> class2DataList;
    std::vector<stage::Ref<DressUpDataItem>> entityDataList;
    std::vector<stage::Ref<stage::GameObject>> entityParentList;

    // Run-time state.
    std::vector<std::string> specialTypeNames;
    float lastClickTime = 0;
    std::string currentTypeName;
    std::string currentItemType, currentItemName;  // the last chosen item
    stage::Ref<DressUpDataItem> targetItem;
    stage::Ref<DressUpDataItem> currentDisplayItem;
    bool isfinishBtnShow = false;

    void Play();
    void ChangeClass1(DressUpDataItem* item);
    void ChangeItem(DressUpDataItem* item, bool displayAnim);
    void ClearType(DressUpDataItem* item);
    void ShowClass1();
    void HideClass2();
    void HideClassAll();
    void ShowFinishBtn();
    // The gentle hint of a finish rule: the category button of `typeName` (any kind but the
    // open one when empty) hops with sparkles; the button that brings the categories back
    // when they are folded away.
    void HintKind(const std::string& typeName);
    void Finish();
    void PlayEnd();
    void SaveData();
    void LoadData();
    void SetDefModel();
    void ShowItemImmediate(const std::string& typeName, const std::string& itemName);
    void ShowItemImmediate(DressUpDataItem* item);
    void ShowDisplay();
    void ShowParticle(stage::GameObject* target);
    void MutuallyExclusiveCheck(const std::string& typeName);
    void DressUpItemActive(DressUpDataItem* entity, bool show);

    // The outfit text that SaveData writes.
    std::string OutfitText() const;
    // Entities of a kind, in list order (empty entries left out).
    std::vector<DressUpDataItem*> EntitiesOf(const std::string& typeName) const;
    bool IsDragKind(const std::string& typeName) const;
    // Shown and not hidden by an exclusion rule (its entity group faded out).
    bool OnScreen(const DressUpDataItem* entity) const;
    // The item of a kind that is on screen ("Clear" items left out), or null.
    DressUpDataItem* WornItem(const std::string& typeName) const;
    // The default outfit's item of a kind, or null.
    DressUpDataItem* DefaultItem(const std::string& typeName) const;
    // The item button of (kind, item), or null.
    DressUpDataItem* ButtonOf(const std::string& typeName, const std::string& itemName) const;

protected:
    void Start() override;

private:
    void WireButtons();
    void WireDragTools();
    void ChangeDragKind(DressUpDataItem* item);
    void ChangePlainKind(DressUpDataItem* item);
    void ResetOtherPaintings(DressUpDataItem* kept);
    void MoveHighlight(stage::GameObject* button);
    // Puts the selection mark on the open kind's worn item (its "Clear" card when bare).
    void MarkWornItem(const std::string& typeName);
    void ZoomFor(const std::string& typeName);
    void FadeGroups(const std::vector<std::string>& shown, const std::vector<std::string>& hidden);
    void BringBackExcluded(const std::string& typeName);
    void TintTool(DressUpDataItem* entity);
    using Record = std::pair<std::string, std::string>;
    void ResolveExclusions(std::vector<Record>& records) const;
    bool IsDefault(const Record& record) const;
};

// On a category button: opens its category on the screen.
class DressUpClass1BtnClick : public stage::Component {
    STAGE_COMPONENT(DressUpClass1BtnClick, stage::Component)
public:
    stage::Ref<DressUpSystemCreate2> modelManager;
    void Click();
    void InitInvoke();

protected:
    void Awake() override;
    void Start() override;
};

// On an item button: wears its item, or clears the kind for the "Clear" item.
class DressUpClass2BtnClick : public stage::Component {
    STAGE_COMPONENT(DressUpClass2BtnClick, stage::Component)
public:
    stage::Ref<DressUpSystemCreate2> modelManager;
    void Click();

protected:
    void Awake() override;
};

}  // namespace wl
