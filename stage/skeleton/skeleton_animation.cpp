/*
 * Builds a tree of game objects from skeleton data and poses it from one clip, or from two while a
 * blend lasts. Build creates the objects in the order of the data, Step moves the track times,
 * Sample turns a track into a pose, and Apply writes that pose to the objects by the same indices.
 * Build has to come before Apply, because it fills the lists and fixes the scale that Apply uses.
 * The tracks hold bare pointers into data_, so replacing the data means clearing them.
 */
#include "stage/skeleton/skeleton_animation.h"

#include <algorithm>
#include <cmath>

#include "stage/core/game_object.h"
#include "stage/core/log.h"
#include "stage/core/time.h"
#include "stage/core/transform.h"
#include "stage/render/assets.h"
#include "stage/render/sprite_renderer.h"

namespace stage {

STAGE_REGISTER(SkeletonAnimation) {
    t.Field("skeleton", &SkeletonAnimation::skeleton);
    t.Field("animation", &SkeletonAnimation::animation);
    t.Field("loop", &SkeletonAnimation::loop);
    t.Field("sortingOrder", &SkeletonAnimation::sortingOrder);
    t.Field("pixelsPerUnit", &SkeletonAnimation::pixelsPerUnit, FieldBounds::Range(0.01, 10000));
    t.Field("color", &SkeletonAnimation::color);
    t.Field("timeScale", &SkeletonAnimation::timeScale);
    t.Field("mixDuration", &SkeletonAnimation::mixDuration);
    t.Field("onFinish", &SkeletonAnimation::onFinish);
    // Play is overloaded, so the cast picks the version that takes only a name.
    t.Method("Play", static_cast<void (SkeletonAnimation::*)(const std::string&)>(
                         &SkeletonAnimation::Play));
    t.Method("PlayOnce", &SkeletonAnimation::PlayOnce);
    t.Method("PlayLoop", &SkeletonAnimation::PlayLoop);
    t.Method("PlayDefault", &SkeletonAnimation::PlayDefault);
    t.Method("Stop", &SkeletonAnimation::Stop);
    t.Validate(&SkeletonAnimation::Check);
}

void SkeletonAnimation::Check(const SkeletonAnimation& self, DataContext& ctx) {
    if (self.skeleton.empty()) {
        ctx.Problem("names no skeleton (\"skeleton\": \"Skeletons/...\")");
        return;
    }
    // The file's own problems are reported where the validator reads it.
    SkeletonRead read = ReadSkeletonAsset(self.skeleton);
    if (!read.data) {
        ctx.Problem("no skeleton '" + self.skeleton + "'");
        return;
    }
    // A clip that the reader left out, for a bad duration say, counts as missing here too.
    if (!self.animation.empty() && !read.data->FindClip(self.animation))
        ctx.Problem("no animation '" + self.animation + "' in skeleton '" + self.skeleton + "'");
}

void SkeletonAnimation::Awake() {
    // Data already given through SetSkeleton is kept; the field is loaded only without it.
    if (!data_ && !skeleton.empty()) data_ = LoadSkeleton(skeleton);
    Build();
    if (data_) PlayDefault();
    // Play applies the pose itself; this call covers the case where no clip started and the rest
    // pose has to show.
    Apply();
}

void SkeletonAnimation::Update() {
    Advance(Time::DeltaTime() * timeScale);
}

void SkeletonAnimation::SetSkeleton(std::shared_ptr<const SkeletonData> data) {
    data_ = std::move(data);
    // Both tracks may point into the data just released, so they are emptied before anything
    // samples them.
    current_ = previous_ = {};
    playing_ = false;
    Build();
    Apply();
}

void SkeletonAnimation::Build() {
    GameObject* self = GetGameObject();
    // A copy of a built character brings its built objects along: build them afresh.
    while (GameObject* old = self->FindChild(kRootName)) DestroyImmediate(old);
    bones_.clear();
    parts_.clear();
    renderers_.clear();
    if (!data_) {
        pose_ = {};
        return;
    }
    // Kept for Apply, so that a later change of pixelsPerUnit cannot make the bones' positions
    // disagree with the parts built here.
    scale_ = Scale();
    GameObject* root = GameObject::Create(kRootName, self);
    for (const BoneSetup& b : data_->bones) {
        // A parent has a lower index than its child, so its object already exists.
        GameObject* parent = b.parent >= 0 ? bones_[size_t(b.parent)].Get() : root;
        bones_.emplace_back(GameObject::Create(b.name, parent));
    }
    for (const PartSetup& p : data_->parts) {
        GameObject* o = GameObject::Create(p.name, bones_[size_t(p.bone)].Get());
        Transform* t = o->GetTransform();
        // Parts are placed once and then follow their bone as its children. An offset of 50 pixels
        // at 100 pixels per unit becomes 0.5.
        t->SetLocalPosition(Vec3{p.position.x, p.position.y, 0} / Scale());
        t->SetLocalEulerAngles({0, 0, p.rotation});
        t->SetLocalScale({p.scale.x, p.scale.y, 1});
        auto* r = o->AddComponent<SpriteRenderer>();
        SpritePtr art = Assets::LoadSprite(p.art);
        // The art has to share the skeleton's scale or it would not fit the bone offsets. With a
        // scale of 1, art made for 100 is wrapped again at 1, so 200 pixels span 200 units, not 2.
        r->sprite = Scale() == art->PixelsPerUnit()
                        ? art
                        : Sprite::Create(art->GetTexture(), art->GetRect(), art->Pivot(), Scale());
        parts_.emplace_back(o);
        renderers_.emplace_back(r);
    }
    pose_.SetToSetup(*data_);
    rank_.clear();
}

bool SkeletonAnimation::Play(const std::string& name, bool loopIt, float mix) {
    // An unknown name returns before any state changes, so what is playing goes on.
    const SkeletonClip* clip = data_ ? data_->FindClip(name) : nullptr;
    if (!clip) {
        Log::Error("SkeletonAnimation on '" + GetGameObject()->Path() + "': no animation '" +
                   name + "' in skeleton '" + (!data_ ? skeleton : data_->path.empty() ? data_->file : data_->path) + "'");
        return false;
    }
    if (mix < 0) mix = mixDuration;
    // current_ keeps its clip after Stop or a finish, so a later Play still blends from it. During
    // a running blend, the older outgoing clip is dropped and the new blend starts from the
    // current clip alone.
    if (current_.clip && mix > 0) {
        previous_ = current_;
        mix_ = mix;
        mixElapsed_ = 0;
    } else {
        previous_ = {};
        mix_ = 0;
    }
    current_ = {clip, 0, loopIt};
    playing_ = true;
    // Poses the character now rather than at the next Update; without a blend, the first frame
    // shows at once.
    Apply();
    return true;
}

void SkeletonAnimation::PlayDefault() {
    // The mix of 0 makes this a clean start even while another clip plays.
    if (!animation.empty()) Play(animation, loop, 0);
}

void SkeletonAnimation::Stop() {
    // Advance does nothing while this is false, so the objects keep the last pose written, even
    // one halfway through a blend.
    playing_ = false;
    previous_ = {};
    mix_ = 0;
}

const std::string& SkeletonAnimation::Current() const {
    // The function returns a reference, so the empty result needs storage that outlives the call.
    static const std::string none;
    return current_.clip ? current_.clip->name : none;
}

float SkeletonAnimation::BlendWeight() const {
    // Also keeps the division below away from a zero mix_. At 0.05 seconds into a 0.2 second blend
    // the weight is 0.25.
    if (!previous_.clip || mix_ <= 0) return 1;
    return std::min(1.0f, mixElapsed_ / mix_);
}

bool SkeletonAnimation::HasAnimation(const std::string& name) const {
    return data_ && data_->FindClip(name);
}

void SkeletonAnimation::Step(Track& track, float seconds, bool& ended) {
    ended = false;
    if (!track.clip) return;
    const float d = track.clip->duration;
    track.time += seconds;
    if (track.loop) {
        // The remainder handles a step longer than the clip: 2.5 seconds into a 1.2 second clip
        // gives 0.1. fmod keeps the sign of the time, hence the shift after it.
        track.time = std::fmod(track.time, d);
        if (track.time < 0) track.time += d;
    } else if (track.time >= d) {
        // Clamped to the exact end, so the pose held afterwards is the clip's last one.
        track.time = d;
        ended = true;
    }
}

void SkeletonAnimation::Advance(float seconds) {
    if (!data_ || !playing_) return;
    // Written as a negation so that NaN is caught along with negative steps. A refused step counts
    // as 0, and the pose is still applied.
    if (!(seconds >= 0) || !std::isfinite(seconds)) seconds = 0;
    bool ended = false, ignored = false;
    Step(current_, seconds, ended);
    if (previous_.clip) {
        Step(previous_, seconds, ignored);  // it was replaced: its end fires nothing
        mixElapsed_ += seconds;
        // Cleared before Apply, so a finished blend samples only the current clip.
        if (mixElapsed_ >= mix_) previous_ = {};
    }
    Apply();
    if (!ended) return;
    // Set before the listeners run: one that calls Play sets it to true again, and that must
    // stand.
    playing_ = false;
    // A copy: a listener may destroy this component, or play again and finish again later.
    EventListOf<std::string> finish = onFinish;
    finish.Invoke(current_.clip->name);
}

void SkeletonAnimation::Sample(const Track& track, SkeletonPose& out) const {
    if (track.clip)
        SampleClip(*data_, *track.clip, track.time, out);
    else
        out.SetToSetup(*data_);
}

void SkeletonAnimation::Apply() {
    if (!data_) return;
    Sample(current_, pose_);
    if (previous_.clip) {
        Sample(previous_, scratch_);
        // pose_ is both the second input and the output, so BlendPoses has to allow the two to be
        // one object.
        BlendPoses(scratch_, pose_, BlendWeight(), pose_);
    }
    for (size_t i = 0; i < bones_.size(); ++i) {
        GameObject* o = bones_[i].Get();
        if (!o) continue;
        const BonePose& p = pose_.bones[i];
        Transform* t = o->GetTransform();
        t->SetLocalPosition(Vec3{p.position.x, p.position.y, 0} / scale_);
        t->SetLocalEulerAngles({0, 0, p.rotation});
        t->SetLocalScale({p.scale.x, p.scale.y, 1});
    }
    rank_.resize(parts_.size());
    for (size_t i = 0; i < rank_.size(); ++i) rank_[i] = int(i);
    // The stable sort keeps list order among equals. Orders 5, 0, 5 rank the parts as 1, 0, 2;
    // with a sortingOrder of 10 these get 10, 11 and 12.
    std::stable_sort(rank_.begin(), rank_.end(), [&](int a, int b) {
        return pose_.parts[size_t(a)].order < pose_.parts[size_t(b)].order;
    });
    for (size_t r = 0; r < rank_.size(); ++r) {
        size_t i = size_t(rank_[r]);
        if (GameObject* o = parts_[i].Get())
            if (o->ActiveSelf() != pose_.parts[i].visible) o->SetActive(pose_.parts[i].visible);
        if (SpriteRenderer* sr = renderers_[i].Get()) {
            // Hidden parts take a number too, so a character always spans as many sorting orders
            // as it has parts.
            sr->sortingOrder = sortingOrder + int(r);
            sr->color = color;
        }
    }
}

GameObject* SkeletonAnimation::Bone(const std::string& name) const {
    int i = data_ ? data_->BoneIndex(name) : -1;
    return i >= 0 && size_t(i) < bones_.size() ? bones_[size_t(i)].Get() : nullptr;
}

// A hidden part is found as well, since hiding only deactivates its object.
GameObject* SkeletonAnimation::Part(const std::string& name) const {
    int i = data_ ? data_->PartIndex(name) : -1;
    return i >= 0 && size_t(i) < parts_.size() ? parts_[size_t(i)].Get() : nullptr;
}

SpriteRenderer* SkeletonAnimation::PartRenderer(const std::string& name) const {
    int i = data_ ? data_->PartIndex(name) : -1;
    return i >= 0 && size_t(i) < renderers_.size() ? renderers_[size_t(i)].Get() : nullptr;
}

}  // namespace stage
