#pragma once
// Hits world objects (no RectTransform) by their enabled 2D colliders under the pointer. The
// user decides which objects count and how near each is: the UI's Draggable installs one
// that takes dragged objects, nearest first by their sprite renderer's sorting order.
#include <vector>

#include "stage/input/event_system.h"

namespace stage {

class ColliderRaycaster final : public Raycaster {
public:
    using Filter = bool (*)(const GameObject*);
    using Order = int (*)(GameObject*);

    ColliderRaycaster(Filter accepts, Order sortingOrder);
    ~ColliderRaycaster() override;
    // Adds one to the running engine's event system unless it has one already.
    static void EnsureInstalled(Filter accepts, Order sortingOrder);
    static bool Installed();

    void Raycast(Vec2 screen, std::vector<RaycastResult>& out) override;
    int Priority() const override { return 0; }

private:
    Filter accepts_;
    Order sortingOrder_;
};

}  // namespace stage
