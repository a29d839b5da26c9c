#pragma once
// The building puzzle's bin (its 2D collider a trigger): a piece in the handle let go over
// it is thrown away, with the piece it stands for. It is open while anything overlaps it
// (logged "Open" / "Closed").
//   {"type": "TrashCan"}
#include <vector>

#include "stage/core/component.h"
#include "stage/physics2d/collider2d.h"

namespace wl {

class TrashCan : public stage::Component, public stage::TriggerHandler2D {
    STAGE_COMPONENT(TrashCan, stage::Component)
public:
    std::vector<stage::Ref<stage::GameObject>> collisionGOs;

    // Every piece over the can vanishes (the last first), and the piece being edited goes.
    void DeleteItems();
    bool IsOpen() const { return isOpen; }

    void OnTriggerEnter2D(stage::Collider2D* other) override;
    void OnTriggerExit2D(stage::Collider2D* other) override;

protected:
    void Update() override;

private:
    void Changed();

    bool isOpen = false;
    bool wasDragging_ = false;  // the handle's finger was down at the last frame
};

}  // namespace wl
