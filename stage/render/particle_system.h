#pragma once
// A particle system good for stars, sparkles, smoke and foam: emits sprites over time and in
// bursts from a cone or a circle, moves them with gravity, and fades and sizes them over
// their lifetime.
//
// Units are the object's own: UI units on a canvas (drawn inside its canvas at its place in
// the hierarchy), world units elsewhere (sorted with the world by sortingOrder). Emission
// goes along the object's local up (+y). Updates with game time (Time::DeltaTime()).
#include <memory>
#include <vector>

#include "stage/core/component.h"
#include "stage/core/type_registry.h"
#include "stage/render/sprite.h"

namespace stage {

// A value picked uniformly in [min, max]. Scene data: a number, or [min, max].
struct MinMax {
    float min = 0;
    float max = 0;
    MinMax() = default;
    MinMax(float v) : min(v), max(v) {}
    MinMax(float lo, float hi) : min(lo), max(hi) {}
    float Pick() const;
};

template <>
struct FieldTraits<MinMax> {
    static constexpr const char* kKind = "number or [min, max]";
    static bool Read(const Json& j, MinMax& out, DataContext& ctx);
    static Json Write(const MinMax& v, DataContext& ctx);
};

struct GradientKey {
    STAGE_RECORD(GradientKey)
    float time = 0;  // 0..1 of the lifetime
    Color color = Color::White();
};

struct ParticleBurst {
    STAGE_RECORD(ParticleBurst)
    float time = 0;  // seconds into each cycle
    int count = 10;
};

enum class ParticleShape { Cone, Circle };
enum class SimulationSpace { Local, World };

class ParticleSystem : public Component {
    STAGE_COMPONENT(ParticleSystem, Component)
public:
    float duration = 5;
    bool looping = true;
    bool playOnAwake = true;
    MinMax startLifetime{5};
    MinMax startSpeed{5};
    MinMax startSize{1};
    // Degrees.
    MinMax startRotation{0};
    MinMax angularVelocity{0};
    Color startColor = Color::White();
    // Multiplies startColor over the lifetime; 2 to 4 keys sorted by time. Empty: none.
    std::vector<GradientKey> colorOverLifetime;
    // Size multiplier at birth (x) and at death (y).
    Vec2 sizeOverLifetime{1, 1};
    // Acceleration in the object's units per second squared.
    Vec2 gravity{0, 0};
    float rateOverTime = 10;
    std::vector<ParticleBurst> bursts;
    ParticleShape shape = ParticleShape::Cone;
    // Cone: half angle in degrees around up. Circle: emitted from inside this radius, moving
    // outwards. Cone emits from a disc of `radius` across the up axis.
    float angle = 25;
    float radius = 0;
    SimulationSpace simulationSpace = SimulationSpace::Local;
    int maxParticles = 1000;
    int sortingOrder = 0;
    // Null: "common/star".
    std::shared_ptr<Sprite> sprite;

    void Play();
    // Stops emitting; living particles go on until their lifetime ends.
    void Stop();
    // Stops emitting and removes every particle.
    void StopAndClear() {
        Stop();
        Clear();
    }
    void Clear();
    // Emits `count` particles at once (also when not playing).
    void Emit(int count);
    // Emitting (Play() called, not stopped, a one-shot system's duration not over).
    bool IsPlaying() const { return playing_; }
    // Playing or still showing particles.
    bool IsAlive() const { return playing_ || !particles_.empty(); }
    int ParticleCount() const { return int(particles_.size()); }
    // Seconds into the current cycle.
    float PlaybackTime() const { return cycleTime_; }

    struct Particle {
        Vec3 position;  // local or world, by simulationSpace
        Vec3 velocity;
        float age = 0;
        float lifetime = 1;
        float size = 1;
        float rotation = 0;
        float angularVelocity = 0;
        Color color;
    };
    const std::vector<Particle>& Particles() const { return particles_; }
    // Colour and size of a particle now (lifetime curves applied).
    Color ParticleColor(const Particle& p) const;
    float ParticleSize(const Particle& p) const;
    const std::shared_ptr<Sprite>& DrawSprite();

    // Advances the simulation by `dt` seconds (Update does this with the frame's delta).
    void Simulate(float dt);

protected:
    void OnEnable() override;
    void Update() override;

private:
    void EmitOne();
    std::vector<Particle> particles_;
    bool playing_ = false;
    float cycleTime_ = 0;
    float emitCarry_ = 0;
};

}  // namespace stage

STAGE_ENUM(stage::ParticleShape, {"Cone", 0}, {"Circle", 1})
STAGE_ENUM(stage::SimulationSpace, {"Local", 0}, {"World", 1})
