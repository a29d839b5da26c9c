#pragma once
// The user's language as a lowercase ISO 639 code: two letters ("en", "zh"), three for the
// few languages without a two-letter code.
#include <string>
#include <vector>

namespace stage {

// The first usable of the system's preferred languages (SDL's list), else the locale
// variables (EnvironmentLanguage).
std::string SystemLanguage();
// From now on SystemLanguage() answers `code` (a replay speaks as its recording did); ""
// goes back to the environment. Every Engine starts without one.
void OverrideSystemLanguage(const std::string& code);

// The system's preferred locales as SDL reports them ("zh_CN", "en"), most preferred first;
// empty when it reports none.
std::vector<std::string> PreferredLocales();

// The language of the first entry of `preferred` that names one ("C" and "POSIX" do not),
// else EnvironmentLanguage().
std::string ChooseLanguage(const std::vector<std::string>& preferred);

// From the first non-empty of LC_ALL, LC_MESSAGES, LANG, LANGUAGE; "C", "POSIX", nothing
// set or an unreadable value read as "en".
std::string EnvironmentLanguage();

}  // namespace stage
