/*
 * Settles on Chinese or English: a value in the settings store wins, otherwise the system
 * language's name is mapped and written back. Get also copies the result into the singleton's
 * field, while Set writes the store alone, so the field catches up at the next Get.
 */
#include "game/localization/my_app_language.h"

#include "stage/core/engine.h"
#include "stage/core/log.h"
#include "stage/core/settings_store.h"
#include "stage/platform/system_language.h"

namespace wl {

STAGE_REGISTER(MyAppLanguage) {}

MyAppLanguageType MyAppLanguage::FromSystemLanguage(const std::string& name) {
    std::string lower;
    // Only ASCII letters are folded, so "ZH" and "CHI" match as well.
    for (char c : name) lower += (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
    bool chinese = name == "ChineseSimplified" || name == "ChineseTraditional" ||
                   name == "Chinese" || lower.starts_with("chi") || lower == "zh";
    return chinese ? MyAppLanguageType::Chinese : MyAppLanguageType::English;
}

MyAppLanguageType MyAppLanguage::Get() {
    MyAppLanguage* self = Instance();
    if (HasKey()) {
        self->myAppLanguageType = MyAppLanguageType(stage::Engine::Current().Store().GetInt(key));
        return self->myAppLanguageType;
    }
    const std::string system = stage::SystemLanguage();
    stage::Log::Info("MyLanguage system langu" + system);
    MyAppLanguageType type = FromSystemLanguage(system);
    // Storing makes HasKey true, so a later change of the system language no longer alters the
    // result.
    Set(type);
    self->myAppLanguageType = type;
    return type;
}

void MyAppLanguage::Set(MyAppLanguageType value) {
    stage::Engine::Current().Store().SetInt(key, int(value));
}

bool MyAppLanguage::HasKey() {
    return stage::Engine::Current().Store().HasKey(key);
}

}  // namespace wl
