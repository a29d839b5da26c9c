/*
 * Checks which language code is picked from the locale variables, from a list of preferred
 * locales, and from the system. A table drives EnvironmentLanguage, ChooseLanguage is tried with
 * lists that do and do not hold a usable name, and SystemLanguage runs last with only LANG set.
 * The environment is shared by the whole process, so the tests set the variables they depend on
 * before the calls.
 */
#include "stage/platform/system_language.h"

#include <gtest/gtest.h>

#include "stage/core/log.h"
#include "tests/stage/platform/env_guard.h"

namespace stage {
namespace {

struct LanguageCase {
    // LC_ALL, LC_MESSAGES, LANG, LANGUAGE; null is unset, "" is set but empty.
    const char* lcAll;
    const char* lcMessages;
    const char* lang;
    const char* language;
    const char* expected;
    bool warns;
};

// The first variable that is set and not empty decides, even when it cannot be read: LANG=12_34
// gives en with a warning, and LANGUAGE=zh is not tried. Codes of two or three letters pass (de,
// fil), while x and english do not.
const LanguageCase kCases[] = {
    {"zh_CN.UTF-8", nullptr, "en_US.UTF-8", nullptr, "zh", false},
    {nullptr, nullptr, "en_US.UTF-8", nullptr, "en", false},
    {"", "fr_FR", "zh_CN.UTF-8", nullptr, "fr", false},
    {"", "", "", "zh_TW:en", "zh", false},
    {nullptr, nullptr, nullptr, "ja", "ja", false},
    {"C", nullptr, "zh_CN.UTF-8", nullptr, "en", false},
    {nullptr, nullptr, "POSIX", "zh", "en", false},
    {nullptr, nullptr, "C.UTF-8", nullptr, "en", false},
    {nullptr, nullptr, "DE_de", nullptr, "de", false},
    {nullptr, nullptr, "de@euro", nullptr, "de", false},
    {nullptr, nullptr, "fil_PH.UTF-8", nullptr, "fil", false},
    {nullptr, nullptr, nullptr, nullptr, "en", false},
    {"", "", "", "", "en", false},
    {nullptr, nullptr, "12_34", "zh", "en", true},
    {nullptr, nullptr, "x", nullptr, "en", true},
    {nullptr, nullptr, "english", nullptr, "en", true},
};

TEST(SystemLanguageTest, ReadsTheFirstSetLocaleVariable) {
    for (const LanguageCase& c : kCases) {
        SCOPED_TRACE(std::string("LC_ALL=") + (c.lcAll ? c.lcAll : "-") + " LC_MESSAGES=" +
                     (c.lcMessages ? c.lcMessages : "-") + " LANG=" + (c.lang ? c.lang : "-") +
                     " LANGUAGE=" + (c.language ? c.language : "-"));
        testing::EnvGuard env;
        env.Set("LC_ALL", c.lcAll);
        env.Set("LC_MESSAGES", c.lcMessages);
        env.Set("LANG", c.lang);
        env.Set("LANGUAGE", c.language);
        // A warning from an earlier row would otherwise still be found by Contains.
        Log::Clear();
        EXPECT_EQ(EnvironmentLanguage(), c.expected);
        EXPECT_EQ(Log::Contains("language: cannot read"), c.warns);
    }
}

TEST(SystemLanguageTest, ThePreferredListComesFirstAndTheVariablesAfterIt) {
    testing::EnvGuard env;
    env.Set("LC_ALL", "fr_FR.UTF-8");
    struct Case {
        std::vector<std::string> preferred;
        const char* expected;
    };
    // C and POSIX are skipped in this list, though as variables they mean en: {C, zh_TW} gives zh.
    // A list without a usable name falls through to LC_ALL, hence fr.
    const Case cases[] = {
        {{"zh_CN", "en"}, "zh"},
        {{"en_GB", "zh"}, "en"},
        {{"C", "zh_TW"}, "zh"},
        {{"POSIX"}, "fr"},
        {{"", "12"}, "fr"},
        {{}, "fr"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.preferred.empty() ? std::string("(none)") : c.preferred[0]);
        EXPECT_EQ(ChooseLanguage(c.preferred), c.expected);
    }
}

TEST(SystemLanguageTest, TheSystemsListFollowsTheUsersLocale) {
    testing::EnvGuard env;
    // LC_ALL and LC_MESSAGES would outrank LANG if the machine running the test had them set.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANGUAGE"}) env.Set(name, nullptr);
    env.Set("LANG", "zh_CN.UTF-8");
    EXPECT_EQ(SystemLanguage(), "zh");
    env.Set("LANG", "de_DE.UTF-8");
    EXPECT_EQ(SystemLanguage(), "de");
}

}  // namespace
}  // namespace stage
