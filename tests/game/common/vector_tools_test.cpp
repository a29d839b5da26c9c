/*
 * Checks small numeric helpers: the closest target with a collider, turning an object in the plane
 * towards another, a random yes or no at a given rate, and layer masks by name. Geometry is laid
 * out so the expected answer can be worked out by hand. The random checks use a fixed seed and a
 * tolerance.
 */
#include "game/common/vector_tools.h"

#include <gtest/gtest.h>

#include "game/common/my_layer_mask.h"
#include "game/common/random_tools.h"
#include "stage/physics2d/collider2d.h"
#include "tests/support/harness.h"

using namespace stage;
using stage::testing::Harness;

namespace {

TEST(VectorToolsTest, ClosestAmongTheElementsWithACollider) {
    Harness h;
    Transform* from = GameObject::Create("From")->GetTransform();
    auto place = [](const char* name, Vec3 at, bool collider) {
        GameObject* go = GameObject::Create(name);
        go->GetTransform()->SetPosition(at);
        if (collider) go->AddComponent<CircleCollider2D>();
        return go->GetTransform();
    };
    Transform* nearNoCollider = place("Near", {1, 0, 0}, false);
    Transform* a = place("A", {0, 3, 0}, true);
    Transform* b = place("B", {3, 0, 0}, true);  // as far as A
    Transform* far = place("Far", {9, 0, 0}, true);
    // Near is only 1 away but has no collider, so it is passed over. A and B tie at 3 and Far is
    // at 9, which leaves A, the earlier of the two in this list.
    EXPECT_EQ(wl::VectorTools::GetClosestTran(from, {nearNoCollider, far, a, b}), a);
    EXPECT_EQ(wl::VectorTools::GetClosestTran(from, {b, a}), b) << "the earlier on a tie";
    EXPECT_EQ(wl::VectorTools::GetClosestTran(from, {nearNoCollider, nullptr}), nullptr);
}

TEST(VectorToolsTest, LookAtTurnsTheXAxisTowardsTheTarget) {
    Harness h;
    struct Case {
        Vec3 target;
        float z;
    };
    Transform* t = GameObject::Create("Arrow")->GetTransform();
    Transform* target = GameObject::Create("Target")->GetTransform();
    t->SetPosition({1, 1, 0});
    // The arrow stands at (1, 1). A target at (1, 4) is therefore 3 straight up, which is 90
    // degrees, and (3, -1) is an offset of (2, -2), which is 315. The last target differs in depth
    // alone and follows a turn to 135, so the angle has to return to 0 rather than stay.
    for (const Case& c : std::vector<Case>{{{5, 1, 0}, 0},
                                           {{1, 4, 0}, 90},
                                           {{-3, 1, 0}, 180},
                                           {{1, -2, 0}, 270},
                                           {{3, -1, 0}, 315},
                                           {{-1, 3, 0}, 135},
                                           {{1, 1, 7}, 0}}) {
        target->SetPosition(c.target);
        wl::Transform2D::LookAt(t, target);
        float z = t->EulerAngles().z;
        // The difference is taken around the circle, so -90 and 270 count as the same direction.
        EXPECT_NEAR(Mathf::DeltaAngle(z, c.z), 0, 0.01f)
            << "target (" << c.target.x << ", " << c.target.y << "): " << z;
        EXPECT_NEAR(t->EulerAngles().x, 0, 0.01f);
    }
}

TEST(RandomToolsTest, GetBoolFollowsTheRate) {
    Harness h;
    Random::Seed(3);
    for (float rate : {0.0f, -1.0f}) {
        bool any = false;
        for (int i = 0; i < 500; ++i) any |= wl::RandomTools::GetBool(rate);
        EXPECT_FALSE(any) << rate;
    }
    int hits = 0;
    for (int i = 0; i < 4000; ++i) hits += wl::RandomTools::GetBool(0.25f);
    // For 4000 draws at 0.25 the standard deviation of the share is about 0.007, so 0.03 allows
    // more than four of them.
    EXPECT_NEAR(hits / 4000.0, 0.25, 0.03);
}

TEST(MyLayerMaskTest, OneBitForTheNamedLayer) {
    EXPECT_EQ(wl::MyLayerMask::Get("Default").bits, 1u);
    LayerMask props = wl::MyLayerMask::Get("HelperTestProps");
    EXPECT_EQ(__builtin_popcount(props.bits), 1);
    // Asking for the same name again must give the same bit, not claim a new one.
    EXPECT_EQ(wl::MyLayerMask::Get("HelperTestProps"), props);
    EXPECT_TRUE(props.Contains(Physics2D::NameToLayer("HelperTestProps")));
}

}  // namespace
