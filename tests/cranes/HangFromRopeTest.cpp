/*
 * Checks that a hook follows the far end of a rope whose length is its Y scale, taking over the
 * rope's turn but not its stretch, and that a missing rope is logged once, not on every frame.
 */
#include "CraneWorld.h"

#include "cranes/HangFromRope.h"

namespace furrow::testing {
namespace {

using HangFromRopeTest = CraneWorld;

TEST_F(HangFromRopeTest, AHookHangsAtTheRopesEndTurnedWithItAndUnstretched) {
    GameObject* trolley = object("Trolley", nullptr, {0, 20, 5});
    trolley->transform().setEulerAngles({0, 90, 0});
    GameObject* rope = object("Rope", trolley);
    GameObject* hook = object("Hook", trolley);
    auto* hang = hook->AddComponent<HangFromRope>();
    hang->rope = &rope->transform();
    hang->ropeEnd = {0, -10, 0};
    object("Load", hook);

    // The end lies 10 below the rope's origin at scale 1, so 0.5 puts the hook at 20 - 5 = 15 and
    // 1.5 at 20 - 15 = 5.
    for (const float length : {0.5f, 1.5f}) {
        rope->transform().setLocalScale(withAxis(rope->transform().localScale(), 1, length));
        steps(1);
        EXPECT_NEAR(glm::distance(hook->transform().position(), Vec3{0, 20 - 10 * length, 5}), 0, 1e-4);
        EXPECT_NEAR(hook->transform().eulerAngles().y, 90, 1e-3);
        EXPECT_NEAR(hook->transform().GetChild(0)->lossyScale().y, 1, 1e-6);
    }
}

TEST_F(HangFromRopeTest, AHookWithoutARopeSaysSoOnce) {
    object("Hook")->AddComponent<HangFromRope>();
    steps(5);
    EXPECT_EQ(errorsContaining("HangFromRope on 'Hook': rope is not set"), 1u);
}

} // namespace
} // namespace furrow::testing
