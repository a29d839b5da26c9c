/*
 * Lets the player change the language and makes a first run settle on one. A language button
 * stores its choice, clears the run's own language and only then broadcasts, because the localized
 * items answer the broadcast by calling MyAppLanguage::Get. The panel does its first-run work in
 * Start, and its show and close buttons only switch the view on and off.
 */
#include "game/localization/my_language_buttons.h"

#include "game/localization/my_language_event.h"
#include "stage/core/game_object.h"
#include "stage/core/log.h"
#include "stage/ui/button.h"

namespace wl {

STAGE_REGISTER(MyChangeLanguageButton) {
    t.Field("languageType", &MyChangeLanguageButton::languageType);
    t.Method("Play", &MyChangeLanguageButton::Play);
}

STAGE_REGISTER(MyLanguageSelectPack) {
    t.Field("view", &MyLanguageSelectPack::view)
        .Field("showBtn", &MyLanguageSelectPack::showBtn)
        .Field("closeBtn", &MyLanguageSelectPack::closeBtn);
    t.Method("ShowView", &MyLanguageSelectPack::ShowView)
        .Method("HideView", &MyLanguageSelectPack::HideView);
}

void MyChangeLanguageButton::Start() {
    // An object without a Button gets one here.
    auto* button = GetGameObject()->GetOrAddComponent<stage::Button>();
    button->onClick.AddListener([this] { Play(); }, this);
}

void MyChangeLanguageButton::Play() {
    // The two enums number the languages in opposite order: Chinese is 0 on the button and 1 in
    // the store. A plain cast would swap them.
    switch (languageType) {
        case MyLanguageType::English: MyAppLanguage::Set(MyAppLanguageType::English); break;
        case MyLanguageType::Chinese: MyAppLanguage::Set(MyAppLanguageType::Chinese); break;
        default:
            stage::Log::Warning("MyChangeLanguageButton: languageType " +
                                std::to_string(int(languageType)) + " is not a language");
            // Leaves the store and the run language as they were and broadcasts nothing.
            return;
    }
    // The child's choice replaces a language the run was started with.
    MyAppLanguage::SetRunLanguage(std::nullopt);
    MyLanguageEvent::UpdateValue();
}

void MyLanguageSelectPack::Awake() {
    if (stage::GameObject* panel = view.Get()) panel->SetActive(false);
}

void MyLanguageSelectPack::Start() {
    if (stage::Button* show = showBtn.Get()) show->onClick.AddListener([this] { ShowView(); }, this);
    if (stage::Button* close = closeBtn.Get()) close->onClick.AddListener([this] { HideView(); }, this);
    stage::Log::Info("MyLanguage start");
    // Has to be asked before Get, which stores a language itself and so makes the key exist from
    // then on.
    if (MyAppLanguage::HasKey()) return;
    const MyAppLanguageType type = MyAppLanguage::Get();
    stage::Log::Info(std::string("MyLanguage ") + MyAppLanguage::Name(type));
    // Get stored the system's choice; the run's own language is shown, not stored.
    if (MyAppLanguage::HasRunLanguage()) {
        // Here type is the run's language, so going on to the Set calls below would overwrite the
        // system's choice in the store.
        MyLanguageEvent::UpdateValue();
        return;
    }
    if (type == MyAppLanguageType::Chinese) {
        stage::Log::Info("MyLanguage set Chinese");
        MyAppLanguage::Set(MyAppLanguageType::Chinese);
    } else {
        stage::Log::Info("MyLanguage set English");
        MyAppLanguage::Set(MyAppLanguageType::English);
    }
    MyLanguageEvent::UpdateValue();
}

void MyLanguageSelectPack::ShowView() {
    if (stage::GameObject* panel = view.Get()) panel->SetActive(true);
    else stage::Log::Warning("MyLanguageSelectPack: view is null");
}

void MyLanguageSelectPack::HideView() {
    if (stage::GameObject* panel = view.Get()) panel->SetActive(false);
}

}  // namespace wl
