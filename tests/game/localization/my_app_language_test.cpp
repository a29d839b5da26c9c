/*
 * Checks how the game's language is settled from a stored setting, the system locale and an
 * override for one run. The tests set the locale variables, start a Harness whose engine owns the
 * settings store, and compare what MyAppLanguage::Get returns with the integer left under
 * MyAppLanguage::key. There 0 is English and 1 is Chinese. Get also writes: with a missing or
 * invalid value it stores the system's language, so the locale must be set before the first Get.
 */
#include "game/localization/my_app_language.h"

#include <gtest/gtest.h>

#include "game/localization/my_language_buttons.h"
#include "stage/core/log.h"
#include "stage/core/settings_store.h"
#include "tests/stage/platform/env_guard.h"
#include "tests/support/harness.h"

using namespace wl;

namespace {

// Every locale source the system language is read from says `locale`.
void SystemLocale(stage::testing::EnvGuard& env, const char* locale) {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) env.Set(name, locale);
    // In GNU gettext LANGUAGE outranks the other three, so a value from the machine running the
    // tests must not stay in place.
    env.Set("LANGUAGE", nullptr);
}

TEST(MyAppLanguageTest, ChineseSystemLanguagesGiveChineseEverythingElseEnglish) {
    struct Case {
        const char* system;
        MyAppLanguageType want;
    };
    // Letter case and a suffix don't matter for Chinese, as "chinese-hk" shows. An empty name
    // falls to English just as an unsupported language does.
    const Case cases[] = {
        {"ChineseSimplified", MyAppLanguageType::Chinese},
        {"ChineseTraditional", MyAppLanguageType::Chinese},
        {"Chinese", MyAppLanguageType::Chinese},
        {"chinese-hk", MyAppLanguageType::Chinese},
        {"zh", MyAppLanguageType::Chinese},
        {"en", MyAppLanguageType::English},
        {"French", MyAppLanguageType::English},
        {"", MyAppLanguageType::English},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MyAppLanguage::FromSystemLanguage(c.system), c.want) << c.system;
}

TEST(MyAppLanguageTest, TheFirstReadStoresTheSystemsChoiceAndLaterReadsKeepTheStoredOne) {
    stage::testing::EnvGuard env;
    for (auto [locale, stored] : {std::pair{"zh_TW.UTF-8", 1}, {"fr_FR.UTF-8", 0}, {"en_US.UTF-8", 0}}) {
        SCOPED_TRACE(locale);
        // Built inside the loop so that each locale begins with no stored language.
        stage::testing::Harness h;
        SystemLocale(env, locale);
        EXPECT_FALSE(MyAppLanguage::HasKey());
        EXPECT_EQ(int(MyAppLanguage::Get()), stored);
        // The fallback -9 is no language, so a missing key can't pass for a stored 0.
        EXPECT_EQ(h.GetEngine().Store().GetInt(MyAppLanguage::key, -9), stored);
        // The system now names the opposite language, so a second look at it would change the
        // result.
        SystemLocale(env, stored ? "fr_FR.UTF-8" : "zh_CN.UTF-8");
        EXPECT_EQ(int(MyAppLanguage::Get()), stored) << "the system is never consulted again";
    }
}

TEST(MyAppLanguageTest, AStoredValueThatIsNoLanguageReadsAsTheSystemsAndNothingElseIsLost) {
    stage::testing::EnvGuard env;
    // Two of the bad values below, "English" and 0.0, hint at English. With a Chinese system, a
    // result of Chinese shows they were not converted.
    SystemLocale(env, "zh_CN.UTF-8");
    struct Case {
        const char* what;
        void (*store)(stage::SettingsStore&);
    };
    const Case cases[] = {
        {"Null", [](stage::SettingsStore& s) { s.SetInt(MyAppLanguage::key, -1); }},
        {"out of range", [](stage::SettingsStore& s) { s.SetInt(MyAppLanguage::key, 7); }},
        {"a string", [](stage::SettingsStore& s) { s.SetString(MyAppLanguage::key, "English"); }},
        {"a float", [](stage::SettingsStore& s) { s.SetFloat(MyAppLanguage::key, 0.0f); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        stage::testing::Harness h;
        stage::SettingsStore& store = h.GetEngine().Store();
        store.SetInt("LastLevel", 3);
        store.SetString("DressUpData", "Top|Top_2");
        c.store(store);
        // Cleared so that the message found below comes from Get itself.
        stage::Log::Clear();
        EXPECT_EQ(MyAppLanguage::Get(), MyAppLanguageType::Chinese);
        EXPECT_TRUE(stage::Log::Contains("MyLanguage") || stage::Log::Contains("settings: key"));
        EXPECT_EQ(store.GetInt(MyAppLanguage::key, -9), 1) << "repaired";
        EXPECT_EQ(store.GetInt("LastLevel"), 3);
        EXPECT_EQ(store.GetString("DressUpData"), "Top|Top_2");
    }
}

TEST(MyAppLanguageTest, ARunsOwnLanguageIsShownNotStoredUntilAButtonIsPressed) {
    stage::testing::EnvGuard env;
    SystemLocale(env, "en_US.UTF-8");
    stage::testing::Harness h;
    ASSERT_TRUE(h.LoadSceneJson(R"({"objects": [
        {"name": "En", "components": [{"type": "MyChangeLanguageButton", "languageType": "English"}]}]})"));
    stage::SettingsStore& store = h.GetEngine().Store();
    store.SetInt(MyAppLanguage::key, 0);
    MyAppLanguage::SetRunLanguage(MyAppLanguage::ParseCode("ZH"));
    EXPECT_EQ(MyAppLanguage::Get(), MyAppLanguageType::Chinese);
    EXPECT_EQ(store.GetInt(MyAppLanguage::key), 0);
    // The store already held 0, so the change from Chinese to English shows that the press ended
    // the run's override.
    h.Find("En")->GetComponent<MyChangeLanguageButton>()->Play();
    EXPECT_EQ(MyAppLanguage::Get(), MyAppLanguageType::English);
    EXPECT_FALSE(MyAppLanguage::ParseCode("fr").has_value());
}

TEST(MyAppLanguageTest, ARunLanguageOnAFirstRunStoresTheSystemsChoiceNotItsOwn) {
    stage::testing::EnvGuard env;
    SystemLocale(env, "zh_CN.UTF-8");
    stage::testing::Harness h;
    MyAppLanguage::SetRunLanguage(MyAppLanguageType::English);
    EXPECT_EQ(MyAppLanguage::Get(), MyAppLanguageType::English);
    // The override answers Get, yet the stored 1 comes from zh_CN, so a later run without an
    // override would read Chinese.
    EXPECT_EQ(h.GetEngine().Store().GetInt(MyAppLanguage::key, -9), 1);
}

}  // namespace
