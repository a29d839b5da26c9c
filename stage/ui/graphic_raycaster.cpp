/*
 * Turns the graphics under a screen point into raycast results, topmost first, each with the
 * sorting order of its canvas's layer.
 */
#include "stage/ui/graphic_raycaster.h"

#include "stage/ui/canvas.h"
#include "stage/ui/graphic.h"

namespace stage {

void GraphicRaycaster::Raycast(Vec2 screen, std::vector<RaycastResult>& out) {
    for (Graphic* g : Graphic::RaycastAll(screen)) {
        Canvas* canvas = g->GetCanvas();
        out.push_back(
            {Ref<GameObject>(g->GetGameObject()), canvas ? canvas->EffectiveSortingOrder() : 0});
    }
}

}  // namespace stage
