/*
 * Runs the dress-up screen: a category opens its row of items, an item is worn or cleared, and
 * finishing stores the outfit. Start wires the buttons, or turns touches off for a display model,
 * and may load a stored outfit; Play then opens the categories and gives the drag tools their
 * targets. Category clicks arrive at ChangeClass1 and item clicks at ChangeItem or ClearType.
 * currentTypeName, the open kind, decides which item buttons show and which category a hint passes
 * over.
 */
#include "game/dress_up/dress_up_screen.h"

#include <algorithm>

#include "game/common/my_delay_invoke.h"
#include "game/common/my_play_sound.h"
#include "game/common/pointer_relays.h"
#include "game/dress_up/dress_names.h"
#include "game/dress_up/dress_up_finish.h"
#include "game/dress_up/item_scroll_lists.h"
#include "game/interaction/drag_direction_check_btn.h"
#include "game/interaction/follow_mouse.h"
#include "game/interaction/image_change.h"
#include "game/interaction/item_select_effect_bg.h"
#include "game/presentation/limit_exec.h"
#include "game/presentation/particle_manager.h"
#include "game/presentation/view_item_display.h"
#include "game/shell/scale_controller.h"
#include "stage/core/log.h"
#include "stage/core/time.h"
#include "stage/ui/button.h"
#include "stage/ui/canvas_group.h"

namespace wl {

using namespace dress_names;

STAGE_REGISTER(DressUpSystemCreate2) {
    using S = DressUpSystemCreate2;
    t.Field("Class1View", &S::Class1View)
        .Field("class2View", &S::class2View)
        .Field("classAllHideBtn", &S::classAllHideBtn)
        .Field("class1ShowBtnView", &S::class1ShowBtnView)
        .Field("class1ShowBtn", &S::class1ShowBtn)
        .Field("scaleController1", &S::scaleController1)
        .Field("scaleController2", &S::scaleController2)
        .Field("scale1TypeNames", &S::scale1TypeNames)
        .Field("scale2TypeNames", &S::scale2TypeNames)
        .Field("MEList", &S::MEList)
        .Field("DefItemList", &S::DefItemList)
        .Field("DefTypeList", &S::DefTypeList)
        .Field("liZiTemplate", &S::liZiTemplate)
        .Field("huanZhuangSoundName", &S::huanZhuangSoundName)
        .Field("finishBtn", &S::finishBtn)
        .Field("dressUpChangeEvent", &S::dressUpChangeEvent)
        .Field("isDisplayModel", &S::isDisplayModel)
        .Field("finMsg", &S::finMsg)
        .Field("finEvent", &S::finEvent)
        .Field("isShowParticle", &S::isShowParticle)
        .Field("DataKey", &S::DataKey)
        .Field("LoadDataKey", &S::LoadDataKey)
        .Field("saveTypes", &S::saveTypes)
        .Field("loadTypes", &S::loadTypes)
        .Field("autoLoad", &S::autoLoad)
        .Field("dragItemParent", &S::dragItemParent)
        .Field("dragImageChangeTypes", &S::dragImageChangeTypes)
        .Field("class2DataList", &S::class2DataList)
        .Field("entityDataList", &S::entityDataList)
        .Field("entityParentList", &S::entityParentList);
    // Start refers to ShowDisplay and HideClass2 by these names, so renaming one means changing it
    // in both places.
    t.Method("Play", &S::Play)
        .Method("ShowClass1", &S::ShowClass1)
        .Method("HideClass2", &S::HideClass2)
        .Method("HideClassAll", &S::HideClassAll)
        .Method("ShowFinishBtn", &S::ShowFinishBtn)
        .Method("Finish", &S::Finish)
        .Method("PlayEnd", &S::PlayEnd)
        .Method("SaveData", &S::SaveData)
        .Method("LoadData", &S::LoadData)
        .Method("SetDefModel", &S::SetDefModel)
        .Method("ShowDisplay", &S::ShowDisplay);
}

namespace {
// Testing isShowing first keeps a view that is already open from being shown again; HideView does
// the same for hiding.
void ShowView(ViewItemDisplay* view) {
    if (view && !view->isShowing()) view->Show();
}

void HideView(ViewItemDisplay* view) {
    if (view && view->isShowing()) view->Hide();
}
}  // namespace

void DressUpSystemCreate2::Start() {
    if (isDisplayModel) {
        // A display model takes no touches, and it skips the button wiring and the drag kinds
        // below.
        GetGameObject()->GetOrAddComponent<stage::CanvasGroup>()->blocksRaycasts = false;
    } else {
        WireButtons();
        Invoke("ShowDisplay", 0);
        specialTypeNames.clear();
        // The kinds painted with a drag tool are read from the marker names. ChangeClass1 checks
        // this list to select an item by itself.
        for (const auto& marker : dragImageChangeTypes)
            if (marker) specialTypeNames.push_back(KindOfName(marker->Name()));
    }
    if (autoLoad) LoadData();
    if (isDisplayModel || !Class1View) return;
    // Makes the category table's index message call HideClass2 on this object, folding the item
    // row. It replaces any message set there before.
    if (auto* table = Class1View->GetGameObject()->GetComponentInChildren<ScrollRectTable>(true))
        table->changeIndexMsg = MyMessage(GetGameObject(), "HideClass2", "", nullptr);
}

// A missing button is only logged, and the others are still wired. Folding everything reacts to
// the press itself, while the other two react to a click.
void DressUpSystemCreate2::WireButtons() {
    if (classAllHideBtn) {
        auto* relay = classAllHideBtn->GetOrAddComponent<PointerDown>();
        relay->trigger.AddListener([this] { HideClassAll(); }, this);
    } else {
        stage::Log::Warning("缺少classAllHideBtn");
    }
    if (class1ShowBtn) {
        class1ShowBtn->onClick.AddListener(
            [this] {
                ShowClass1();
                HideView(class1ShowBtnView.Get());
            },
            this);
    } else {
        stage::Log::Warning("缺少class1ShowBtn");
    }
    if (finishBtn) {
        finishBtn->GetOrAddComponent<stage::Button>()->onClick.AddListener([this] { Finish(); },
                                                                           this);
    } else {
        stage::Log::Warning("FinishBtn is null");
    }
}

void DressUpSystemCreate2::ShowDisplay() {
    // Puts the entities found under this object into their final shown state without waiting for
    // painting.
    for (auto* entity : GetGameObject()->GetComponentsInChildren<DressUpEntityCtrl>(false))
        entity->ShowImmediate();
}

void DressUpSystemCreate2::Play() {
    if (classAllHideBtn) ShowView(classAllHideBtn->GetOrAddComponent<ViewItemDisplay>());
    ShowClass1();
    WireDragTools();
}

void DressUpSystemCreate2::WireDragTools() {
    if (!dragItemParent) return;
    for (const auto& marker : dragImageChangeTypes) {
        if (!marker) continue;
        // The kind is the part between the first and second underscore: "Drag_Hair_1" gives Hair,
        // and "Drag_Hair" gives Hair too, taking the rest of the name. A marker without an
        // underscore is skipped.
        const std::string& name = marker->Name();
        const size_t bar = name.find('_');
        if (bar == std::string::npos) continue;
        const size_t next = name.find('_', bar + 1);
        const std::string kind =
            name.substr(bar + 1, next == std::string::npos ? next : next - bar - 1);
        std::vector<stage::Ref<stage::Transform>> targets;
        for (auto* entity : EntitiesOf(kind)) targets.emplace_back(entity->GetTransform());
        for (auto* tool : dragItemParent->Children()) {
            // A tool matches when its name starts with the marker's full name, so a suffix on the
            // tool does no harm. Only the first match gets the targets, so child order matters
            // when one marker name is the start of another.
            if (tool->Name().rfind(name, 0) != 0) continue;
            if (auto* follow = tool->GetComponentInChildren<FollowMouse>(true))
                follow->targetTriggers = targets;
            break;
        }
    }
}

void DressUpSystemCreate2::ShowClass1() {
    ShowView(Class1View.Get());
}

void DressUpSystemCreate2::ZoomFor(const std::string& typeName) {
    // A kind in both lists uses the first controller. A listed kind whose controller is missing
    // does nothing and does not fall through to the zoom back.
    if (Holds(scale1TypeNames, typeName)) {
        if (scaleController1) scaleController1->ToZoom();
    } else if (Holds(scale2TypeNames, typeName)) {
        if (scaleController2) scaleController2->ToZoom();
    } else if (scaleController1) {
        scaleController1->ToNormal();
    }
}

void DressUpSystemCreate2::ChangeClass1(DressUpDataItem* item) {
    if (!item) return;
    // Comes before the same-kind test, so tapping the open category again brings back a folded row
    // without resetting its scroll position or selection.
    if (class2View) class2View->Show();
    if (currentTypeName == item->typeName) return;
    currentTypeName = item->typeName;
    ZoomFor(currentTypeName);
    for (const auto& button : class2DataList)
        if (button) button->GetGameObject()->SetActive(button->typeName == currentTypeName);
    // Scrolls to the top after the buttons are switched, so the new kind starts from its first
    // item.
    if (class2View) class2View->ToTop();
    MarkWornItem(currentTypeName);
    // Only painted kinds go further: opening one selects an item at once, without a tap in the
    // row.
    if (!Holds(specialTypeNames, currentTypeName)) return;
    // If the current item is already a real one of this kind, it is kept rather than replaced by
    // the first.
    if (currentItemType == currentTypeName && currentItemName != "Clear") return;
    for (const auto& button : class2DataList) {
        if (button && button->typeName == currentTypeName && button->itemName != "Clear") {
            // Passes false where a tap on an item button passes true. The first button of the kind
            // that is not "Clear" is taken.
            ChangeItem(button.Get(), false);
            return;
        }
    }
}

void DressUpSystemCreate2::HideClassAll() {
    const float now = stage::Time::Now();
    // Presses too close to the last accepted one are ignored. An ignored press does not move
    // lastClickTime, so repeated tapping cannot extend the wait, and the test against 0 lets the
    // first press through.
    if (lastClickTime > 0 && now - lastClickTime < kHideAllInterval) return;
    lastClickTime = now;
    HideView(Class1View.Get());
    if (class2View) class2View->Hide();
    ShowView(class1ShowBtnView.Get());
}

void DressUpSystemCreate2::HideClass2() {
    if (class2View) class2View->Hide();
}

void DressUpSystemCreate2::ShowFinishBtn() {
    if (isfinishBtnShow) return;
    // Set even when no button is assigned, because the flag also stops the hints and makes
    // repeated calls from the finish rules harmless.
    isfinishBtnShow = true;
    if (finishBtn) finishBtn->GetOrAddComponent<ViewItemDisplay>()->Show();
}

void DressUpSystemCreate2::HintKind(const std::string& typeName) {
    if (isDisplayModel || isfinishBtnShow) return;
    stage::GameObject* target = nullptr;
    if (Class1View && Class1View->isShowing()) {
        for (auto* button :
             Class1View->GetGameObject()->GetComponentsInChildren<DressUpClass1BtnClick>()) {
            auto* item = button->GetGameObject()->GetComponent<DressUpDataItem>();
            if (!item) continue;
            // An empty name takes the first category that is not open: with Hair open, the first
            // button of another kind. A given name has to match exactly.
            if (typeName.empty() ? item->typeName != currentTypeName : item->typeName == typeName) {
                target = button->GetGameObject();
                break;
            }
        }
    } else if (class1ShowBtnView && class1ShowBtnView->isShowing()) {
        target = class1ShowBtnView->GetGameObject();
    }
    // No matching category, or neither view showing: no hint this time.
    if (!target) return;
    HopOnce(target);
    ParticleManager::Show(target->GetTransform()->Position(), ParticleName::SmallSuccess);
}

// PlayEnd comes before the message and the event, so the outfit is already stored when listeners
// run. Touches are switched off for the whole screen at the end, so its buttons take no more taps.
void DressUpSystemCreate2::Finish() {
    MyPlaySound::Play("变身音效");
    PlayEnd();
    HideView(class1ShowBtnView.Get());
    if (finishBtn)
        if (auto* view = finishBtn->GetComponent<ViewItemDisplay>()) view->Hide();
    finMsg.SendMessage();
    finEvent.Invoke();
    GetGameObject()->GetOrAddComponent<stage::CanvasGroup>()->blocksRaycasts = false;
}

// Can also be called by name on its own: it folds the lists and saves, but sends no finish message
// and leaves touches on.
void DressUpSystemCreate2::PlayEnd() {
    HideView(Class1View.Get());
    if (class2View) class2View->Hide();
    HideView(class1ShowBtnView.Get());
    SaveData();
}

void DressUpSystemCreate2::ShowParticle(stage::GameObject* target) {
    if (!target) return;
    // Runs before the checks below, so the other paintings are reset even when the effect itself
    // is held back or switched off.
    if (auto* item = target->GetComponent<DressUpDataItem>();
        item && target->GetComponent<ImageChange>())
        ResetOtherPaintings(item);
    if (!LimitExec::Instance()->IsUsable("ShowParticle", kParticleInterval, this)) return;
    if (!isShowParticle) return;
    const stage::Vec3 at = target->GetTransform()->Position();
    // A template replaces the built-in effects and is placed under this screen at the target's
    // position.
    if (liZiTemplate) {
        stage::Instantiate(liZiTemplate.Get(), at, GetGameObject());
    } else {
        stage::Vec2 size;
        if (auto* rect = target->GetRectTransform()) size = rect->Size();
        // One long side is enough: 150 by 240 gets the large effect, exactly 200 by 200 the small
        // one.
        if (size.x > 200 || size.y > 200)
            ParticleManager::Success(at);
        else
            ParticleManager::SmallSuccess(at);
    }
    MyPlaySound::Play(huanZhuangSoundName);
}

void DressUpSystemCreate2::MoveHighlight(stage::GameObject* button) {
    if (!button) return;
    if (auto* highlight = ItemSelectEffectBG::Instance()) highlight->Show(button->GetTransform());
}

// ---- The two button components --------------------------------------------------------

STAGE_REGISTER(DressUpClass1BtnClick) {
    t.Field("modelManager", &DressUpClass1BtnClick::modelManager);
    t.Method("Click", &DressUpClass1BtnClick::Click)
        .Method("InitInvoke", &DressUpClass1BtnClick::InitInvoke);
}

void DressUpClass1BtnClick::Awake() {
    GetGameObject()->GetOrAddComponent<stage::Button>()->onClick.AddListener([this] { Click(); },
                                                                             this);
}

void DressUpClass1BtnClick::Start() {
    // Calls InitInvoke by its registered name a tenth of a second later, so drags are not wired
    // yet when Start returns.
    Invoke("InitInvoke", 0.1f);
}

void DressUpClass1BtnClick::InitInvoke() {
    auto* check = GetGameObject()->GetComponent<DragDirectionCheckBtn>();
    if (!check) return;
    auto click = [this] { Click(); };
    // The directions are crossed: a button that checks vertical drags takes its click from the
    // horizontal listener, and the other way round. With both flags set, both listeners are added.
    if (check->checkVertical) check->AddHorizontalListener(click, this);
    if (check->checkHorizontal) check->AddVerticalListener(click, this);
}

void DressUpClass1BtnClick::Click() {
    if (!modelManager) return;
    // Needs the item data on the same object; without it the click is ignored.
    if (auto* item = GetGameObject()->GetComponent<DressUpDataItem>())
        modelManager->ChangeClass1(item);
}

STAGE_REGISTER(DressUpClass2BtnClick) {
    t.Field("modelManager", &DressUpClass2BtnClick::modelManager);
    t.Method("Click", &DressUpClass2BtnClick::Click);
}

void DressUpClass2BtnClick::Awake() {
    GetGameObject()->GetOrAddComponent<stage::Button>()->onClick.AddListener([this] { Click(); },
                                                                             this);
}

void DressUpClass2BtnClick::Click() {
    if (!modelManager) return;
    auto* item = GetGameObject()->GetComponent<DressUpDataItem>();
    if (!item) return;
    // The clear button takes the kind off instead of wearing something. Both paths then move the
    // highlight here, while the early returns above leave it where it was.
    if (item->isClearItem())
        modelManager->ClearType(item);
    else
        modelManager->ChangeItem(item, true);
    if (auto* highlight = ItemSelectEffectBG::Instance()) highlight->Show(GetTransform());
}

}  // namespace wl
