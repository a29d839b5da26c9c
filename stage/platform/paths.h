#pragma once
// Where the game keeps its data and finds its content. The data and cache folders are
// created when asked for.
#include <string>

namespace stage::Paths {

// $XDG_DATA_HOME/wandlight or ~/.local/share/wandlight, unless SetDataDir chose another.
std::string DataDir();
// $XDG_CACHE_HOME/wandlight or ~/.cache/wandlight.
std::string CacheDir();
// Puts the data folder elsewhere (--data-dir); an empty path restores the default.
void SetDataDir(std::string dir);
// The content folder: $WANDLIGHT_CONTENT, else the one the build points at.
std::string ContentDir();
// The baked art folder: $WANDLIGHT_ART, else the one the build points at.
std::string ArtDir();

}  // namespace stage::Paths
