/*
 * Settles which language the game shows and keeps the choice as an integer in the settings store.
 * Get asks for the run's own language first, then the stored number, and last the system language,
 * which is stored as soon as it is used. The run's language lives in a variable of its own, so
 * setting it leaves the store alone. Get also records its answer in myAppLanguageType.
 */
#include "game/localization/my_app_language.h"

#include "stage/core/engine.h"
#include "stage/core/log.h"
#include "stage/core/run_state.h"
#include "stage/core/settings_store.h"
#include "stage/platform/system_language.h"

namespace wl {

STAGE_REGISTER(MyAppLanguage) {}

namespace {

// Empty means that the run was given no language and the store decides.
std::optional<MyAppLanguageType> runLanguage;
STAGE_RUN_STATE_RESET(RunLanguage) {
    runLanguage.reset();
}

// Changes only the letters A to Z; other bytes, such as those of UTF-8 text, pass through
// unchanged.
std::string Lower(const std::string& text) {
    std::string lower;
    for (char c : text) lower += (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
    return lower;
}

// Decides from the system language and stores the result.
MyAppLanguageType FromSystem() {
    const std::string system = stage::SystemLanguage();
    stage::Log::Info("MyLanguage system langu" + system);
    MyAppLanguageType type = MyAppLanguage::FromSystemLanguage(system);
    // Stored before returning, so the next Get finds the key and does not ask the system again.
    MyAppLanguage::Set(type);
    return type;
}

}  // namespace

MyAppLanguageType MyAppLanguage::FromSystemLanguage(const std::string& name) {
    const std::string lower = Lower(name);
    bool chinese = name == "ChineseSimplified" || name == "ChineseTraditional" ||
                   name == "Chinese" || lower.starts_with("chi") || lower == "zh";
    return chinese ? MyAppLanguageType::Chinese : MyAppLanguageType::English;
}

MyAppLanguageType MyAppLanguage::Get() {
    MyAppLanguage* self = Instance();
    if (runLanguage) {
        // The stored choice is made as on any first run; this run still shows its own.
        if (!HasKey()) FromSystem();
        return self->myAppLanguageType = *runLanguage;
    }
    if (!HasKey()) return self->myAppLanguageType = FromSystem();
    // A value of another type reads as the fallback (the store logs it).
    constexpr int kNotALanguage = -1000;
    // The fallback matches neither language, so it cannot be mistaken for English, which is 0. A
    // stored 7 is warned about below; the fallback itself skips that warning. Both end in the
    // system's choice.
    const int stored = stage::Engine::Current().Store().GetInt(key, kNotALanguage);
    if (stored == int(MyAppLanguageType::English) || stored == int(MyAppLanguageType::Chinese))
        return self->myAppLanguageType = MyAppLanguageType(stored);
    if (stored != kNotALanguage)
        stage::Log::Warning("MyLanguage: stored value " + std::to_string(stored) +
                            " is not a language; deciding again from the system language");
    return self->myAppLanguageType = FromSystem();
}

// Writes the store only: while a run language is set, Get keeps returning that one.
void MyAppLanguage::Set(MyAppLanguageType value) {
    stage::Engine::Current().Store().SetInt(key, int(value));
}

bool MyAppLanguage::HasKey() {
    return stage::Engine::Current().Store().HasKey(key);
}

void MyAppLanguage::SetRunLanguage(std::optional<MyAppLanguageType> language) {
    runLanguage = language;
}

bool MyAppLanguage::HasRunLanguage() {
    return runLanguage.has_value();
}

// An unknown code gives no value instead of a default, so the caller can tell "fr" from "EN".
std::optional<MyAppLanguageType> MyAppLanguage::ParseCode(const std::string& code) {
    const std::string lower = Lower(code);
    if (lower == "zh") return MyAppLanguageType::Chinese;
    if (lower == "en") return MyAppLanguageType::English;
    return std::nullopt;
}

const char* MyAppLanguage::Name(MyAppLanguageType type) {
    switch (type) {
        case MyAppLanguageType::English: return "English";
        case MyAppLanguageType::Chinese: return "Chinese";
        default: return "Null";
    }
}

}  // namespace wl
