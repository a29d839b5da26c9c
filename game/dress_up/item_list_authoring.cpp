/*
 * Turns a set of plain item objects into a working scroll list. EditorInit gathers the items under
 * a holder object, gives each one a draggable copy of itself as its template, then sizes a
 * SampleScrollView and hands the items over. The steps share the items list and the item size, and
 * their order matters: the items must be fully prepared before the list takes them, because the
 * holder is destroyed right afterwards.
 */
#include "game/dress_up/item_list_authoring.h"

#include <algorithm>

#include "game/dress_up/item_scroll_lists.h"
#include "game/interaction/drag_btn.h"
#include "game/interaction/drag_direction_check_btn.h"
#include "stage/core/log.h"
#include "stage/core/resources.h"

namespace wl {

STAGE_REGISTER(SampleScrollViewCreater) {
    using S = SampleScrollViewCreater;
    t.Field("BG", &S::BG)
        .Field("itemsParent", &S::itemsParent)
        .Field("items", &S::items)
        .Field("itemWidth", &S::itemWidth)
        .Field("itemHeight", &S::itemHeight)
        .Field("sampleScrollView", &S::sampleScrollView)
        .Field("castLayerMask", &S::castLayerMask)
        .Field("isVerticalListener", &S::isVerticalListener)
        .Field("isHorizontalListener", &S::isHorizontalListener)
        .Field("itemComponentNames", &S::itemComponentNames)
        .Field("templateComponentNames", &S::templateComponentNames);
    // Each step can also be called by name on its own, without the clean-up in EditorInit, so the
    // steps have to cope with empty entries in items.
    t.Method("EditorInit", &S::EditorInit)
        .Method("ItemParentInit", &S::ItemParentInit)
        .Method("ItemInit", &S::ItemInit)
        .Method("ScrollViewInit", &S::ScrollViewInit);
}

namespace {
constexpr const char* kItemsParent = "ItemsParent";

// A null object or one without a RectTransform counts as zero sized.
stage::Vec2 SizeOf(const stage::GameObject* go) {
    const stage::RectTransform* rect = go ? go->GetRectTransform() : nullptr;
    return rect ? rect->Size() : stage::Vec2{0, 0};
}

// Axis 0 is the width and axis 1 the height.
void SetSize(stage::GameObject* go, stage::Vec2 size) {
    if (stage::RectTransform* rect = go->GetRectTransform()) {
        rect->SetSizeWithCurrentAnchors(0, size.x);
        rect->SetSizeWithCurrentAnchors(1, size.y);
    }
}

void RemoveNamed(stage::GameObject* go, const std::vector<std::string>& names) {
    for (const auto& name : names)
        if (stage::Component* c = go->GetComponent(name)) stage::DestroyImmediate(c);
}

// A component that is already there is kept, so running the set-up again adds no second one.
void AddNamed(stage::GameObject* go, const std::vector<std::string>& names) {
    for (const auto& name : names)
        if (!go->GetComponent(name)) go->AddComponent(name);
}
}  // namespace

void SampleScrollViewCreater::EditorInit() {
    // Dead references go first, since both the emptiness tests and the use of front() below rely
    // on live entries.
    items.erase(std::remove_if(items.begin(), items.end(), [](const auto& i) { return !i; }),
                items.end());
    // A list filled in by hand is used as it stands; children are gathered only when it is empty.
    if (items.empty()) ItemParentInit();
    if (items.empty()) {
        stage::Log::Warning("SampleScrollViewCreater: no items on " + GetGameObject()->Name());
        return;
    }
    const stage::Vec2 first = SizeOf(items.front().Get());
    itemWidth = first.x;
    // The width is always taken from the first item, but a height that was set beforehand is kept.
    if (itemHeight <= 0) itemHeight = first.y;
    // A background from elsewhere is copied in and BG is pointed at the copy, so a second run
    // finds it already under this object and makes no further copy.
    if (BG && BG->GetGameObject()->Parent() != GetGameObject()) {
        stage::GameObject* copy = stage::Instantiate(BG->GetGameObject(), GetGameObject());
        copy->GetTransform()->SetLocalPosition({0, 0, 0});
        copy->SetAsFirstSibling();
        BG = copy->GetRectTransform();
    }
    ItemInit();
    ScrollViewInit();
}

// Fills items from the holder's children if the holder exists, otherwise from this object's own
// children, which then move into a new holder.
void SampleScrollViewCreater::ItemParentInit() {
    stage::GameObject* tool = GetGameObject();
    stage::GameObject* parent = tool->FindChild(kItemsParent);
    items.clear();
    if (!parent) {
        // The background and the list itself are not items.
        for (auto* child : tool->Children()) {
            if (BG && child == BG->GetGameObject()) continue;
            if (child->GetComponentInChildren<SampleScrollView>(true)) continue;
            items.emplace_back(child);
        }
        parent = stage::GameObject::Create(kItemsParent, tool, stage::ObjectKind::Rect);
        parent->GetTransform()->SetLocalPosition({0, 0, 0});
        parent->GetTransform()->SetLocalScale({1, 1, 1});
        // Moving the items only after the loop keeps the child list unchanged while it is being
        // walked.
        for (const auto& item : items) item->SetParent(parent, false);
    } else {
        for (auto* child : parent->Children()) items.emplace_back(child);
    }
    itemsParent = parent;
    parent->SetActive(false);
}

void SampleScrollViewCreater::ItemInit() {
    for (const auto& item : items)
        if (item) InitOne(item.Get());
}

void SampleScrollViewCreater::InitOne(stage::GameObject* item) {
    // The old template must be gone before the item is copied, or the new template would contain
    // it.
    if (stage::GameObject* old = item->FindChild("Template")) stage::DestroyImmediate(old);
    stage::GameObject* copy = stage::Instantiate(item, item);
    copy->SetName("Template");
    copy->GetTransform()->SetLocalPosition({0, 0, 0});
    auto* drag = copy->GetOrAddComponent<DragBtn>();
    // A fresh check drops any settings copied along with the item; only the layer mask is then
    // set.
    drag->myTriggerCheck = MyTriggerCheck{};
    drag->myTriggerCheck.castLayerMask = castLayerMask;
    // On a repeated run the item already carries these two components, so its copy has them as
    // well; they belong on the item, not on the template.
    copy->RemoveComponent<DragBtnCreater>();
    copy->RemoveComponent<DragDirectionCheckBtn>();
    // Removal comes before adding, so a component named in both lists ends up on the template.
    RemoveNamed(copy, itemComponentNames);
    AddNamed(copy, templateComponentNames);

    auto* creater = item->GetOrAddComponent<DragBtnCreater>();
    creater->prafeb = copy;
    creater->isVerticalListener = isVerticalListener;
    creater->isHorizontalListener = isHorizontalListener;
    item->GetOrAddComponent<DragDirectionCheckBtn>();
    AddNamed(item, itemComponentNames);
}

// Uses the assigned list, else one found among the children even if inactive, else a new one made
// from kEmptyView. If all three fail it warns and leaves the items in their holder.
void SampleScrollViewCreater::ScrollViewInit() {
    stage::GameObject* tool = GetGameObject();
    if (!sampleScrollView) sampleScrollView = tool->GetComponentInChildren<SampleScrollView>(true);
    if (!sampleScrollView) {
        if (stage::GameObject* view = stage::Resources::Instantiate(kEmptyView, tool)) {
            view->SetName("SampleScrollView");
            sampleScrollView = view->GetComponentInChildren<SampleScrollView>(true);
        }
    }
    if (!sampleScrollView) {
        stage::Log::Warning("SampleScrollViewCreater: no SampleScrollView for " + tool->Name());
        return;
    }
    stage::GameObject* view = sampleScrollView->GetGameObject();
    if (BG) {
        const stage::Vec2 bg = BG->Size();
        SetSize(view, {bg.x, bg.y * kViewHeightShare});
    }
    const stage::Vec2 size = SizeOf(view);
    itemWidth = size.x;
    // Items grow to fill the view but never shrink: with a height of 150 and a view 600 high,
    // three items become 200 each, while six stay at 150 and overflow it.
    if (!items.empty()) itemHeight = std::max(itemHeight, size.y / float(items.size()));
    sampleScrollView->btnWidth = itemWidth;
    sampleScrollView->btnHeight = itemHeight;
    // The holder is absent when the items were listed by hand and never gathered, hence the null
    // check before it is destroyed.
    stage::GameObject* parent = tool->FindChild(kItemsParent);
    sampleScrollView->dataParent = parent;
    std::vector<stage::GameObject*> list;
    for (const auto& item : items)
        if (item) list.push_back(item.Get());
    sampleScrollView->InitWithData(list);
    // The items now live in the list's packs.
    if (parent) stage::DestroyImmediate(parent);
    itemsParent = nullptr;
}

}  // namespace wl
