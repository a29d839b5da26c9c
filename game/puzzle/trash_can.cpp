#include "game/puzzle/trash_can.h"

#include "game/puzzle/operating_arm_ctrl.h"
#include "game/puzzle/puzzle_ctrl.h"
#include "stage/core/log.h"

namespace wl {

STAGE_REGISTER(TrashCan) {
    t.Method("DeleteItems", &TrashCan::DeleteItems);
}

void TrashCan::OnTriggerEnter2D(stage::Collider2D* other) {
    if (other && AddOnce(collisionGOs, other->GetGameObject())) Changed();
}

void TrashCan::OnTriggerExit2D(stage::Collider2D* other) {
    if (other && RemoveFrom(collisionGOs, other->GetGameObject())) Changed();
}

void TrashCan::Changed() {
    std::erase_if(collisionGOs, [](const auto& r) { return !r; });
    isOpen = !collisionGOs.empty();
    stage::Log::Info(isOpen ? "Open" : "Closed");
}

void TrashCan::Update() {
    // The finger that moves the handle's piece, not the mouse: a release seen in its frame
    // (or, when the handle hears it later in the frame, the next one).
    PuzzleCtrl* ctrl = PuzzleCtrl::Instance();
    OperatingArmCtrl* arm = ctrl ? ctrl->operatingArmCtrl.Get() : nullptr;
    const bool dragging = arm && arm->isActive && arm->isDraging;
    if (isOpen && wasDragging_ && !dragging && arm && arm->isActive) DeleteItems();
    wasDragging_ = dragging;
}

void TrashCan::DeleteItems() {
    std::vector<stage::Ref<stage::GameObject>> items = std::move(collisionGOs);
    collisionGOs.clear();
    for (auto it = items.rbegin(); it != items.rend(); ++it)
        if (*it)
            if (auto* piece = (*it)->GetComponent<PuzzleItem>()) piece->DeleteSelf();
    isOpen = false;
    if (PuzzleCtrl* ctrl = PuzzleCtrl::Instance()) ctrl->DestoryPickUpItem();
}

}  // namespace wl
