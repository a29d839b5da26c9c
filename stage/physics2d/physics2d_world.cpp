/*
 * Keeps one entry per registered collider, with its world shape cached and a proxy in a Box2D
 * dynamic tree, and answers overlap queries and trigger events from them. Sync() has to run before
 * the tree is searched, since the tree knows only the boxes last placed. Pass() then compares the
 * pairs it finds with the stored ones and queues exits, enters and stays. Deliver() drains that
 * queue, and Remove() feeds the same queue when a collider leaves between passes or during a
 * delivery.
 */
#include "stage/physics2d/physics2d_world.h"

#include <box2d/b2_dynamic_tree.h>

#include <algorithm>
#include <exception>
#include <map>

#include "stage/core/dispatch.h"
#include "stage/core/engine.h"
#include "stage/core/game_object.h"
#include "stage/core/log.h"
#include "stage/core/transform.h"
#include "stage/physics2d/collider2d.h"
#include "stage/physics2d/hierarchy_order.h"
#include "stage/physics2d/internal/world_shape.h"

namespace stage {

using physics2d::HierarchyOrder;
using physics2d::Placement2D;
using physics2d::WorldShape;

namespace {

// Adapts a callable to the callback that b2DynamicTree::Query expects. The tree compares enlarged
// boxes, so a visited proxy is only a candidate and the visitor must test the exact shape.
// Returning true keeps the search going.
template <class F>
struct TreeQuery {
    const b2DynamicTree* tree;
    F visit;
    bool QueryCallback(int32 proxy) {
        visit(proxy);
        return true;
    }
};

template <class F>
void QueryTree(const b2DynamicTree& tree, const b2AABB& box, F visit) {
    TreeQuery<F> q{&tree, std::move(visit)};
    tree.Query(&q, box);
}

enum class TriggerKind { Enter, Stay, Exit };

}  // namespace

struct Physics2DWorld::Impl {
    // The tree holds the entry's raw address as user data, so an entry must not move, and its
    // proxy must be destroyed before it is.
    struct Entry {
        Ref<Collider2D> ref;
        Collider2D* collider = nullptr;
        uint64_t id = 0;
        // Stays -1 while the shape is empty; the collider is then in the map, but no query or pair
        // search reaches it.
        int proxy = -1;
        bool placed = false;
        Placement2D placement;
        LocalShape2D local;
        WorldShape shape;
        bool trigger = false;
        std::string layerName;
        uint32_t layerBit = 1;
    };
    // A pair of overlapping colliders, keyed by their ids (a < b).
    struct Pair {
        uint64_t a = 0, b = 0;
        Collider2D* ca = nullptr;
        Collider2D* cb = nullptr;
        // Order and identity come from the ids alone; the pointers are just carried along.
        bool operator<(const Pair& o) const { return a != o.a ? a < o.a : b < o.b; }
        bool SameAs(const Pair& o) const { return a == o.a && b == o.b; }
    };
    struct Event {
        TriggerKind kind;
        Collider2D* first;
        Collider2D* second;
        // Refs, so that Send() can notice an object destroyed while the event was waiting.
        Ref<GameObject> firstObject, secondObject;
    };

    b2DynamicTree tree;
    std::map<uint64_t, std::unique_ptr<Entry>> entries;
    // The set operations in Pass() depend on this order; erasing pairs keeps it.
    std::vector<Pair> pairs;  // sorted
    std::vector<Event> queue;
    // Set while Deliver() runs, so that a nested call only leaves its events in the queue.
    bool delivering = false;
    LocalShape2D scratch;

    ~Impl() {
        for (auto& [id, e] : entries)
            if (e->proxy >= 0) tree.DestroyProxy(e->proxy);
    }

    void Place(Entry& e);
    void Sync();
    void Drop(std::map<uint64_t, std::unique_ptr<Entry>>::iterator it);
    void FindPairs(std::vector<Pair>& found);
    void Pass();
    void Queue(TriggerKind kind, std::vector<Pair>& list, HierarchyOrder& order);
    void Deliver();
    static void Send(TriggerKind kind, const Ref<GameObject>& object, Collider2D* other);
};

// Refreshes one entry from its collider. The trigger flag and layer are read on each call, but the
// world shape is rebuilt only when the placement or local shape differs, so a collider at rest
// causes no tree update.
void Physics2DWorld::Impl::Place(Entry& e) {
    Collider2D& c = *e.collider;
    e.trigger = c.isTrigger;
    if (!e.placed || e.layerName != c.layer) {
        e.layerName = c.layer;
        e.layerBit = 1u << c.LayerIndex();
    }
    Transform* t = c.GetTransform();
    // Without a transform, local coordinates are taken as world coordinates.
    Placement2D placement = t ? Placement2D::Of(t->LocalToWorld()) : Placement2D{};
    c.GetLocalShape(scratch);
    if (e.placed && placement == e.placement && scratch == e.local) return;
    e.placed = true;
    e.placement = placement;
    // Hands the new shape to the entry without copying and leaves the old buffers in scratch.
    std::swap(e.local, scratch);
    physics2d::BuildWorldShape(e.local, e.placement, e.shape);
    // An empty shape leaves the tree; once it has area again, the next branch makes a new proxy.
    if (e.shape.Empty()) {
        if (e.proxy >= 0) tree.DestroyProxy(e.proxy);
        e.proxy = -1;
    } else if (e.proxy < 0) {
        e.proxy = tree.CreateProxy(e.shape.aabb, &e);
    } else {
        // Zero displacement keeps the tree from stretching the box in a direction of travel.
        tree.MoveProxy(e.proxy, e.shape.aabb, b2Vec2(0, 0));
    }
}

// The proxy goes first, or the tree would keep a pointer to a freed entry. Stored pairs are left
// to the caller.
void Physics2DWorld::Impl::Drop(std::map<uint64_t, std::unique_ptr<Entry>>::iterator it) {
    if (it->second->proxy >= 0) tree.DestroyProxy(it->second->proxy);
    entries.erase(it);
}

void Physics2DWorld::Impl::Sync() {
    for (auto it = entries.begin(); it != entries.end();) {
        if (!it->second->ref) {
            // Gone without being switched off; nothing can be told about it safely.
            uint64_t id = it->first;
            // Left in place, these pairs would become exits in the next Pass(), and queuing them
            // would read the dead collider.
            std::erase_if(pairs, [id](const Pair& p) { return p.a == id || p.b == id; });
            // Step past the element before Drop() erases it and invalidates its iterator.
            auto dead = it++;
            Drop(dead);
            continue;
        }
        Place(*it->second);
        ++it;
    }
}

// Searches from triggers only, so two plain colliders never pair. Needs placed shapes, and returns
// pairs sorted by id as Pass() requires.
void Physics2DWorld::Impl::FindPairs(std::vector<Pair>& found) {
    for (auto& [id, owned] : entries) {
        Entry* e = owned.get();
        if (!e->trigger || e->proxy < 0) continue;
        QueryTree(tree, e->shape.aabb, [&, e](int32 proxy) {
            auto* o = static_cast<Entry*>(tree.GetUserData(proxy));
            // Two triggers find each other, and the search from the lower id keeps the pair: with
            // triggers 4 and 9, the search from 9 skips 4. A plain collider 2 is kept by trigger
            // 9, since it starts no search itself.
            if (o == e || (o->trigger && o->id < e->id)) return;  // each pair once
            if (o->collider->GetGameObject() == e->collider->GetGameObject()) return;
            if (!e->shape.Overlaps(o->shape)) return;
            if (e->id < o->id)
                found.push_back({e->id, o->id, e->collider, o->collider});
            else
                found.push_back({o->id, e->id, o->collider, e->collider});
        });
    }
    std::sort(found.begin(), found.end());
    found.erase(std::unique(found.begin(), found.end(),
                            [](const Pair& x, const Pair& y) { return x.SameAs(y); }),
                found.end());
}

// Puts the two sides of each pair in hierarchy order, then sorts the pairs by first and second
// side. Sharing `order` between calls means each key is computed once.
void Physics2DWorld::Impl::Queue(TriggerKind kind, std::vector<Pair>& list, HierarchyOrder& order) {
    std::vector<Event> events;
    events.reserve(list.size());
    for (const Pair& p : list) {
        bool swap = order.KeyOf(p.cb) < order.KeyOf(p.ca);
        Collider2D* first = swap ? p.cb : p.ca;
        Collider2D* second = swap ? p.ca : p.cb;
        events.push_back({kind, first, second, first->GetGameObject(), second->GetGameObject()});
    }
    std::stable_sort(events.begin(), events.end(), [&](const Event& x, const Event& y) {
        const auto& xf = order.KeyOf(x.first);
        const auto& yf = order.KeyOf(y.first);
        if (xf != yf) return xf < yf;
        return order.KeyOf(x.second) < order.KeyOf(y.second);
    });
    // Each list is sorted by itself and appended, so groups do not mix and events already waiting
    // stay ahead.
    queue.insert(queue.end(), events.begin(), events.end());
}

void Physics2DWorld::Impl::Pass() {
    Sync();
    std::vector<Pair> found;
    FindPairs(found);
    std::vector<Pair> exits, enters, stays;
    // Example: stored pairs (1,2), (1,3) and found pairs (1,3), (2,3) give exit (1,2), enter (2,3)
    // and stay (1,3).
    std::set_difference(pairs.begin(), pairs.end(), found.begin(), found.end(),
                        std::back_inserter(exits));
    std::set_difference(found.begin(), found.end(), pairs.begin(), pairs.end(),
                        std::back_inserter(enters));
    std::set_intersection(pairs.begin(), pairs.end(), found.begin(), found.end(),
                          std::back_inserter(stays));
    // Stored before delivery, so that if a handler switches a collider off, Remove() finds the
    // pairs that have just entered and can send their exits.
    pairs = std::move(found);
    if (exits.empty() && enters.empty() && stays.empty()) return;
    HierarchyOrder order;
    Queue(TriggerKind::Exit, exits, order);
    Queue(TriggerKind::Enter, enters, order);
    Queue(TriggerKind::Stay, stays, order);
    Deliver();
}

void Physics2DWorld::Impl::Deliver() {
    if (delivering) return;
    delivering = true;
    // Index loop: handlers that switch colliders off append exits to this queue.
    for (size_t i = 0; i < queue.size(); ++i) {
        // Copied, because a handler can make the queue grow and move its storage.
        Event ev = queue[i];
        Send(ev.kind, ev.firstObject, ev.second);
        Send(ev.kind, ev.secondObject, ev.first);
    }
    queue.clear();
    delivering = false;
}

// Gathers the receivers before calling any, since a handler may change the object's component
// list.
void Physics2DWorld::Impl::Send(TriggerKind kind, const Ref<GameObject>& object,
                                Collider2D* other) {
    GameObject* o = object.Get();
    if (!o || !o->ActiveInHierarchy()) return;
    std::vector<std::pair<Ref<Component>, TriggerHandler2D*>> receivers;
    for (const auto& c : o->Components())
        if (c->IsAlive())
            if (auto* h = dynamic_cast<TriggerHandler2D*>(c.get()))
                receivers.emplace_back(c.get(), h);
    for (auto& [ref, handler] : receivers) {
        // Checked again before each call, as an earlier handler may have destroyed this component
        // or deactivated the object. The Ref is tested before the raw `o` is used.
        if (!ref || !object || !o->ActiveInHierarchy()) continue;
        TriggerHandler2D* h = handler;
        switch (kind) {
            case TriggerKind::Enter:
                Dispatch("OnTriggerEnter2D", ref.Get(), [&] { h->OnTriggerEnter2D(other); });
                break;
            case TriggerKind::Stay:
                Dispatch("OnTriggerStay2D", ref.Get(), [&] { h->OnTriggerStay2D(other); });
                break;
            case TriggerKind::Exit:
                Dispatch("OnTriggerExit2D", ref.Get(), [&] { h->OnTriggerExit2D(other); });
                break;
        }
    }
}

// ---- Physics2DWorld ----

Physics2DWorld::Physics2DWorld() : impl_(std::make_unique<Impl>()) {}
Physics2DWorld::~Physics2DWorld() = default;

Physics2DWorld& Physics2DWorld::Get() {
    return Engine::Current().Installed<Physics2DWorld>("2D physics");
}

Physics2DWorld* Physics2DWorld::Find() {
    Engine* engine = Engine::TryCurrent();
    return engine ? engine->Module<Physics2DWorld>() : nullptr;
}

void Physics2DWorld::AfterUpdate() {
    impl_->Pass();
}

void Physics2DWorld::SyncTransforms() {
    impl_->Sync();
}

size_t Physics2DWorld::ColliderCount() const {
    return impl_->entries.size();
}

// Adding a collider twice changes nothing. No enter event is sent here; overlaps come to light in
// the next Pass().
void Physics2DWorld::Add(Collider2D& collider) {
    auto& slot = impl_->entries[collider.InstanceId()];
    if (slot) return;
    slot = std::make_unique<Impl::Entry>();
    slot->ref = Ref<Collider2D>(&collider);
    slot->collider = &collider;
    slot->id = collider.InstanceId();
    impl_->Place(*slot);
}

// The entry and its pairs are gone before any handler runs, so a query made by a handler no longer
// finds this collider and the next Pass() does not repeat the exits. Does nothing for a collider
// that is not registered.
void Physics2DWorld::Remove(Collider2D& collider) {
    Impl& m = *impl_;
    auto it = m.entries.find(collider.InstanceId());
    if (it == m.entries.end()) return;
    m.Drop(it);
    uint64_t id = collider.InstanceId();
    std::vector<Impl::Pair> ended;
    for (const Impl::Pair& p : m.pairs)
        if (p.a == id || p.b == id) ended.push_back(p);
    if (ended.empty()) return;
    std::erase_if(m.pairs, [id](const Impl::Pair& p) { return p.a == id || p.b == id; });
    HierarchyOrder order;
    m.Queue(TriggerKind::Exit, ended, order);
    m.Deliver();
}

std::vector<Collider2D*> Physics2DWorld::OverlapPointAll(Vec2 point, LayerMask mask) {
    impl_->Sync();
    std::vector<Collider2D*> hits;
    b2AABB box;
    // A box of zero size, with both corners on the point.
    box.lowerBound = box.upperBound = physics2d::ToB2(point);
    QueryTree(impl_->tree, box, [&](int32 proxy) {
        auto* e = static_cast<Impl::Entry*>(impl_->tree.GetUserData(proxy));
        if ((mask.bits & e->layerBit) && e->shape.TestPoint(point)) hits.push_back(e->collider);
    });
    // The tree visits proxies in an order unrelated to the hierarchy.
    HierarchyOrder().SortReverse(hits);
    return hits;
}

std::vector<Collider2D*> Physics2DWorld::OverlapCircleAll(Vec2 center, float radius,
                                                          LayerMask mask) {
    impl_->Sync();
    std::vector<Collider2D*> hits;
    WorldShape probe;
    LocalShape2D local;
    local.kind = LocalShape2D::Kind::Circle;
    local.center = center;
    local.radius = radius;
    // The probe takes the same path as a collider's circle, so a radius of -2 acts as 2.
    physics2d::BuildWorldShape(local, Placement2D{}, probe);
    // A radius of 0 gives no shape, so the query becomes a point query at the center.
    if (probe.Empty()) return OverlapPointAll(center, mask);
    QueryTree(impl_->tree, probe.aabb, [&](int32 proxy) {
        auto* e = static_cast<Impl::Entry*>(impl_->tree.GetUserData(proxy));
        if ((mask.bits & e->layerBit) && e->shape.Overlaps(probe)) hits.push_back(e->collider);
    });
    HierarchyOrder().SortReverse(hits);
    return hits;
}

}  // namespace stage
