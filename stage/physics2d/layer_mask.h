#pragma once
// Named collider layers and masks of layers.
//
// Layers are numbered 0..31. "Default" is layer 0; every other name gets the next free
// number the first time it is used (by a collider, a mask in scene data or a call below).
// The numbering is shared by the whole run.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "stage/core/type_registry.h"

namespace stage {

// A set of layers, one bit per layer number.
struct LayerMask {
    uint32_t bits = 0;

    static constexpr LayerMask All() { return {0xffffffffu}; }
    static constexpr LayerMask None() { return {0}; }
    // The layers of these names (unknown names are registered).
    static LayerMask FromNames(std::initializer_list<std::string_view> names);
    static LayerMask FromNames(const std::vector<std::string>& names);

    bool Empty() const { return bits == 0; }
    bool Contains(int layer) const { return layer >= 0 && layer < 32 && (bits >> layer) & 1u; }
    LayerMask operator|(LayerMask o) const { return {bits | o.bits}; }
    bool operator==(const LayerMask&) const = default;
};

namespace Physics2D {
constexpr int kMaxLayers = 32;

// Number of the layer `name`, registering it when new. Logs and returns -1 for an empty
// name or when all 32 layers are taken.
int NameToLayer(std::string_view name);
// Name of a layer number; empty when unused or out of range.
std::string LayerToName(int layer);
// Mask holding only the layer `name` (empty when the name cannot be registered).
LayerMask LayerToMask(std::string_view name);
}  // namespace Physics2D

// Scene data writes a mask as a list of layer names (["Default", "Targets"]), a single
// name, or a number holding the bits.
template <>
struct FieldTraits<LayerMask> {
    static constexpr const char* kKind = "layer mask (list of layer names)";
    static bool Read(const Json& j, LayerMask& out, DataContext& ctx);
    static Json Write(LayerMask mask, DataContext& ctx);
};

}  // namespace stage
