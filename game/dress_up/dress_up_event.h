#pragma once
// The dress-up event bus of the catalogue-driven screen: category buttons broadcast
// "ChangeType", item cells "ChangeItem"; the model wears the item (DressModelManager), the
// zoom follows the category (ModelScaleController), the item grid shows the category
// (DressClass2Manager). One shared record is reused, so a broadcast keeps the fields it
// does not set from the one before.
#include <string>
#include <vector>

#include "game/dress_up/dress_catalogue.h"
#include "stage/core/event_bus.h"
#include "stage/core/transform.h"

namespace wl {

struct DressUpEvent {
    std::string EventName;
    DressType dressType = DressType::Coat;
    int itemId = 0;

    DressUpEvent() = default;
    explicit DressUpEvent(std::string name) : EventName(std::move(name)) {}

    static DressUpEvent e;
    static void Trigger(const std::string& name);
    static void ChangeType(DressType type);
    static void ChangeItem(int itemId);
};

// Listens to the bus while enabled.
class DressUpManagerBase : public stage::Component {
    STAGE_COMPONENT(DressUpManagerBase, stage::Component)
public:
    virtual void OnBusEvent(DressUpEvent& event);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    stage::SubscriptionId subscription_ = 0;
};

struct EntityPath {
    STAGE_RECORD(EntityPath)
    DressType dressType = DressType::Error;
    stage::Ref<stage::Transform> transform1;
    stage::Ref<stage::Transform> transform2;
    stage::Ref<stage::Transform> transform3;
};

// Wears the announced item: in each entity group of the kind the child whose DataInt
// TypeId is the item id shows and the others go.
class DressModelManager : public DressUpManagerBase {
    STAGE_COMPONENT(DressModelManager, DressUpManagerBase)
public:
    DressAsset<DressData> dressData;
    DressType dressType = DressType::Error;
    std::vector<EntityPath> entityPaths;

    void OnBusEvent(DressUpEvent& event) override;
    void ChangeDressUpItem(DressType type, int itemId, bool ShowParticle);
    void EntitySetDisplay(stage::Transform* group, int itemId);
};

// Zooms the model for the small kinds (hair, face, jewellery).
class ModelScaleController : public DressUpManagerBase {
    STAGE_COMPONENT(ModelScaleController, DressUpManagerBase)
public:
    stage::Vec3 normalScale{1, 1, 1};
    stage::Vec3 zoomScale{1, 1, 1};
    stage::Vec3 normalPos;
    stage::Vec3 zoomPos;
    stage::Ref<stage::RectTransform> targetRect;
    float durationTime = 1;

    void ToZoom();
    void ToNormal();
    void OnBusEvent(DressUpEvent& event) override;
    static bool ZoomsFor(DressType type);

protected:
    void Start() override;

private:
    void TweenTo(stage::Vec3 scale, stage::Vec3 pos);
};

}  // namespace wl
