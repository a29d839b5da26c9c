/*
 * Turns a folder and a key into one file path and moves sample data between that file and a
 * PcmClip. Folder() names a directory after a version string; Read() and Write() then reach the
 * same file through FileOf(). On disk a raw Header comes first, then the key's bytes, then the
 * float samples. The hash only names the file, so two keys may share one, and Read() compares the
 * stored key before it accepts anything.
 */
#include "stage/audio/clip_cache.h"

#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <set>

#include "stage/platform/paths.h"

namespace stage::ClipCache {
namespace {

// Eight bytes with no terminating zero, hence memcpy and memcmp. Changing it makes Read() refuse
// every file written before.
constexpr char kMagic[8] = {'W', 'L', 'P', 'C', 'M', '0', '0', '1'};

uint64_t Hash(const std::string& text) {  // FNV-1a
    uint64_t h = 1469598103934665603ull;
    for (unsigned char c : text) h = (h ^ c) * 1099511628211ull;
    return h;
}

std::string FileOf(const std::string& folder, const std::string& key) {
    char name[32];
    std::snprintf(name, sizeof name, "%016llx.pcm", static_cast<unsigned long long>(Hash(key)));
    return folder + "/" + name;
}

// Stored as raw memory in the machine's byte order, so reordering or resizing a field changes the
// file format.
struct Header {
    char magic[8];
    uint32_t rate;
    uint32_t keySize;
    uint64_t samples;
};

}  // namespace

std::string Folder(const std::string& version) {
    char name[32];
    std::snprintf(name, sizeof name, "%016llx", static_cast<unsigned long long>(Hash(version)));
    const std::filesystem::path root = Paths::CacheDir() + "/sound";
    static std::mutex mutex;
    static std::set<std::string> cleaned;  // versions whose old siblings are gone this run
    std::lock_guard lock(mutex);
    // The insert succeeds once per root and version, so later calls skip the sweep.
    if (cleaned.insert(root.string() + "/" + name).second) {
        std::error_code ec;
        for (const auto& e : std::filesystem::directory_iterator(root, ec))
            if (e.path().filename() != name) std::filesystem::remove_all(e.path(), ec);
    }
    return (root / name).string();
}

std::shared_ptr<const PcmClip> Read(const std::string& folder, const std::string& key) {
    std::FILE* f = std::fopen(FileOf(folder, key).c_str(), "rb");
    if (!f) return nullptr;
    std::shared_ptr<PcmClip> clip;
    Header h{};
    std::string stored;
    // Both sizes are checked before they drive a resize, so a damaged header cannot ask for 2^28
    // samples (1 GiB of floats) or more.
    if (std::fread(&h, sizeof h, 1, f) == 1 && std::memcmp(h.magic, kMagic, 8) == 0 &&
        h.keySize == key.size() && h.samples < (uint64_t(1) << 28)) {
        stored.resize(h.keySize);
        if (std::fread(stored.data(), 1, stored.size(), f) == stored.size() && stored == key) {
            auto c = std::make_shared<PcmClip>();
            c->rate = int(h.rate);
            c->samples.resize(size_t(h.samples));
            if (std::fread(c->samples.data(), sizeof(float), c->samples.size(), f) ==
                    c->samples.size() &&
                std::fgetc(f) == EOF)
                clip = std::move(c);
        }
    }
    std::fclose(f);
    return clip;
}

void Write(const std::string& folder, const std::string& key, const PcmClip& clip) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    const std::string path = FileOf(folder, key);
    // Written aside, then renamed: a reader never sees half a file.
    const std::string temp = path + "." + std::to_string(::getpid()) + ".tmp";
    std::FILE* f = std::fopen(temp.c_str(), "wb");
    if (!f) return;
    Header h{};
    std::memcpy(h.magic, kMagic, 8);
    h.rate = uint32_t(clip.rate);
    h.keySize = uint32_t(key.size());
    h.samples = clip.samples.size();
    bool ok = std::fwrite(&h, sizeof h, 1, f) == 1 &&
              std::fwrite(key.data(), 1, key.size(), f) == key.size() &&
              std::fwrite(clip.samples.data(), sizeof(float), clip.samples.size(), f) ==
                  clip.samples.size();
    // fclose() comes first in the expression so that the file is closed even after a failed write;
    // it also reports errors from flushing.
    ok = std::fclose(f) == 0 && ok;
    if (ok) std::filesystem::rename(temp, path, ec);
    if (!ok || ec) std::filesystem::remove(temp, ec);
}

}  // namespace stage::ClipCache
