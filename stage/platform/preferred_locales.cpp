/*
 * Turns SDL's locale list, which ends at an entry with null language, into strings such as
 * "en_US", or "en" without a country.
 */
#include <SDL.h>

#include "stage/platform/system_language.h"

namespace stage {

std::vector<std::string> PreferredLocales() {
    std::vector<std::string> out;
    SDL_Locale* locales = SDL_GetPreferredLocales();
    if (!locales) return out;
    for (const SDL_Locale* l = locales; l->language; ++l)
        out.push_back(l->country ? std::string(l->language) + "_" + l->country : l->language);
    SDL_free(locales);
    return out;
}

}  // namespace stage
