#pragma once
// Hits on graphics with raycastTarget on, through canvas groups and rectangular masks.
#include <memory>
#include <vector>

#include "stage/input/event_system.h"

namespace stage {

class GraphicRaycaster final : public Raycaster {
public:
    void Raycast(Vec2 screen, std::vector<RaycastResult>& out) override;
    int Priority() const override { return 100; }

    // For EventSystem::AddDefaultRaycaster.
    static std::unique_ptr<Raycaster> Make() { return std::make_unique<GraphicRaycaster>(); }
};

}  // namespace stage
