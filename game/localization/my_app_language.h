#pragma once
// The app's language: one integer in the settings store, derived from the system's
// preferred languages on first use and kept from then on. A run may be told its language
// (the command line): it is shown, not stored, until a language button is pressed.
#include <optional>
#include <string>

#include "game/common/singleton.h"

namespace wl {

enum class MyAppLanguageType : int { Null = -1, English = 0, Chinese = 1 };
// The numbering of the language buttons.
enum class MyLanguageType : int { Chinese = 0, English = 1 };

class MyAppLanguage : public Singleton<MyAppLanguage> {
    STAGE_COMPONENT(MyAppLanguage, stage::Component)
public:
    static constexpr const char* key = "MyAppLanguage";
    MyAppLanguageType myAppLanguageType = MyAppLanguageType::Null;

    // The language of this run: the run's own when it was given one, else the stored one.
    // Nothing stored, or a stored value that is not a language (logged), is decided from the
    // system language and stored.
    static MyAppLanguageType Get();
    // Stores `value` (the recorded type stays, nothing is broadcast).
    static void Set(MyAppLanguageType value);
    static bool HasKey();
    // Chinese for a system language named Chinese (or an ISO code "zh"), else English.
    static MyAppLanguageType FromSystemLanguage(const std::string& name);

    // This run shows `language` whatever is stored; nothing is written.
    static void SetRunLanguage(std::optional<MyAppLanguageType> language);
    static bool HasRunLanguage();
    // "zh" / "en" (any case), or nothing.
    static std::optional<MyAppLanguageType> ParseCode(const std::string& code);
    static const char* Name(MyAppLanguageType type);

protected:
    void Awake() override { Record(this); }
};

}  // namespace wl

STAGE_ENUM(wl::MyAppLanguageType, {"Null", -1}, {"English", 0}, {"Chinese", 1})
STAGE_ENUM(wl::MyLanguageType, {"Chinese", 0}, {"English", 1})
