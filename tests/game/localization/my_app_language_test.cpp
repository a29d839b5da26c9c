/*
 * Checks how the app's language is chosen: system language names map to Chinese or English, and
 * the outcome is kept in the settings store. The first read finds no key, so it derives the
 * language from the environment's LC_ALL and stores it. Later reads take the stored value and
 * ignore the environment, until Set replaces it.
 */
#include "game/localization/my_app_language.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "stage/core/settings_store.h"
#include "tests/support/harness.h"

using namespace wl;

namespace {

TEST(MyAppLanguageTest, ChineseSystemLanguagesGiveChineseEverythingElseEnglish) {
    struct Case {
        const char* system;
        MyAppLanguageType want;
    };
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
    stage::testing::Harness h;
    const char* saved = std::getenv("LC_ALL");
    // The text is copied because setenv may invalidate the pointer from getenv. Afterwards saved
    // only tells an unset variable from an empty one.
    std::string previous = saved ? saved : "";
    setenv("LC_ALL", "zh_TW.UTF-8", 1);
    EXPECT_FALSE(MyAppLanguage::HasKey());
    EXPECT_EQ(MyAppLanguage::Get(), MyAppLanguageType::Chinese);
    // The fallback of -9 would show that nothing was stored, as Chinese is stored as 1.
    EXPECT_EQ(h.GetEngine().Store().GetInt(MyAppLanguage::key, -9), 1);
    setenv("LC_ALL", "fr_FR.UTF-8", 1);
    EXPECT_EQ(MyAppLanguage::Get(), MyAppLanguageType::Chinese) << "never consulted again";
    if (saved)
        setenv("LC_ALL", previous.c_str(), 1);
    else
        unsetenv("LC_ALL");

    MyAppLanguage::Set(MyAppLanguageType::Null);
    EXPECT_EQ(MyAppLanguage::Get(), MyAppLanguageType::Null) << "a stored odd value is kept";
    EXPECT_EQ(MyAppLanguage::Instance()->myAppLanguageType, MyAppLanguageType::Null);
}

}  // namespace
