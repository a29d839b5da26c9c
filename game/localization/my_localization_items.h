#pragma once
// Localized items: they read the app language when they start, when they are enabled again
// and on every "UpdateValue" language event while enabled.
//   MyLocalizationTextItem   the object's Text shows the Chinese or English value (and font
//                            size, when that is above 0)
//   MyLocalizationImageItem  the object's Image shows the Chinese or English sprite
//   MyLocalizationGOItem     one of two objects is active, the other not
// A language other than Chinese or English changes nothing.
#include <memory>
#include <string>

#include "game/localization/my_app_language.h"
#include "stage/core/event_bus.h"
#include "stage/core/object.h"
#include "stage/render/sprite.h"

namespace wl {

struct MyLanguageEvent;

class MyLocalizationItemBase : public stage::Component {
    STAGE_COMPONENT(MyLocalizationItemBase, stage::Component)
public:
    virtual void OnBusEvent(MyLanguageEvent& event);
    // Reads the app language and applies it.
    virtual void UpdateValue();
    virtual void UpdateValue(MyAppLanguageType type);

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    stage::SubscriptionId subscription_ = 0;
    bool started_ = false;
};

class MyLocalizationTextItem : public MyLocalizationItemBase {
    STAGE_COMPONENT(MyLocalizationTextItem, MyLocalizationItemBase)
public:
    std::string englishValue;
    int englishFontSize = -1;
    std::string chineseValue;
    int chineseFontSize = -1;

    using MyLocalizationItemBase::UpdateValue;
    void UpdateValue(MyAppLanguageType type) override;
};

class MyLocalizationImageItem : public MyLocalizationItemBase {
    STAGE_COMPONENT(MyLocalizationImageItem, MyLocalizationItemBase)
public:
    std::shared_ptr<stage::Sprite> englishImg;
    std::shared_ptr<stage::Sprite> chineseImg;

    void UpdateValue() override;
};

class MyLocalizationGOItem : public MyLocalizationItemBase {
    STAGE_COMPONENT(MyLocalizationGOItem, MyLocalizationItemBase)
public:
    stage::Ref<stage::GameObject> englishGO;
    stage::Ref<stage::GameObject> chineseGO;

    void UpdateValue() override;
};

}  // namespace wl
