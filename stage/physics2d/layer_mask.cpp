/*
 * Keeps one shared table of layer names in which a name's index is its bit position in a
 * LayerMask. Looking a name up also registers it, so building a mask from names or reading one
 * from scene data can use up slots. Numbers depend on the order of first use, so a mask written as
 * names survives a different numbering, while one written as bits does not.
 */
#include "stage/physics2d/layer_mask.h"

#include <array>

#include "stage/core/log.h"
#include "stage/core/run_state.h"

namespace stage {
namespace {

struct LayerNames {
    std::array<std::string, Physics2D::kMaxLayers> names;
    int count = 1;
    LayerNames() { names[0] = "Default"; }
};

LayerNames& Layers() {
    static LayerNames layers;
    return layers;
}
// Layers are numbered in the order a run first names them.
STAGE_RUN_STATE_RESET(LayerNames) {
    // A mask or index kept from before this reset may stand for other names afterwards.
    Layers() = LayerNames();
}

}  // namespace

namespace Physics2D {

int NameToLayer(std::string_view name) {
    if (name.empty()) {
        Log::Warning("Physics2D: empty layer name");
        return -1;
    }
    LayerNames& l = Layers();
    for (int i = 0; i < l.count; ++i)
        if (l.names[i] == name) return i;
    if (l.count == kMaxLayers) {
        Log::Error("Physics2D: no room for layer '" + std::string(name) + "' (all " +
                   std::to_string(kMaxLayers) + " layers are in use)");
        return -1;
    }
    l.names[l.count] = std::string(name);
    return l.count++;
}

std::string LayerToName(int layer) {
    const LayerNames& l = Layers();
    return layer >= 0 && layer < l.count ? l.names[layer] : std::string();
}

LayerMask LayerToMask(std::string_view name) {
    int layer = NameToLayer(name);
    // A failed lookup must not reach the shift, since shifting by -1 is undefined. Layer 3 gives
    // 1u << 3 = 8.
    return layer < 0 ? LayerMask::None() : LayerMask{1u << layer};
}

}  // namespace Physics2D

LayerMask LayerMask::FromNames(std::initializer_list<std::string_view> names) {
    LayerMask m;
    for (std::string_view n : names) m = m | Physics2D::LayerToMask(n);
    return m;
}

LayerMask LayerMask::FromNames(const std::vector<std::string>& names) {
    LayerMask m;
    for (const std::string& n : names) m = m | Physics2D::LayerToMask(n);
    return m;
}

bool FieldTraits<LayerMask>::Read(const Json& j, LayerMask& out, DataContext& ctx) {
    if (j.is_number_integer()) {
        // Going through int64_t lets both 4294967295 and -1 come out as all 32 bits set.
        out.bits = static_cast<uint32_t>(j.get<int64_t>());
        return true;
    }
    if (j.is_string()) {
        out = Physics2D::LayerToMask(j.get<std::string>());
        return true;
    }
    if (!j.is_array()) return false;
    out = LayerMask::None();
    for (const Json& e : j) {
        if (!e.is_string()) {
            ctx.Problem("expected a layer name");
            // A bad element is reported and skipped; the names around it still count.
            continue;
        }
        out = out | Physics2D::LayerToMask(e.get<std::string>());
    }
    return true;
}

Json FieldTraits<LayerMask>::Write(LayerMask mask, DataContext&) {
    Json names = Json::array();
    for (int i = 0; i < Physics2D::kMaxLayers; ++i) {
        if (!mask.Contains(i)) continue;
        std::string name = Physics2D::LayerToName(i);
        // One unnamed bit turns the whole mask into a number: bits 0 and 5, with only bit 0 named,
        // give 33.
        if (name.empty()) return static_cast<int64_t>(mask.bits);  // bits without names
        names.push_back(name);
    }
    return names;
}

}  // namespace stage
