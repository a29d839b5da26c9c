/*
 * Keeps texts, sprites and objects in step with the app language. The base class listens on the
 * bus while enabled and calls the virtual UpdateValue() whenever a refresh is due. Its own version
 * reads the language and hands it to the overload that takes a type, which the text item
 * overrides. The image and object items override the version without arguments and read the
 * language themselves.
 */
#include "game/localization/my_localization_items.h"

#include "game/localization/my_language_event.h"
#include "stage/core/engine.h"
#include "stage/core/game_object.h"
#include "stage/core/log.h"
#include "stage/ui/image.h"
#include "stage/ui/text.h"

namespace wl {

STAGE_REGISTER(MyLocalizationItemBase) {
    // The cast picks the overload without arguments; the bare name would be ambiguous.
    t.Method("UpdateValue", static_cast<void (MyLocalizationItemBase::*)()>(
                                &MyLocalizationItemBase::UpdateValue));
}

STAGE_REGISTER(MyLocalizationTextItem) {
    t.Field("englishValue", &MyLocalizationTextItem::englishValue)
        .Field("englishFontSize", &MyLocalizationTextItem::englishFontSize)
        .Field("chineseValue", &MyLocalizationTextItem::chineseValue)
        .Field("chineseFontSize", &MyLocalizationTextItem::chineseFontSize);
}

STAGE_REGISTER(MyLocalizationImageItem) {
    t.Field("englishImg", &MyLocalizationImageItem::englishImg)
        .Field("chineseImg", &MyLocalizationImageItem::chineseImg);
}

STAGE_REGISTER(MyLocalizationGOItem) {
    t.Field("englishGO", &MyLocalizationGOItem::englishGO)
        .Field("chineseGO", &MyLocalizationGOItem::chineseGO);
}

void MyLocalizationItemBase::Start() {
    // From here on, OnEnable refreshes the item as well.
    started_ = true;
    UpdateValue();
}

void MyLocalizationItemBase::OnEnable() {
    // A change made while it was disabled is caught up (before its start, Start does it).
    if (started_) UpdateValue();
    // The callback holds a bare pointer to this item, so the id is kept for OnDisable to end the
    // subscription.
    subscription_ = stage::Engine::Current().Bus().Subscribe<MyLanguageEvent>(
        [this](MyLanguageEvent& event) { OnBusEvent(event); });
}

void MyLocalizationItemBase::OnDisable() {
    // When no engine is current, as can happen during shutdown, there is no bus to leave and only
    // the id is cleared.
    if (stage::Engine* engine = stage::Engine::TryCurrent())
        engine->Bus().Unsubscribe<MyLanguageEvent>(subscription_);
    subscription_ = 0;
}

void MyLocalizationItemBase::OnBusEvent(MyLanguageEvent& event) {
    if (event.EventName == "UpdateValue") UpdateValue();
    stage::Log::Debug(" Receive message: " + event.EventName);
}

void MyLocalizationItemBase::UpdateValue() {
    UpdateValue(MyAppLanguage::Get());
}

// Empty instead of pure virtual, since the image and object items do their work without it.
void MyLocalizationItemBase::UpdateValue(MyAppLanguageType) {}

void MyLocalizationTextItem::UpdateValue(MyAppLanguageType type) {
    if (type != MyAppLanguageType::Chinese && type != MyAppLanguageType::English) return;
    auto* text = GetGameObject()->GetComponent<stage::Text>();
    if (!text) {
        stage::Log::Warning("MyLocalizationTextItem: no Text on " + GetGameObject()->Name());
        return;
    }
    const bool chinese = type == MyAppLanguageType::Chinese;
    text->SetText(chinese ? chineseValue : englishValue);
    const int size = chinese ? chineseFontSize : englishFontSize;
    // A size of 0 or below, like the default -1, keeps whatever size the Text has at that moment,
    // even one set for the other language.
    if (size > 0) text->fontSize = size;
}

void MyLocalizationImageItem::UpdateValue() {
    const MyAppLanguageType type = MyAppLanguage::Get();
    if (type != MyAppLanguageType::Chinese && type != MyAppLanguageType::English) return;
    auto* image = GetGameObject()->GetComponent<stage::Image>();
    if (!image) {
        stage::Log::Warning("MyLocalizationImageItem: no Image on " + GetGameObject()->Name());
        return;
    }
    // An unset sprite is handed on as a null pointer, not skipped.
    image->SetSprite(type == MyAppLanguageType::Chinese ? chineseImg : englishImg);
}

void MyLocalizationGOItem::UpdateValue() {
    const MyAppLanguageType type = MyAppLanguage::Get();
    if (type != MyAppLanguageType::Chinese && type != MyAppLanguageType::English) return;
    const bool chinese = type == MyAppLanguageType::Chinese;
    // The two objects are checked separately, so either may be unset. Hiding comes second: if both
    // fields name the same object, it ends up inactive.
    if (stage::GameObject* shown = chinese ? chineseGO.Get() : englishGO.Get()) shown->SetActive(true);
    if (stage::GameObject* hidden = chinese ? englishGO.Get() : chineseGO.Get()) hidden->SetActive(false);
}

}  // namespace wl
