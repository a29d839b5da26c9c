/*
 * Creates sprites and keeps a process-wide table from id to live sprite. Create enters a sprite,
 * its destructor removes it, and FindById looks it up, all under one mutex. The scene data
 * functions at the end use that table for sprites written by id, and the asset loader for those
 * written by art path.
 */
#include "stage/render/sprite.h"

#include <atomic>
#include <mutex>
#include <unordered_map>

#include "stage/render/assets.h"

namespace stage {
namespace {

std::atomic<uint64_t> g_nextId{1};

struct Registry {
    std::mutex mutex;
    // Weak, so the table keeps no sprite alive.
    std::unordered_map<uint64_t, std::weak_ptr<Sprite>> live;
};
Registry& Live() {
    static Registry* r = new Registry();  // outlives static sprites at exit
    return *r;
}

}  // namespace

Sprite::Sprite() : id_(g_nextId++) {}

Sprite::~Sprite() {
    Registry& r = Live();
    std::lock_guard lock(r.mutex);
    r.live.erase(id_);
}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture, Rect rect, Vec2 pivot,
                                       float pixelsPerUnit) {
    if (!texture) return nullptr;
    auto s = std::shared_ptr<Sprite>(new Sprite());
    s->texture_ = std::move(texture);
    s->rect_ = rect;
    s->pivot_ = pivot;
    // WorldSize divides by this, so zero, negative and NaN values fall back to the default.
    s->pixelsPerUnit_ = pixelsPerUnit > 0 ? pixelsPerUnit : kDefaultPixelsPerUnit;
    Registry& r = Live();
    std::lock_guard lock(r.mutex);
    r.live[s->id_] = s;
    return s;
}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture) {
    if (!texture) return nullptr;
    Rect whole{0, 0, float(texture->Width()), float(texture->Height())};
    return Create(std::move(texture), whole);
}

std::shared_ptr<Sprite> Sprite::FindById(uint64_t id) {
    Registry& r = Live();
    std::lock_guard lock(r.mutex);
    auto it = r.live.find(id);
    // lock() also gives null when the last owner has gone but the destructor has not yet erased
    // the entry.
    return it == r.live.end() ? nullptr : it->second.lock();
}

// A rect {64, 32, 128, 64} of a 256 x 128 texture gives {0.25, 0.25, 0.5, 0.5}; an empty texture
// gives the full range rather than a division by zero.
Rect Sprite::UvRect() const {
    float w = float(texture_->Width()), h = float(texture_->Height());
    if (w <= 0 || h <= 0) return {0, 0, 1, 1};
    return {rect_.x / w, rect_.y / h, rect_.width / w, rect_.height / h};
}

// ---- Scene data ----

bool FieldTraits<std::shared_ptr<Sprite>>::Read(const Json& j, std::shared_ptr<Sprite>& out,
                                                DataContext& ctx) {
    if (j.is_null()) {
        out = nullptr;
        return true;
    }
    if (j.is_object() && j.contains("$sprite") && j["$sprite"].is_number_unsigned()) {
        // An id whose sprite is gone reads as null and still counts as success.
        out = Sprite::FindById(j["$sprite"].get<uint64_t>());
        return true;
    }
    if (!j.is_string()) return false;
    const std::string path = j.get<std::string>();
    out = Assets::TryLoadSprite(path);
    if (!out) {
        ctx.Problem("unknown sprite '" + path + "' (no art at that path)");
        out = Assets::LoadSprite(path);  // the placeholder, logged once
    }
    return true;
}

Json FieldTraits<std::shared_ptr<Sprite>>::Write(const std::shared_ptr<Sprite>& v,
                                                 DataContext& ctx) {
    if (!v) return nullptr;
    // Clones go by id even when the sprite has a name, so they share the same object with its rect
    // and pivot. An id means something only in this process, while the sprite lives.
    if (ctx.cloning || v->Name().empty()) return Json{{"$sprite", v->Id()}};
    return v->Name();
}

}  // namespace stage
