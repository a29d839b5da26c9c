/*
 * Asks fontconfig for the closest installed font to a family name and reports its file and real
 * family, which may differ from the name asked for. An output whose lookup fails keeps the
 * caller's value.
 */
#include "stage/render/font_match.h"

#include <fontconfig/fontconfig.h>

namespace stage {

void MatchFont(const char* family, std::string& file, std::string& matched) {
    if (!FcInit()) return;
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(family));
    if (!pattern) return;
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    if (FcPattern* match = FcFontMatch(nullptr, pattern, &result)) {
        // The string belongs to the match pattern, so it is copied before that is destroyed.
        FcChar8* value = nullptr;
        if (FcPatternGetString(match, FC_FILE, 0, &value) == FcResultMatch)
            file = reinterpret_cast<const char*>(value);
        if (FcPatternGetString(match, FC_FAMILY, 0, &value) == FcResultMatch)
            matched = reinterpret_cast<const char*>(value);
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
}

}  // namespace stage
