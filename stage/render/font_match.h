#pragma once
// Internal to stage/render: the font file the system matches for a family name.
#include <string>

namespace stage {

// The file and family the system's font configuration matches for `family` (both "" when
// none, or where there is no font configuration).
void MatchFont(const char* family, std::string& file, std::string& matched);

}  // namespace stage
