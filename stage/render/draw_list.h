#pragma once
// The draw order of everything visible, built from the hierarchy of the loaded scenes.
// The renderer draws it; the pointer's raycast walks it backwards. Internal to stage.
#include <memory>
#include <vector>

#include "stage/core/math.h"
#include "stage/core/transform.h"

namespace stage {

class Component;
class GameObject;

struct DrawItem {
    enum class Kind : unsigned char { Graphic, Sprite, Particles };
    Kind kind;
    Component* component;
    float alpha;          // product of the canvas groups above (1 outside canvases)
    int clip;             // index into DrawList::Clips(), -1 for none
    bool blocksRaycasts;  // the canvas groups above let the pointer through to it
    Affine world;         // the object's local to world matrix this frame
    Rect rect;            // its rectangle in local space (zero for plain transforms)
};

struct DrawLayer {
    int order = 0;     // sorting order
    int sequence = 0;  // hierarchy position, for equal orders
    bool canvas = false;
    std::vector<DrawItem> items;
};

class DrawList {
public:
    // Walks every loaded scene (kept objects too) in hierarchy order. For a picture capture,
    // canvases left out of captures are skipped with their subtrees.
    void Build(bool forCapture = false);
    // The same order, for the pointer's raycast alone: items' world and rect are left unset
    // and no clip rectangles are made (a raycast reads neither).
    void BuildOrder();
    // Layers bottom first.
    const std::vector<DrawLayer*>& Layers() const { return sorted_; }
    // Clip rectangles in screen pixels (origin bottom-left).
    const std::vector<Rect>& Clips() const { return clips_; }
    size_t ItemCount() const;

private:
    DrawLayer* NewLayer(int order, bool canvas);
    // What a subtree takes from the objects above it.
    struct Above {
        DrawLayer* canvasLayer = nullptr;
        float alpha = 1;
        bool blocks = true;
        int clip = -1;
        const Affine* world = nullptr;  // null at the top
        Rect rect;
    };
    void Walk();
    void Visit(GameObject* o, Above above);

    std::vector<std::unique_ptr<DrawLayer>> pool_;
    size_t used_ = 0;
    bool forCapture_ = false;
    bool placement_ = true;  // worlds, rectangles and clips are wanted
    std::vector<DrawLayer*> sorted_;
    std::vector<Rect> clips_;
};

}  // namespace stage
