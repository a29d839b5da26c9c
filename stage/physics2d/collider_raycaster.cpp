/*
 * Lets the event system hit world objects through their 2D colliders. EnsureInstalled hands one
 * raycaster to the running event system, which owns it from then on, while g_installed keeps a
 * plain pointer that the destructor clears. Raycast filters the colliders under the point and
 * appends them by sorting order.
 */
#include "stage/physics2d/collider_raycaster.h"

#include <algorithm>
#include <memory>

#include "stage/physics2d/physics2d.h"
#include "stage/platform/screen.h"

namespace stage {
namespace {
// The raycaster the running event system holds, if any (cleared when it goes).
ColliderRaycaster* g_installed = nullptr;
}  // namespace

ColliderRaycaster::ColliderRaycaster(Filter accepts, Order sortingOrder)
    : accepts_(accepts), sortingOrder_(sortingOrder) {}

ColliderRaycaster::~ColliderRaycaster() {
    if (g_installed == this) g_installed = nullptr;
}

void ColliderRaycaster::EnsureInstalled(Filter accepts, Order sortingOrder) {
    // The first caller's functions stay in force; later calls with other ones change nothing.
    if (g_installed) return;
    EventSystem* events = EventSystem::TryGet();
    if (!events) return;
    auto raycaster = std::make_unique<ColliderRaycaster>(accepts, sortingOrder);
    // Taken before the move below, which leaves the unique_ptr empty.
    g_installed = raycaster.get();
    events->AddRaycaster(std::move(raycaster));
}

bool ColliderRaycaster::Installed() {
    return g_installed != nullptr;
}

void ColliderRaycaster::Raycast(Vec2 screen, std::vector<RaycastResult>& out) {
    // Hits already in the list stay where they are; the sort starts at this index.
    size_t first = out.size();
    for (Collider2D* c : Physics2D::OverlapPointAll(Screen::ScreenToWorldPoint(screen).xy())) {
        GameObject* o = c->GetGameObject();
        // Without a filter, every object that has no RectTransform counts.
        if (o->GetRectTransform() || (accepts_ && !accepts_(o))) continue;
        out.push_back({Ref<GameObject>(o), sortingOrder_ ? sortingOrder_(o) : 0});
    }
    // Colliders come in reverse hierarchy order; the sorting order decides first.
    std::stable_sort(out.begin() + long(first), out.end(),
                     [](const RaycastResult& a, const RaycastResult& b) {
                         return a.sortingOrder > b.sortingOrder;
                     });
}

}  // namespace stage
