#pragma once
// Where the game keeps its data (and, from content_paths.h, finds its content). The data
// and cache folders are created when asked for.
#include <string>

#include "stage/core/content_paths.h"

namespace stage::Paths {

// $XDG_DATA_HOME/wandlight or ~/.local/share/wandlight, unless SetDataDir chose another.
std::string DataDir();
// $XDG_CACHE_HOME/wandlight or ~/.cache/wandlight.
std::string CacheDir();
// Puts the data folder elsewhere (--data-dir); an empty path restores the default.
void SetDataDir(std::string dir);

}  // namespace stage::Paths
