/*
 * Drives particle systems through the engine's frames and through direct calls, then checks
 * counts, positions, sizes, colours and drawn pixels. Most tests take a stopped and emptied system
 * from the fixture, set its fields, and then either play it over engine time or emit and simulate
 * by hand. The last one loads a system from scene data instead and lets it start by itself. Timed
 * checks depend on the order of steps, as each continues from the time reached by the one before.
 */
#include <gtest/gtest.h>

#include "stage/core/scene_manager.h"
#include "stage/render/particle_system.h"
#include "stage/render/texture.h"
#include "tests/stage/render/render_fixture.h"

using namespace stage;
using namespace stage::testing;

namespace {

class ParticleTest : public RenderTest {
protected:
    // Stopping and clearing after the component is added gives each test a system with no
    // particles and no running cycle, so later counts come from the test's own calls. With a
    // parent the object is a Rect, as for the canvas; without one it is Plain.
    ParticleSystem* MakeSystem(GameObject* parent) {
        GameObject* o =
            GameObject::Create("Fx", parent, parent ? ObjectKind::Rect : ObjectKind::Plain);
        auto* ps = o->AddComponent<ParticleSystem>();
        ps->Stop();
        ps->Clear();
        return ps;
    }
};

TEST_F(ParticleTest, BurstEmitsAtOnceAndDiesAfterItsLifetime) {
    ParticleSystem* ps = MakeSystem(ui.Canvas());
    ps->looping = false;
    ps->duration = 1;
    ps->rateOverTime = 0;
    ps->startLifetime = 0.5f;
    ps->startSpeed = 0;
    ps->startSize = 120;
    ps->bursts = {{0, 20}};
    ps->sprite = Sprite::Create(Texture::Create(4, 4, Color::White()));
    ps->Play();
    h.Frames(1);
    EXPECT_EQ(ps->ParticleCount(), 20);
    EXPECT_TRUE(ps->IsPlaying());
    EXPECT_GT(Count(140, 70, 180, 110, [](Color32 c) { return c.r > 200; }), 50)
        << "drawn on the canvas";
    // Past the lifetime of 0.5 but short of the duration of 1, so the particles are gone while the
    // cycle still runs. The next 0.6 seconds carry it past the duration.
    h.Seconds(0.55f);
    EXPECT_EQ(ps->ParticleCount(), 0);
    EXPECT_TRUE(ps->IsPlaying()) << "the one-shot cycle lasts its duration";
    h.Seconds(0.6f);
    EXPECT_FALSE(ps->IsPlaying());
    EXPECT_FALSE(ps->IsAlive());
    EXPECT_EQ(Count(0, 0, kW, kH, [](Color32 c) { return c.r > 20; }), 0);
}

TEST_F(ParticleTest, RateLoopingBurstsAndStop) {
    ParticleSystem* ps = MakeSystem(nullptr);
    ps->duration = 0.5f;
    ps->looping = true;
    ps->rateOverTime = 10;
    // Long enough that no particle dies during the test, so the count equals the number emitted.
    ps->startLifetime = 100;
    ps->bursts = {{0.25f, 3}};
    ps->Play();
    h.Seconds(1.0f);
    // 10 per second plus a burst in each of the two half-second cycles.
    EXPECT_NEAR(ps->ParticleCount(), 10 + 6, 1);
    ps->Stop();
    int n = ps->ParticleCount();
    h.Seconds(0.5f);
    EXPECT_EQ(ps->ParticleCount(), n) << "stopped: no new ones, old ones live on";
    ps->Clear();
    EXPECT_EQ(ps->ParticleCount(), 0);
    ps->Emit(5);
    EXPECT_EQ(ps->ParticleCount(), 5);
    // With five alive and room for six, only one of the next five is added.
    ps->maxParticles = 6;
    ps->Emit(5);
    EXPECT_EQ(ps->ParticleCount(), 6);
}

TEST_F(ParticleTest, MotionGravityAndLifetimeCurves) {
    ParticleSystem* ps = MakeSystem(nullptr);
    ps->angle = 0;
    ps->startSpeed = 2;
    ps->gravity = {0, -2};
    ps->startLifetime = 1;
    ps->startSize = 1;
    ps->sizeOverLifetime = {1, 0};
    ps->colorOverLifetime = {{0, Color(1, 1, 1, 1)}, {1, Color(1, 1, 1, 0)}};
    ps->Emit(1);
    // One step of half a second updates the velocity first: 2 - 2 * 0.5 = 1, then moves by 1 * 0.5
    // = 0.5. The exact parabola would give 0.75, so the check below depends on this order and on a
    // single step.
    ps->Simulate(0.5f);
    const auto& p = ps->Particles().at(0);
    EXPECT_NEAR(p.position.x, 0, 1e-5f);
    EXPECT_NEAR(p.position.y, (2 - 2 * 0.5f) * 0.5f, 1e-4f) << "straight up, then pulled down";
    // Half the lifetime has passed, so size and alpha are both halfway from 1 to 0.
    EXPECT_NEAR(ps->ParticleSize(p), 0.5f, 1e-4f);
    EXPECT_NEAR(ps->ParticleColor(p).a, 0.5f, 1e-4f);
}

TEST_F(ParticleTest, WorldSpaceParticlesStayWhereTheyWereBorn) {
    ParticleSystem* local = MakeSystem(nullptr);
    ParticleSystem* world = MakeSystem(nullptr);
    world->simulationSpace = SimulationSpace::World;
    for (ParticleSystem* ps : {local, world}) {
        ps->startSpeed = 0;
        ps->startLifetime = 10;
        ps->GetTransform()->SetPosition({1, 0, 0});
        ps->Emit(1);
        ps->GetTransform()->SetPosition({3, 0, 0});
    }
    // Local positions are relative to the system: born at 0, the particle follows it to x = 3.
    // World positions are read as they are and keep the x = 1 of birth.
    EXPECT_NEAR(local->GetTransform()->TransformPoint(local->Particles()[0].position).x, 3, 1e-5f);
    EXPECT_NEAR(world->Particles()[0].position.x, 1, 1e-5f);
}

TEST_F(ParticleTest, LoadsFromDataWithRangesAndPlaysOnAwake) {
    ASSERT_TRUE(h.LoadSceneJson(R"({"objects": [{"name": "Fx", "components": [
        {"type": "ParticleSystem", "startSpeed": [1, 2], "startSize": 0.3, "rateOverTime": 0,
         "bursts": [{"time": 0, "count": 7}], "shape": "Circle", "radius": 2,
         "colorOverLifetime": [{"time": 0, "color": "#ffffff"}, {"time": 1, "color": "#ffffff00"}]}
      ]}]})"));
    EXPECT_EQ(h.GetEngine().Scenes().LastLoadProblems(), 0);
    auto* ps = h.Find("Fx")->GetComponent<ParticleSystem>();
    EXPECT_EQ(ps->startSpeed.min, 1);
    EXPECT_EQ(ps->startSpeed.max, 2);
    // A single number in the data fills the range, while the pair given for the speed sets its two
    // ends.
    EXPECT_EQ(ps->startSize.min, 0.3f);
    EXPECT_EQ(ps->shape, ParticleShape::Circle);
    // Play() is not called here: the burst at time 0 appears only if the system starts on its own.
    h.Frames(1);
    EXPECT_EQ(ps->ParticleCount(), 7);
    for (const auto& p : ps->Particles()) {
        // The radius of 2, plus two sixtieths of a second of flight at the top speed of 2, about
        // 0.067, plus a little for rounding.
        EXPECT_LE(Vec2(p.position.x, p.position.y).Length(), 2 + 2.0f / 60 * 2 + 1e-4f);
        EXPECT_GE(p.velocity.Length(), 1 - 1e-4f);
        EXPECT_LE(p.velocity.Length(), 2 + 1e-4f);
    }
}

}  // namespace
