/*
 * Turns the hierarchy of live, active objects into draw layers sorted bottom first. Build and
 * BuildOrder set the mode flags and run Walk, which sends each root through Visit, depth first.
 * Visit passes canvas layer, fade, clip and placement down by value, so what one object changes
 * reaches its own subtree and not its siblings. Layers are pooled and refilled by the next walk,
 * so pointers taken from Layers() describe the latest walk alone.
 */
#include "stage/render/draw_list.h"

#include <algorithm>
#include <unordered_map>

#include "stage/core/game_object.h"
#include "stage/render/canvas_parts.h"
#include "stage/render/particle_system.h"
#include "stage/render/sprite_renderer.h"

namespace stage {
namespace {

// What a component is to the renderer, found once per type (this runs for every component
// every frame, too often for dynamic_cast).
enum class Role : unsigned char { Other, Canvas, Group, Graphic, Sprite, Particles, Mask };

Role RoleOf(const Component* c) {
    // Keyed by the address of the type's info and kept for the life of the process. The IsA chain
    // below runs once per type, and the first match wins.
    static std::unordered_map<const TypeInfo*, Role> roles;
    const TypeInfo* t = &c->Type();
    auto it = roles.find(t);
    if (it != roles.end()) return it->second;
    Role r = Role::Other;
    if (t->IsA(CanvasLayer::StaticType()))
        r = Role::Canvas;
    else if (t->IsA(CanvasFade::StaticType()))
        r = Role::Group;
    else if (t->IsA(CanvasDrawable::StaticType()))
        r = Role::Graphic;
    else if (t->IsA(SpriteRenderer::StaticType()))
        r = Role::Sprite;
    else if (t->IsA(ParticleSystem::StaticType()))
        r = Role::Particles;
    else if (t->IsA(CanvasClip::StaticType()))
        r = Role::Mask;
    roles.emplace(t, r);
    return r;
}

Rect Intersect(const Rect& a, const Rect& b) {
    float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    float x1 = std::min(a.x + a.width, b.x + b.width),
          y1 = std::min(a.y + a.height, b.y + b.height);
    // Rectangles that don't meet give zero size instead of a negative one: spans 0..10 and 20..30
    // give x0 = 20, x1 = 10, width 0.
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

}  // namespace

DrawLayer* DrawList::NewLayer(int order, bool canvas) {
    // The pool holds pointers, so a DrawLayer stays put when the vector grows; Above::canvasLayer
    // relies on that while Visit goes on adding layers.
    if (used_ == pool_.size()) pool_.push_back(std::make_unique<DrawLayer>());
    DrawLayer* l = pool_[used_].get();
    l->order = order;
    l->sequence = int(used_);
    l->canvas = canvas;
    // Clearing keeps the vector's capacity, so later frames seldom need to allocate.
    l->items.clear();
    ++used_;
    return l;
}

void DrawList::Build(bool forCapture) {
    forCapture_ = forCapture;
    placement_ = true;
    Walk();
}

void DrawList::BuildOrder() {
    forCapture_ = false;
    placement_ = false;
    Walk();
}

void DrawList::Walk() {
    used_ = 0;
    clips_.clear();
    for (GameObject* root : AllRootObjects()) Visit(root, Above{});
    sorted_.clear();
    // Layers that received no items, such as a canvas with nothing to draw, are dropped here.
    for (size_t i = 0; i < used_; ++i)
        if (!pool_[i]->items.empty()) sorted_.push_back(pool_[i].get());
    // Layers were made in hierarchy order, and the stable sort keeps that order among equal
    // sorting orders.
    std::stable_sort(sorted_.begin(), sorted_.end(),
                     [](const DrawLayer* a, const DrawLayer* b) { return a->order < b->order; });
}

size_t DrawList::ItemCount() const {
    size_t n = 0;
    for (const DrawLayer* l : sorted_) n += l->items.size();
    return n;
}

void DrawList::Visit(GameObject* o, Above above) {
    if (!o->IsAlive() || !o->ActiveInHierarchy()) return;
    const auto& comps = o->Components();
    // The clip from above, fixed before this object's own mask is seen: a mask clips the children,
    // not the graphics beside it.
    const int clip = above.clip;
    // Placement from the top down: each rectangle lies in its parent's.
    Affine world;
    Rect rect;
    if (placement_) {
        const Transform* t = o->GetTransform();
        world = t->LocalMatrixIn(above.rect);
        if (above.world) world = *above.world * world;
        rect = t->RectIn(above.rect);
    }

    // Canvases and groups first: they shape everything on this object and below.
    for (const auto& c : comps) {
        if (!c->IsAlive()) continue;
        Role role = RoleOf(c.get());
        if (role == Role::Canvas) {
            auto* cv = static_cast<CanvasLayer*>(c.get());
            if (!cv->Enabled()) return;  // a switched-off canvas hides its subtree
            if (forCapture_ && cv->LeftOutOfCaptures()) return;
            // A nested canvas that doesn't override sorting adds its items to the enclosing
            // canvas's layer, at their place in the hierarchy.
            if (!above.canvasLayer || cv->OverridesSorting())
                above.canvasLayer = NewLayer(cv->LayerSortingOrder(), true);
        } else if (role == Role::Group && c->Enabled()) {
            auto* g = static_cast<CanvasFade*>(c.get());
            // With 0.5 from above and a group of 0.5, the result is 0.25; a group that ignores its
            // parents gives 0.5 and also drops their raycast setting.
            if (g->IgnoresParentFades()) {
                above.alpha = g->FadeAlpha();
                above.blocks = g->FadeBlocksRaycasts();
            } else {
                above.alpha *= g->FadeAlpha();
                above.blocks = above.blocks && g->FadeBlocksRaycasts();
            }
        }
    }
    above.alpha = Mathf::Clamp01(above.alpha);

    int childClip = clip;
    // A second pass, so a canvas or group applies to its object's graphics whatever the order of
    // the components.
    for (const auto& c : comps) {
        Component* comp = c.get();
        if (!comp->IsAlive() || !comp->Enabled()) continue;
        switch (RoleOf(comp)) {
            case Role::Graphic:
                if (above.canvasLayer)
                    above.canvasLayer->items.push_back({DrawItem::Kind::Graphic, comp, above.alpha,
                                                        clip, above.blocks, world, rect});
                break;
            case Role::Sprite:
                // Each sprite gets a layer of its own, so it sorts by its own order against
                // canvases and other sprites. Canvas fades and clips don't apply to it.
                NewLayer(static_cast<SpriteRenderer*>(comp)->sortingOrder, false)
                    ->items.push_back(
                        {DrawItem::Kind::Sprite, comp, 1.0f, -1, above.blocks, world, rect});
                break;
            case Role::Particles:
                // Under a canvas, particles follow the canvas's order and fade, and their own
                // sortingOrder isn't read.
                if (above.canvasLayer)
                    above.canvasLayer->items.push_back({DrawItem::Kind::Particles, comp,
                                                        above.alpha, clip, above.blocks, world,
                                                        rect});
                else
                    NewLayer(static_cast<ParticleSystem*>(comp)->sortingOrder, false)
                        ->items.push_back(
                            {DrawItem::Kind::Particles, comp, 1.0f, -1, above.blocks, world, rect});
                break;
            case Role::Mask: {
                if (!placement_) break;
                Rect r = static_cast<CanvasClip*>(comp)->ScreenRect();
                // Nested masks narrow each other, so one stored rectangle is enough for an item.
                // Entries are only appended during a walk, which keeps earlier indices valid.
                if (clip >= 0) r = Intersect(r, clips_[size_t(clip)]);
                clips_.push_back(r);
                childClip = int(clips_.size()) - 1;
                break;
            }
            default:
                break;
        }
    }

    above.clip = childClip;
    // Points at this call's local, which outlives the recursive calls that read it.
    above.world = &world;
    above.rect = rect;
    for (size_t i = 0; i < o->ChildCount(); ++i) Visit(o->Child(i), above);
}

}  // namespace stage
