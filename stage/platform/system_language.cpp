/*
 * Reduces locale names to a lowercase language code through a chain of fallbacks. A non-empty
 * override answers first, then the first usable preferred locale, then the environment variables,
 * and finally English. The override lasts until it is replaced or the run-state reset clears it.
 */
#include "stage/platform/system_language.h"

#include <cctype>
#include <cstdlib>
#include <string_view>

#include "stage/core/log.h"
#include "stage/core/run_state.h"

namespace stage {
namespace {
constexpr const char* kVariables[] = {"LC_ALL", "LC_MESSAGES", "LANG", "LANGUAGE"};

// "zh_CN.UTF-8", "de@euro", "zh_TW:en" -> the leading letters; empty when there are none.
std::string LanguagePart(std::string_view locale) {
    std::string code;
    for (char c : locale) {
        if (!std::isalpha(static_cast<unsigned char>(c))) {
            // A separator ends the language part, while any other non-letter rejects the whole
            // name: "zh_TW:en" gives "zh", "e1_US" gives an empty string.
            if (c == '_' || c == '-' || c == '.' || c == '@' || c == ':') break;
            return {};
        }
        code += char(std::tolower(static_cast<unsigned char>(c)));
    }
    return code;
}
std::string g_override;
}  // namespace

STAGE_RUN_STATE_RESET(SystemLanguageOverride) {
    g_override.clear();
}

void OverrideSystemLanguage(const std::string& code) {
    g_override = code;
}

std::string EnvironmentLanguage() {
    for (const char* variable : kVariables) {
        const char* value = std::getenv(variable);
        if (!value || !*value) continue;
        std::string_view locale = value;
        if (locale == "C" || locale == "POSIX" || locale.starts_with("C.")) return "en";
        std::string code = LanguagePart(locale);
        // Only the length is checked, so "english" with its seven letters is refused. The first
        // non-empty variable decides alone: when it cannot be read, the later ones are not tried.
        if (code.size() == 2 || code.size() == 3) return code;
        Log::Warning(std::string("language: cannot read ") + variable + "='" + value +
                     "'; using English");
        return "en";
    }
    return "en";
}


std::string ChooseLanguage(const std::vector<std::string>& preferred) {
    for (const std::string& locale : preferred) {
        if (locale == "C" || locale == "POSIX" || locale.starts_with("C.")) continue;
        std::string code = LanguagePart(locale);
        if (code.size() == 2 || code.size() == 3) return code;
    }
    return EnvironmentLanguage();
}

std::string SystemLanguage() {
    if (!g_override.empty()) return g_override;
    return ChooseLanguage(PreferredLocales());
}

}  // namespace stage
