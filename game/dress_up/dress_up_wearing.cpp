// The wearing rules of the dress-up screen: one item per kind, drag-painted kinds, clearing
// a kind and the exclusion rules between kinds.
#include <algorithm>

#include "game/dress_up/dress_names.h"
#include "game/dress_up/dress_up_finish.h"
#include "game/dress_up/dress_up_screen.h"
#include "game/interaction/image_change.h"
#include "game/interaction/item_select_effect_bg.h"
#include "game/presentation/limit_exec.h"
#include "game/presentation/ui_effects.h"
#include "stage/core/log.h"
#include "stage/ui/canvas_group.h"
#include "stage/ui/image.h"

namespace wl {

using namespace dress_names;

namespace {
ImageChange* PaintingOf(DressUpDataItem* entity) {
    return entity ? entity->GetGameObject()->GetComponent<ImageChange>() : nullptr;
}

// Init comes last, after the mode and the zero completion are in place, so it starts from the new
// values.
void Reset(ImageChange* paint, bool hide2Display) {
    paint->Hide2Display = hide2Display;
    paint->completion = 0;
    paint->Init();
}
}  // namespace

// List order matters to callers: ChangeDragKind falls back to the first entry, and WornItem
// returns the first one on screen. An unknown kind gives an empty list.
std::vector<DressUpDataItem*> DressUpSystemCreate2::EntitiesOf(const std::string& typeName) const {
    std::vector<DressUpDataItem*> out;
    for (const auto& entity : entityDataList)
        if (entity && entity->typeName == typeName) out.push_back(entity.Get());
    return out;
}

// Only the end of a marker's name is compared, so a marker "Tool_Hair" makes "Hair" a drag kind
// whatever its prefix.
bool DressUpSystemCreate2::IsDragKind(const std::string& typeName) const {
    for (const auto& marker : dragImageChangeTypes)
        if (marker && EndsWith(marker->Name(), typeName)) return true;
    return false;
}

// Wears an item by handing it to the drag or the plain path, then tells listeners, then applies
// the exclusion rules. Listeners therefore run before the groups of this kind's rules fade, and a
// WornItem call made inside one still sees the earlier fade state.
void DressUpSystemCreate2::ChangeItem(DressUpDataItem* item, bool displayAnim) {
    if (!item) return;
    // A call refused by the limiter returns before anything is touched, so the last chosen item,
    // the mark and the outfit stay as they were.
    if (!LimitExec::Instance()->IsUsable("ChangeItem", kChangeInterval, this)) return;
    currentItemType = item->typeName;
    currentItemName = item->itemName;
    if (auto* highlight = ItemSelectEffectBG::Instance()) highlight->Show(item->GetTransform());
    if (IsDragKind(item->typeName))
        ChangeDragKind(item);
    else
        ChangePlainKind(item);
    dressUpChangeEvent.Invoke(item->typeName, item->itemName);
    MutuallyExclusiveCheck(item->typeName);
    // The change is complete here; displayAnim decides only whether the drag tool plays its
    // animation.
    if (!displayAnim) return;
    for (const auto& marker : dragImageChangeTypes)
        if (marker && EndsWith(marker->Name(), item->typeName))
            if (auto* anim = marker->GetComponent<DressUpUseToolAnim>()) anim->Play();
}

// Sets up a painting between two pictures: the target starts unpainted in Hide2Display mode while
// the one shown so far starts in the opposite mode. With A fully painted, choosing B makes B the
// target and A the display. If C is chosen while B is at 0.4, B is neither complete nor in the
// opposite mode, so A is still the display: A and C are reset and B is switched off.
void DressUpSystemCreate2::ChangeDragKind(DressUpDataItem* item) {
    const auto entities = EntitiesOf(item->typeName);
    if (entities.empty()) return;
    DressUpDataItem* target = nullptr;
    DressUpDataItem* display = nullptr;
    // Starting below zero lets a picture whose completion is still 0 be picked as the display.
    float best = -1;
    for (auto* entity : entities) {
        if (!target && entity->itemName == item->itemName) target = entity;
        ImageChange* paint = PaintingOf(entity);
        if (!paint || !entity->GetGameObject()->ActiveSelf()) continue;
        if (paint->Hide2Display && paint->completion >= 1) {
            display = entity;
        } else if (!paint->Hide2Display && paint->completion > best) {
            best = paint->completion;
            display = entity;
        }
    }
    // An item name without an entity falls back to the first picture of the kind, so target is
    // never null below.
    if (!target) target = entities.front();
    targetItem = target;
    currentDisplayItem = display;
    TintTool(target);
    target->GetGameObject()->SetActive(true);
    if (ImageChange* paint = PaintingOf(target)) {
        // Choosing the picture that already counts as shown completes it at once instead of making
        // the player paint it again.
        if (target == display) {
            paint->Hide2Display = true;
            paint->completion = 1;
            paint->DisplayOriginColor();
        } else {
            Reset(paint, true);
            // display is null when nothing of the kind was showing; PaintingOf passes that on as
            // null, and only the target is reset.
            if (ImageChange* shown = PaintingOf(display)) Reset(shown, false);
        }
    }
    // At most two pictures of the kind stay active, the one being painted and the one it replaces.
    for (auto* entity : entities)
        if (entity != target && entity != display) entity->GetGameObject()->SetActive(false);
}

// Shows the entity whose name matches and hides the rest of its kind; when no name matches, all of
// them are told to hide. clearHidden runs on both sides of the switch: first for pictures that
// were inactive beforehand, then for one that the switch itself left inactive.
void DressUpSystemCreate2::ChangePlainKind(DressUpDataItem* item) {
    auto clearHidden = [](DressUpDataItem* entity) {
        if (entity->GetGameObject()->ActiveSelf() || entity->GetGameObject()->Name() == "Clear")
            return;
        if (auto* ctrl = entity->GetGameObject()->GetComponent<DressUpEntityCtrl>()) ctrl->Clear();
    };
    for (auto* entity : EntitiesOf(item->typeName)) {
        clearHidden(entity);
        DressUpItemActive(entity, entity->itemName == item->itemName);
        clearHidden(entity);
    }
}

// An entity without a DressUpEntityCtrl is left as it is.
void DressUpSystemCreate2::DressUpItemActive(DressUpDataItem* entity, bool show) {
    if (!entity) return;
    if (auto* ctrl = entity->GetGameObject()->GetComponent<DressUpEntityCtrl>()) ctrl->Show(show);
}

void DressUpSystemCreate2::ResetOtherPaintings(DressUpDataItem* kept) {
    for (auto* entity : EntitiesOf(kept->typeName)) {
        if (entity->itemName == kept->itemName) continue;
        if (ImageChange* paint = PaintingOf(entity)) Reset(paint, true);
        entity->GetGameObject()->SetActive(false);
    }
}

// The exclusion step must come last: BringBackExcluded asks which kinds are still worn, and this
// kind has to be cleared by then. Paintings are reset only when the item passed in carries an
// ImageChange itself.
void DressUpSystemCreate2::ClearType(DressUpDataItem* item) {
    if (!item) return;
    if (item->GetGameObject()->GetComponent<ImageChange>()) ResetOtherPaintings(item);
    for (auto* entity : EntitiesOf(item->typeName))
        if (auto* ctrl = entity->GetGameObject()->GetComponent<DressUpEntityCtrl>()) ctrl->Clear();
    BringBackExcluded(item->typeName);
}

// A kind taken off no longer hides the other side of its rules, once nothing on its own side
// is worn: what was under it shows again, and a kind there with nothing on gets its default.
void DressUpSystemCreate2::BringBackExcluded(const std::string& typeName) {
    // This asks IsShowing rather than OnScreen on purpose of the check: a picture under a faded
    // group is still showing, so it counts as worn and comes back itself instead of being replaced
    // by the default.
    auto wears = [this](const std::string& kind) {
        for (auto* entity : EntitiesOf(kind)) {
            auto* ctrl = entity->GetGameObject()->GetComponent<DressUpEntityCtrl>();
            if (ctrl && ctrl->IsShowing() && !entity->isClearItem()) return true;
        }
        return false;
    };
    for (const auto& rule : MEList) {
        if (!rule.Contain(typeName)) continue;
        std::vector<std::string> same, other;
        rule.GetList(typeName, same, other);
        // With a rule of "Top" and "Skirt" against "Dress", taking off the top while a skirt is
        // worn changes nothing; once the skirt goes too, the dress side returns.
        if (std::any_of(same.begin(), same.end(), wears)) continue;
        for (const auto& kind : other)
            if (!wears(kind))
                if (DressUpDataItem* def = DefaultItem(kind)) ShowItemImmediate(def);
        // Showing a default already runs its own exclusion check, but kinds that kept their
        // picture did not, so the groups are faded here for both cases.
        FadeGroups(other, same);
    }
}

// Groups whose kind is in neither list keep their fade, and a kind found in both lists is shown.
void DressUpSystemCreate2::FadeGroups(const std::vector<std::string>& shown,
                                      const std::vector<std::string>& hidden) {
    for (const auto& group : entityParentList) {
        if (!group) continue;
        const std::string kind = KindOfName(group->Name());
        if (Holds(shown, kind))
            MyUGUI::FadeImmediate(group.Get(), 1);
        else if (Holds(hidden, kind))
            MyUGUI::FadeImmediate(group.Get(), 0);
    }
}

// The side of the given kind wins each rule that contains it. Only whole groups are faded; the
// entities beneath keep their state, which is what lets BringBackExcluded restore them.
void DressUpSystemCreate2::MutuallyExclusiveCheck(const std::string& typeName) {
    std::vector<std::string> same, other;
    for (const auto& rule : MEList) {
        if (!rule.Contain(typeName)) continue;
        rule.GetList(typeName, same, other);
        FadeGroups(same, other);
    }
}

bool DressUpSystemCreate2::OnScreen(const DressUpDataItem* entity) const {
    if (!entity) return false;
    auto* ctrl = entity->GetGameObject()->GetComponent<DressUpEntityCtrl>();
    if (!ctrl || !ctrl->IsShowing()) return false;
    for (const auto& group : entityParentList) {
        if (!group || !entity->GetGameObject()->IsChildOf(group.Get())) continue;
        auto* fade = group->GetComponent<stage::CanvasGroup>();
        // A group at alpha 0.01 or less hides its entities, while one at 0.5 still counts as on
        // screen. A group without a CanvasGroup hides nothing.
        if (fade && fade->alpha <= 0.01f) return false;
    }
    return true;
}

DressUpDataItem* DressUpSystemCreate2::WornItem(const std::string& typeName) const {
    for (auto* entity : EntitiesOf(typeName))
        if (!entity->isClearItem() && OnScreen(entity)) return entity;
    return nullptr;
}

DressUpDataItem* DressUpSystemCreate2::DefaultItem(const std::string& typeName) const {
    if (DefItemList.empty()) {
        // As SetDefModel: the first item button of the kind.
        for (const auto& button : class2DataList)
            if (button && button->typeName == typeName) return button.Get();
        return nullptr;
    }
    // Once DefItemList has entries it alone decides: a kind missing from it has no default, and
    // the first button is not used instead.
    for (const auto& item : DefItemList)
        if (item && item->typeName == typeName) return item.Get();
    return nullptr;
}

DressUpDataItem* DressUpSystemCreate2::ButtonOf(const std::string& typeName,
                                                const std::string& itemName) const {
    for (const auto& button : class2DataList)
        if (button && button->typeName == typeName && button->itemName == itemName)
            return button.Get();
    return nullptr;
}

void DressUpSystemCreate2::MarkWornItem(const std::string& typeName) {
    auto* highlight = ItemSelectEffectBG::Instance();
    if (!highlight) return;
    DressUpDataItem* worn = WornItem(typeName);
    // Entities and buttons are separate objects linked by kind and item name, so the worn entity
    // has to be mapped to its card. Without such a card the kind's "Clear" card is used, and with
    // neither the mark stays where it is.
    DressUpDataItem* button = worn ? ButtonOf(typeName, worn->itemName) : nullptr;
    if (!button)
        for (const auto& b : class2DataList)
            if (b && b->typeName == typeName && b->isClearItem()) button = b.Get();
    if (button) highlight->Place(button->GetTransform());
}

// The tool's tip takes the average colour of the picture it paints.
void DressUpSystemCreate2::TintTool(DressUpDataItem* entity) {
    ImageChange* paint = PaintingOf(entity);
    if (!paint || !paint->originTexture || !dragItemParent) return;
    const stage::Texture& picture = *paint->originTexture;
    double r = 0, g = 0, b = 0, weight = 0;
    // Samples a grid instead of every pixel: a 640 by 320 picture gives step 10 and 64 by 32
    // samples, while one under 128 on its longer side is read in full.
    const int step = std::max(1, std::max(picture.Width(), picture.Height()) / 64);
    for (int y = 0; y < picture.Height(); y += step)
        for (int x = 0; x < picture.Width(); x += step) {
            const stage::Color32 c = picture.GetPixel32(x, y);
            // Weighting by alpha keeps transparent pixels out of the average: an opaque red pixel
            // and a fully transparent green one give pure red.
            r += double(c.r) * c.a;
            g += double(c.g) * c.a;
            b += double(c.b) * c.a;
            weight += c.a;
        }
    // A picture with no visible sample has no average; leaving here also avoids dividing by zero.
    if (weight <= 0) return;
    const stage::Color colour{float(r / weight / 255), float(g / weight / 255),
                              float(b / weight / 255), 1};
    for (auto* tool : dragItemParent->Children()) {
        if (KindOfName(tool->Name()) != entity->typeName) continue;
        if (stage::GameObject* tip = tool->FindChild("Tip"))
            if (auto* image = tip->GetComponent<stage::Image>()) image->color = colour;
    }
}

void DressUpSystemCreate2::ShowItemImmediate(DressUpDataItem* item) {
    if (!item) {
        stage::Log::Warning("dataItem is null");
        return;
    }
    ShowItemImmediate(item->typeName, item->itemName);
}

// Puts an item on without painting, the change limiter or the change event. A name that matches
// nothing leaves the whole kind inactive, yet the exclusion rules still run.
void DressUpSystemCreate2::ShowItemImmediate(const std::string& typeName,
                                             const std::string& itemName) {
    for (auto* entity : EntitiesOf(typeName)) {
        const bool chosen = entity->itemName == itemName;
        entity->GetGameObject()->SetActive(chosen);
        if (!chosen) continue;
        if (ImageChange* paint = PaintingOf(entity)) {
            paint->Hide2Display = true;
            paint->DisplayOriginColor();
        }
    }
    // When several items are shown in turn, the later one wins a rule that they share from
    // opposite sides.
    MutuallyExclusiveCheck(typeName);
}

}  // namespace wl
