#pragma once
// Where the game finds its content and baked art. Both live in share/wandlight beside the
// executable's folder: <prefix>/bin/wandlight reads <prefix>/share/wandlight, and a program
// in the build tree (build/app, build/tests) reads build/share/wandlight, which the build
// links to the sources' content/ and fills with baked art. Environment variables override.
#include <string>

namespace stage::Paths {

// $WANDLIGHT_CONTENT, else <share>/content.
std::string ContentDir();
// $WANDLIGHT_ART, else <share>/art.
std::string ArtDir();
// The share/wandlight folder beside the running executable ("share/wandlight" relative to
// the working folder when the executable's own path cannot be read).
std::string ShareDir();

}  // namespace stage::Paths
