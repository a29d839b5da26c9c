// The browser has no font configuration: the page packs the game's font and names it in
// WANDLIGHT_FONT, which text_raster reads before asking here.
#include "stage/render/font_match.h"

namespace stage {

void MatchFont(const char*, std::string&, std::string&) {}

}  // namespace stage
