/*
 * Sends category and item choices over the engine's bus through one shared record, and holds the
 * components that react to them. The static senders fill the record and broadcast it; a manager
 * subscribes when enabled, unsubscribes when disabled, and picks out the event names it handles in
 * OnBusEvent. The model manager keeps the kind from the latest "ChangeType" and applies it to
 * later "ChangeItem" messages, so the type has to be announced before the item. The scale
 * controller reacts to the type alone.
 */
#include "game/dress_up/dress_up_event.h"

#include "game/common/data_int.h"
#include "game/common/my_play_sound.h"
#include "game/interaction/image_change.h"
#include "game/shell/scale_controller.h"
#include "stage/core/engine.h"
#include "stage/core/log.h"

namespace wl {

DressUpEvent DressUpEvent::e;

void DressUpEvent::Trigger(const std::string& name) {
    e.EventName = name;
    // Without a running engine the name is still stored, but nothing is sent.
    if (stage::Engine* engine = stage::Engine::TryCurrent()) engine->Bus().Broadcast(e);
}

void DressUpEvent::ChangeType(DressType type) {
    // Stored before Trigger, because Trigger broadcasts the record straight away.
    e.dressType = type;
    Trigger("ChangeType");
}

void DressUpEvent::ChangeItem(int itemId) {
    e.itemId = itemId;
    Trigger("ChangeItem");
}

STAGE_REGISTER(DressUpManagerBase) {}

void DressUpManagerBase::OnBusEvent(DressUpEvent& event) {
    stage::Log::Debug(" Receive message: " + event.EventName);
}

void DressUpManagerBase::OnEnable() {
    // Owned by this manager, the code running now; the id ends it when disabled.
    subscription_ = stage::Engine::Current().Bus().Subscribe<DressUpEvent>(
        [this](DressUpEvent& e) { OnBusEvent(e); });
}

void DressUpManagerBase::OnDisable() {
    // Disabling can happen when no engine is left, so this asks with TryCurrent and skips the
    // unsubscribe if there is none.
    if (stage::Engine* engine = stage::Engine::TryCurrent())
        engine->Bus().Unsubscribe<DressUpEvent>(subscription_);
    subscription_ = 0;
}

STAGE_REGISTER(EntityPath) {
    t.Field("dressType", &EntityPath::dressType)
        .Field("transform1", &EntityPath::transform1)
        .Field("transform2", &EntityPath::transform2)
        .Field("transform3", &EntityPath::transform3);
}

STAGE_REGISTER(DressModelManager) {
    t.Field("dressData", &DressModelManager::dressData)
        .Field("dressType", &DressModelManager::dressType)
        .Field("entityPaths", &DressModelManager::entityPaths);
}

void DressModelManager::OnBusEvent(DressUpEvent& event) {
    if (event.EventName == "ChangeItem") {
        // The kind comes from this manager's own field, not from the event's dressType.
        ChangeDressUpItem(dressType, event.itemId, false);
        MyPlaySound::Play("换装小件");
    } else if (event.EventName == "ChangeType") {
        dressType = event.dressType;
    }
}

void DressModelManager::ChangeDressUpItem(DressType type, int itemId, bool) {
    // The first entry of the kind ends the search, so a second entry with the same kind is not
    // reached. A kind without an entry changes nothing.
    for (const auto& path : entityPaths) {
        if (path.dressType != type) continue;
        EntitySetDisplay(path.transform1.Get(), itemId);
        EntitySetDisplay(path.transform2.Get(), itemId);
        EntitySetDisplay(path.transform3.Get(), itemId);
        return;
    }
}

void DressModelManager::EntitySetDisplay(stage::Transform* group, int itemId) {
    if (!group) return;
    for (auto* child : group->GetGameObject()->Children()) {
        auto* tag = child->GetComponent<DataInt>();
        // Children without an id are left exactly as they are, shown or hidden.
        if (!tag) continue;
        ImageChange* paint = child->GetComponent<ImageChange>();
        if (tag->TypeId == itemId) {
            if (paint) {
                // The direction is set before Init and the child is activated last, so it appears
                // already set up for painting in.
                paint->Hide2Display = true;
                paint->Init();
            }
            child->SetActive(true);
            continue;
        }
        if (!child->ActiveSelf()) continue;
        if (!paint) {
            child->SetActive(false);
        } else if (paint->Hide2Display) {
            // A painted picture that is replaced is not hidden at once: with completion above 0 it
            // switches to erasing and stays active. At completion 0 it keeps waiting to be painted
            // in.
            if (paint->completion > 0) {
                paint->Hide2Display = false;
                paint->Init();
            }
        } else if (paint->completion > 0) {
            // Already in erasing mode: it goes once some erasing is done, for example at
            // completion 0.3, but stays at 0.
            child->SetActive(false);
        }
    }
}

STAGE_REGISTER(ModelScaleController) {
    using S = ModelScaleController;
    t.Field("normalScale", &S::normalScale)
        .Field("zoomScale", &S::zoomScale)
        .Field("normalPos", &S::normalPos)
        .Field("zoomPos", &S::zoomPos)
        .Field("targetRect", &S::targetRect)
        .Field("durationTime", &S::durationTime);
    t.Method("ToZoom", &S::ToZoom).Method("ToNormal", &S::ToNormal);
}

void ModelScaleController::Start() {
    if (!targetRect) targetRect = GetRectTransform();
}

bool ModelScaleController::ZoomsFor(DressType type) {
    switch (type) {
        case DressType::Hair:
        case DressType::Eyebrow:
        case DressType::EyeShadow:
        case DressType::Eyelash:
        case DressType::Pupil:
        case DressType::Earring:
        case DressType::Necklace:
            return true;
        // Any kind not listed above brings the model back to its normal size.
        default:
            return false;
    }
}

void ModelScaleController::OnBusEvent(DressUpEvent& event) {
    if (event.EventName != "ChangeType") return;
    if (ZoomsFor(event.dressType))
        ToZoom();
    else
        ToNormal();
}

void ModelScaleController::ToZoom() {
    TweenTo(zoomScale, zoomPos);
}

void ModelScaleController::ToNormal() {
    TweenTo(normalScale, normalPos);
}

void ModelScaleController::TweenTo(stage::Vec3 scale, stage::Vec3 pos) {
    // Falls back to this object's own rectangle when the target is empty, as it can be before
    // Start has filled it in.
    TweenZoom(targetRect ? targetRect.Get() : GetRectTransform(), scale, pos, durationTime);
}

}  // namespace wl
