/*
 * Emits, moves and ages particles, and works out their colour and size for drawing. Update passes
 * the frame time to Simulate, which advances the living particles, removes the expired ones and
 * then, while playing, steps through the emission cycle. Rate and bursts both go through Emit,
 * which keeps to maxParticles, and EmitOne, which picks the start values. Positions are local to
 * the emitter or in world space depending on simulationSpace, so readers of a particle must check
 * it.
 */
#include "stage/render/particle_system.h"

#include <algorithm>
#include <cmath>

#include "stage/core/content_limits.h"
#include "stage/core/random.h"
#include "stage/core/time.h"
#include "stage/core/transform.h"
#include "stage/render/assets.h"

namespace stage {

STAGE_REGISTER(GradientKey) {
    t.Field("time", &GradientKey::time);
    t.Field("color", &GradientKey::color);
}

STAGE_REGISTER(ParticleBurst) {
    t.Field("time", &ParticleBurst::time);
    t.Field("count", &ParticleBurst::count, FieldBounds::Range(0, limits::kParticles));
}

STAGE_REGISTER(ParticleSystem) {
    t.Field("duration", &ParticleSystem::duration);
    t.Field("looping", &ParticleSystem::looping);
    t.Field("playOnAwake", &ParticleSystem::playOnAwake);
    t.Field("startLifetime", &ParticleSystem::startLifetime);
    t.Field("startSpeed", &ParticleSystem::startSpeed);
    t.Field("startSize", &ParticleSystem::startSize);
    t.Field("startRotation", &ParticleSystem::startRotation);
    t.Field("angularVelocity", &ParticleSystem::angularVelocity);
    t.Field("startColor", &ParticleSystem::startColor);
    t.Field("colorOverLifetime", &ParticleSystem::colorOverLifetime);
    t.Field("sizeOverLifetime", &ParticleSystem::sizeOverLifetime);
    t.Field("gravity", &ParticleSystem::gravity);
    t.Field("rateOverTime", &ParticleSystem::rateOverTime,
            FieldBounds::Range(0, limits::kParticleRate));
    t.Field("bursts", &ParticleSystem::bursts);
    t.Field("shape", &ParticleSystem::shape);
    t.Field("angle", &ParticleSystem::angle);
    t.Field("radius", &ParticleSystem::radius);
    t.Field("simulationSpace", &ParticleSystem::simulationSpace);
    t.Field("maxParticles", &ParticleSystem::maxParticles,
            FieldBounds::Range(0, limits::kParticles));
    t.Field("sortingOrder", &ParticleSystem::sortingOrder);
    t.Field("sprite", &ParticleSystem::sprite);
    t.Method("Play", &ParticleSystem::Play);
    t.Method("Stop", &ParticleSystem::Stop);
    t.Method("Clear", &ParticleSystem::Clear);
    t.Method("Emit", &ParticleSystem::Emit);
}

// ---- MinMax ----

float MinMax::Pick() const {
    // Equal bounds draw no random number, and bounds given in reverse are put in order.
    return min == max ? min : Random::Range(std::min(min, max), std::max(min, max));
}

// Takes a single number, a pair, or an object with min and max. On failure, out is left as it was.
bool FieldTraits<MinMax>::Read(const Json& j, MinMax& out, DataContext&) {
    float f[2];
    if (j.is_number()) {
        if (!json::ToFloat(j, f[0])) return false;
        out = MinMax(f[0]);
        return true;
    }
    if (detail::ReadFloats(j, f, 2)) {
        out = MinMax(f[0], f[1]);
        return true;
    }
    if (j.is_object() && j.contains("min") && j.contains("max") && json::ToFloat(j["min"], f[0]) &&
        json::ToFloat(j["max"], f[1])) {
        out = MinMax(f[0], f[1]);
        return true;
    }
    return false;
}

Json FieldTraits<MinMax>::Write(const MinMax& v, DataContext&) {
    if (v.min == v.max) return v.min;
    return Json::array({v.min, v.max});
}

// ---- ParticleSystem ----

void ParticleSystem::Play() {
    // Playing again while already playing doesn't restart the cycle.
    if (playing_) return;
    playing_ = true;
    cycleTime_ = 0;
    emitCarry_ = 0;
}

void ParticleSystem::Stop() {
    // Stops emission alone: Simulate moves and ages living particles before it looks at this flag.
    playing_ = false;
}

void ParticleSystem::Clear() {
    particles_.clear();
}

void ParticleSystem::Emit(int count) {
    // Never more than the free room, so a huge count costs nothing.
    int room = std::max(0, maxParticles) - int(particles_.size());
    // With a limit of 100 and 90 alive, Emit(50) makes 10. If maxParticles was lowered below the
    // living count, room is negative and the loop doesn't run.
    for (int i = 0, n = std::min(count, room); i < n; ++i) EmitOne();
}

void ParticleSystem::OnEnable() {
    if (!playOnAwake) return;
    Clear();
    // Play returns early while playing, so the flag is reset first to make the cycle start from
    // zero.
    playing_ = false;
    Play();
}

void ParticleSystem::Update() {
    Simulate(Time::DeltaTime());
}

const std::shared_ptr<Sprite>& ParticleSystem::DrawSprite() {
    // The default is stored in the field itself, so later calls return it without loading again.
    if (!sprite) sprite = Assets::LoadSprite("common/star");
    return sprite;
}

void ParticleSystem::EmitOne() {
    if (int(particles_.size()) >= std::max(0, maxParticles)) return;
    Particle p;
    Vec2 pos, dir{0, 1};
    if (shape == ParticleShape::Circle) {
        float a = Random::Range(0.0f, 360.0f) * kDeg2Rad;
        // The square root spreads particles evenly over the disc: a random 0.25 gives half the
        // radius, which encloses a quarter of the area.
        float d = radius * std::sqrt(Random::Value());
        Vec2 out{std::cos(a), std::sin(a)};
        pos = out * d;
        dir = out;
    } else {
        float a = Random::Range(-angle, angle) * kDeg2Rad;
        // Angle 0 points up the local y axis, and positive angles lean towards negative x.
        dir = {-std::sin(a), std::cos(a)};
        pos = {Random::Range(-radius, radius), 0};
    }
    Vec3 vel = Vec3(dir * startSpeed.Pick());
    p.position = Vec3(pos);
    p.velocity = vel;
    p.size = startSize.Pick();
    // Converted once at birth, so moving the emitter later doesn't drag along particles already in
    // the world.
    if (simulationSpace == SimulationSpace::World) {
        Transform* t = GetTransform();
        p.position = t->TransformPoint(p.position);
        p.velocity = t->TransformVector(vel);
        p.size *= std::fabs(t->LossyScale().x);
    }
    // Kept above zero because ParticleColor and ParticleSize divide by it.
    p.lifetime = std::max(1e-3f, startLifetime.Pick());
    p.rotation = startRotation.Pick();
    p.angularVelocity = angularVelocity.Pick();
    p.color = startColor;
    particles_.push_back(p);
}

void ParticleSystem::Simulate(float dt) {
    if (dt < 0) dt = 0;
    // Age and move the living ones first, so particles born now start fresh.
    Vec3 g(gravity);
    // Gravity is given in the emitter's local axes, so it is turned and scaled to match
    // world-space velocities.
    if (simulationSpace == SimulationSpace::World) g = GetTransform()->TransformVector(g);
    for (Particle& p : particles_) {
        p.age += dt;
        p.velocity += g * dt;
        p.position += p.velocity * dt;
        p.rotation += p.angularVelocity * dt;
    }
    // Removed before emission, so the expired make room under maxParticles for this step's
    // newcomers.
    particles_.erase(std::remove_if(particles_.begin(), particles_.end(),
                                    [](const Particle& p) { return p.age >= p.lifetime; }),
                     particles_.end());
    if (!playing_) return;

    // A minimum length lets each pass of the loop below use up time, even with a duration of zero.
    float length = std::max(duration, 1e-3f);
    float remaining = dt;
    // Walk through cycle ends so bursts of every cycle passed fire.
    while (playing_) {
        // With length 1, cycleTime_ 0.9 and dt 0.3, the first pass takes 0.1 to the cycle's end
        // and the second takes 0.2 of the next cycle.
        float step = std::min(remaining, length - cycleTime_);
        float from = cycleTime_;
        cycleTime_ += step;
        remaining -= step;
        // The fraction carries over between steps: at rate 10 and steps of 0.016 s, each adds
        // 0.16, so the seventh reaches 1.12, emits one and keeps 0.12.
        emitCarry_ += std::max(0.0f, rateOverTime) * step;
        float whole = std::floor(emitCarry_);
        emitCarry_ -= whole;
        // Capped before the cast, since a float too large for int has no defined conversion.
        Emit(int(std::min(whole, 1e6f)));
        // The start of the step counts and its end doesn't, so a burst on the border between two
        // steps of a cycle fires once, in the later one.
        for (const ParticleBurst& b : bursts)
            if (b.time >= from && b.time < cycleTime_) Emit(b.count);
        // The tolerance lets a cycle count as finished when rounding leaves it just short of
        // length.
        if (cycleTime_ < length - 1e-6f) break;
        if (!looping) {
            playing_ = false;
            break;
        }
        cycleTime_ = 0;
        if (remaining <= 0) break;
    }
}

Color ParticleSystem::ParticleColor(const Particle& p) const {
    if (colorOverLifetime.empty()) return p.color;
    float t = Mathf::Clamp01(p.age / p.lifetime);
    const auto& keys = colorOverLifetime;
    Color c = keys.front().color;
    if (t >= keys.back().time) {
        c = keys.back().color;
    } else {
        // Expects keys in ascending time and blends the first pair whose later key is at or after
        // t: keys at 0 and 0.5 with t = 0.25 give u = 0.5.
        for (size_t i = 1; i < keys.size(); ++i) {
            if (t <= keys[i].time) {
                float span = keys[i].time - keys[i - 1].time;
                // Two keys at the same time make a hard step to the later colour, without dividing
                // by zero.
                float u = span > 1e-6f ? (t - keys[i - 1].time) / span : 1.0f;
                c = Color::Lerp(keys[i - 1].color, keys[i].color, u);
                break;
            }
        }
        // Before the first key, the loop has blended with a negative u, so its result is replaced
        // by the first colour.
        if (t < keys.front().time) c = keys.front().color;
    }
    return p.color * c;
}

float ParticleSystem::ParticleSize(const Particle& p) const {
    float t = Mathf::Clamp01(p.age / p.lifetime);
    // The pair is a factor at birth and at death: a start size of 2 with factors 1 to 0 is 1 at
    // half the lifetime.
    return p.size * Mathf::LerpUnclamped(sizeOverLifetime.x, sizeOverLifetime.y, t);
}

}  // namespace stage
