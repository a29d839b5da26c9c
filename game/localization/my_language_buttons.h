#pragma once
// The language panel and its buttons.
//   MyChangeLanguageButton  stores its language (converted to the stored numbering) and
//                           tells every localized item
//   MyLanguageSelectPack    opens and closes the panel; on a first run it stores the
//                           system's language and tells every localized item
#include "game/localization/my_app_language.h"
#include "stage/core/object.h"
#include "stage/core/type_registry.h"

namespace stage {
class Button;
}

namespace wl {

class MyChangeLanguageButton : public stage::Component {
    STAGE_COMPONENT(MyChangeLanguageButton, stage::Component)
public:
    MyLanguageType languageType = MyLanguageType::Chinese;

    void Play();

protected:
    void Start() override;
};

class MyLanguageSelectPack : public stage::Component {
    STAGE_COMPONENT(MyLanguageSelectPack, stage::Component)
public:
    stage::Ref<stage::GameObject> view;
    stage::Ref<stage::Button> showBtn;
    stage::Ref<stage::Button> closeBtn;

    void ShowView();
    void HideView();

protected:
    void Awake() override;
    void Start() override;
};

}  // namespace wl
