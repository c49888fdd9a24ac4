/*
 * Runs a small truck crane through its touch axes and checks how far each part moves per physics
 * step and where it stops. The parts form a chain, body, boom, inner section, outer section, rope
 * pivot and rope, so a part's local values show its own movement apart from that of its parents.
 * The hook hangs directly under the root instead. Tests set the fixture up, call start() to wake
 * the crane, then hold an axis for a number of steps; the last one follows a load from hooking to
 * the completed level.
 */
#include "CraneWorld.h"

#include "cranes/MobileCrane.h"

#include <gmock/gmock.h>

namespace furrow::testing {
namespace {

/// A truck crane: turning body, boom with the rope pivot, two telescopic sections, rope and hook.
class MobileCraneTest : public CraneWorld {
protected:
    MobileCrane* crane = nullptr;
    GameObject* root = nullptr;
    GameObject* body = nullptr;
    GameObject* boom = nullptr;
    GameObject* pivot = nullptr;
    GameObject* arm2 = nullptr;
    GameObject* arm3 = nullptr;
    GameObject* rope = nullptr;
    GameObject* hook = nullptr;

    MobileCraneTest() {
        root = object("MobileCraneTest");
        // The root stays inactive while the parts, axis names and limits are assigned, so the
        // crane wakes in start() with everything in place.
        root->SetActive(false);
        crane = root->AddComponent<MobileCrane>();
        body = object("Body", root);
        boom = object("Boom", body);
        arm2 = object("Arm2", boom);
        arm3 = object("Arm3", arm2);
        pivot = object("RopeRotate", arm3, {0, 0, 4});
        rope = object("Rope", pivot);
        hook = box("Hook", root, {0, 2, 8}, true);
        crane->body = &body->transform();
        crane->lBow = &boom->transform();
        crane->ropeRotate = &pivot->transform();
        crane->arm2 = &arm2->transform();
        crane->arm3 = &arm3->transform();
        crane->rope = rope;
        crane->hook = hook;
        crane->trackPad = object("TrackPad");
        crane->controlsTouch = object("ControlsTouch");
        crane->bodycontroll = "Body";
        crane->LBowRotation = "Boom";
        crane->ropecontroll = "Rope";
        crane->ArmEx = "Arm";
        crane->minBody = -90;
        crane->maxBody = 90;
        crane->minLBow = -60;
        crane->maxLBow = 10;
        // The two values run opposite to their names: a section is fully out at local z 1, held in
        // minArmEx, and fully in at 0, held in maxArmEx.
        crane->minArmEx = 1;
        crane->maxArmEx = 0;
    }

    void start() {
        root->SetActive(true);
        steps(1);
    }

    [[nodiscard]] float z(GameObject* part) const { return part->transform().localPosition().z; }
};

// A section moves 0.05 per step. Extending, the outer one needs 20 steps to reach 1 and the inner
// one gets the next 10, ending at 0.5. Retracting, the inner one takes 20 steps back to 0, so
// after 30 the outer one has come in by 10 steps, to 0.5.
TEST_F(MobileCraneTest, ExtendingRunsTheOuterSectionOutFirstAndRetractingTheInnerSectionInFirst) {
    start();
    hold("Arm", -1);
    steps(10);
    EXPECT_NEAR(z(arm3), 0.5f, 1e-5);
    EXPECT_FLOAT_EQ(z(arm2), 0);
    steps(10);
    steps(10);
    EXPECT_NEAR(z(arm3), 1, 1e-4);
    EXPECT_NEAR(z(arm2), 0.5f, 1e-4);
    steps(20);
    EXPECT_NEAR(z(arm2), 1, 1e-4);

    hold("Arm", 1);
    steps(10);
    EXPECT_NEAR(z(arm2), 0.5f, 1e-4);
    EXPECT_NEAR(z(arm3), 1, 1e-4);
    steps(20);
    EXPECT_NEAR(z(arm2), 0, 1e-4);
    EXPECT_NEAR(z(arm3), 0.5f, 1e-4);
    steps(30);
    EXPECT_NEAR(z(arm3), 0, 1e-4);
    EXPECT_NEAR(z(arm2), 0, 1e-4);
}

TEST_F(MobileCraneTest, TheBodyTurnsUpWithAPositiveAxisWithinItsHalfTurnLimits) {
    start();
    // The yaw is read in -180..180 against the limits -90 and 90: 270 is -90, at the lower limit.
    struct Case {
        float yaw;
        float axis;
        float after;
    };
    // One step turns the body 0.4 degrees. 271 reads as -89, still above -90, so it may turn down
    // to 270.6, while 181 reads as -179, already past the lower limit, and stays put.
    for (const Case c : {Case{10, 1, 10.4f}, Case{10, -1, 9.6f}, Case{270, -1, 270}, Case{271, -1, 270.6f},
                         Case{271, 1, 271.4f}, Case{90, 1, 90}, Case{181, -1, 181}}) {
        SCOPED_TRACE(::testing::Message() << "yaw " << c.yaw << " axis " << c.axis);
        body->transform().setLocalEulerAngles({0, c.yaw, 0});
        hold("Body", c.axis);
        steps(1);
        EXPECT_NEAR(body->transform().localEulerAngles().y, c.after, 1e-3);
    }
}

TEST_F(MobileCraneTest, TheRopePivotTiltsWithTheBoomGoingUpOnlyWhileTheRopeAngleIsBelowItsLimit) {
    struct Case {
        float axis;
        float ropeAngle;
        float boomAfter;
        float pivotAfter;
    };
    start();
    // Going down, the pivot follows the boom; going up, it follows at a rope angle of -1 but stays
    // at 0 at an angle of 5, while the boom turns 0.4 either way.
    for (const Case c : {Case{-1, 0, -0.4f, -0.4f}, Case{1, -1, 0.4f, 0.4f}, Case{1, 5, 0.4f, 0}}) {
        SCOPED_TRACE(::testing::Message() << "axis " << c.axis << " rope angle " << c.ropeAngle);
        boom->transform().setLocalEulerAngles({0, 0, 0});
        pivot->transform().setLocalEulerAngles({0, 0, 0});
        crane->ropeAngle = c.ropeAngle;
        hold("Boom", c.axis);
        steps(1);
        EXPECT_NEAR(signedDegrees(boom->transform().localEulerAngles().x), c.boomAfter, 1e-3);
        EXPECT_NEAR(signedDegrees(pivot->transform().localEulerAngles().x), c.pivotAfter, 1e-3);
    }
}

TEST_F(MobileCraneTest, TheBoomStopsAtItsLimit) {
    start();
    // The limit of 10 is compared before the turn, so 9.8 still gets one step to 10.2 and the
    // other four change nothing. Without the limit, five steps would reach 11.8.
    boom->transform().setLocalEulerAngles({9.8f, 0, 0});
    hold("Boom", 1);
    steps(5);
    EXPECT_NEAR(boom->transform().localEulerAngles().x, 10.2f, 1e-3);
}

// The length starts at 0, below its lower limit, so ten steps of 0.08 give 0.8. Each limit is
// compared before the step, so the length may overshoot it by less than one step: below 13.08 at
// the long end, above 0.92 at the short end.
TEST_F(MobileCraneTest, TheRopeRunsBetween1And13In008Steps) {
    start();
    hold("Rope", -1);
    steps(10);
    EXPECT_NEAR(crane->yAxis1, 0.8f, 1e-5);
    EXPECT_NEAR(rope->transform().localScale().y, 0.8f, 1e-5);
    steps(200);
    EXPECT_GE(crane->yAxis1, 13);
    EXPECT_LT(crane->yAxis1, 13.08f);
    hold("Rope", 1);
    steps(200);
    EXPECT_LE(crane->yAxis1, 1);
    EXPECT_GT(crane->yAxis1, 0.92f);
}

TEST_F(MobileCraneTest, StartShowsItsPanelsLeavesTheLoadsAsAuthoredAndReportsOnTheRunningManager) {
    levelManager();
    GameObject* load = box("Load", nullptr, {0, 0, 8});
    load->SetActive(false);
    object("Item", load);
    GameObject* marker = object("Marker", nullptr, {10, 0, 0});
    crane->materials.emplace_back(load);
    parent record;
    record.PlacingPos.emplace_back(marker);
    crane->group.push_back(record);
    start();
    EXPECT_TRUE(crane->trackPad->activeSelf());
    EXPECT_TRUE(crane->controlsTouch->activeSelf());
    EXPECT_FALSE(load->activeSelf());
    // The box was made without a tag, so this one comes from the crane's start.
    EXPECT_EQ(load->tag(), "PickMe");

    // Start left the load inactive, so the test shows it before handing it to the crane directly,
    // without a physics touch.
    load->SetActive(true);
    crane->OnHook(load);
    steps(1);
    EXPECT_NEAR(glm::distance(load->transform().position(), hook->transform().position()), 0, 1e-4);

    hook->transform().setPosition(marker->transform().position());
    steps(1);
    engine.runSeconds(0.2);
    EXPECT_FALSE(load->activeSelf());
    engine.runSeconds(3.1);
    EXPECT_EQ(completions(), 1u);
}

} // namespace
} // namespace furrow::testing
