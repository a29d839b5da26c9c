#pragma once
// Internal to stage: synthesized clips kept on disk between runs, in the cache folder, one
// file per recipe named by the hash of its key (rate, kind and recipe text). A file that
// does not hold exactly its key's clip is ignored and written again.
#include <memory>
#include <string>

#include "stage/audio/synth.h"

namespace stage::ClipCache {

// The folder in the cache folder that holds the clips of one synthesizer version
// (Paths::CacheDir(), which may log: call it on the frame thread). The first call of a run
// removes the clips of other versions. Read and Write log nothing; any thread may call them.
std::string Folder(const std::string& version);
// The clip stored for `key`; null when there is none (or it is unreadable).
std::shared_ptr<const PcmClip> Read(const std::string& folder, const std::string& key);
// Stores the clip for `key`; failures are silent (the cache is only a shortcut).
void Write(const std::string& folder, const std::string& key, const PcmClip& clip);

}  // namespace stage::ClipCache
