#pragma once
// The app's language: one integer in the settings store, derived from the system language
// on first use and kept from then on.
#include "game/common/singleton.h"

namespace wl {

enum class MyAppLanguageType : int { Null = -1, English = 0, Chinese = 1 };

class MyAppLanguage : public Singleton<MyAppLanguage> {
    STAGE_COMPONENT(MyAppLanguage, stage::Component)
public:
    static constexpr const char* key = "MyAppLanguage";
    MyAppLanguageType myAppLanguageType = MyAppLanguageType::Null;

    // The stored language; on first use decided from the system language and stored.
    static MyAppLanguageType Get();
    // Stores `value` (the recorded type stays, nothing is broadcast).
    static void Set(MyAppLanguageType value);
    static bool HasKey();
    // Chinese for a system language named Chinese (or an ISO code "zh"), else English.
    static MyAppLanguageType FromSystemLanguage(const std::string& name);

protected:
    void Awake() override { Record(this); }
};

}  // namespace wl

STAGE_ENUM(wl::MyAppLanguageType, {"Null", -1}, {"English", 0}, {"Chinese", 1})
