#pragma once
// The user's language as a lowercase ISO 639 code: two letters ("en", "zh"), three for the
// few languages without a two-letter code.
#include <string>

namespace stage {

// From the first non-empty of LC_ALL, LC_MESSAGES, LANG, LANGUAGE; "C", "POSIX", nothing
// set or an unreadable value read as "en".
std::string SystemLanguage();
// From now on SystemLanguage() answers `code` (a replay speaks as its recording did); ""
// goes back to the environment. Every Engine starts without one.
void OverrideSystemLanguage(const std::string& code);

}  // namespace stage
