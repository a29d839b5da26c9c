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
// The user's pictures folder: XDG_PICTURES_DIR from $XDG_CONFIG_HOME/user-dirs.dirs (or
// ~/.config/user-dirs.dirs), with only a leading $HOME expanded; else ~/Pictures. Not created.
std::string PicturesDir();
// Reads one `XDG_..._DIR="..."` entry of a user-dirs.dirs text; "" when it is missing or not
// of the forms "$HOME/..." or "/...". Nothing else in the value is expanded.
std::string UserDirFromText(const std::string& text, const std::string& key,
                            const std::string& home);
// Puts the data folder elsewhere (--data-dir); an empty path restores the default.
void SetDataDir(std::string dir);

}  // namespace stage::Paths
