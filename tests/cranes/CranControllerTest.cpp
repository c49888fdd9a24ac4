/*
 * Checks how CranController turns axes and button calls into movement of three nested parts: the
 * slewing part carries the trolley, and the trolley carries the rope. In each step the axes are
 * tested in turn, and the first one beyond half sets its own command, while a step with none
 * beyond half clears all commands. Commands that are set then move their parts by a fixed amount
 * per step, within the limits given in the fixture. Most expected values are therefore a step
 * count times a rate.
 */
#include "CraneWorld.h"

#include "cranes/CranController.h"

namespace furrow::testing {
namespace {

class CranControllerTest : public CraneWorld {
protected:
    CranController* crane = nullptr;
    GameObject* rotat = nullptr;
    GameObject* trolley = nullptr;
    GameObject* rope = nullptr;

    CranControllerTest() {
        GameObject* root = object("Crane");
        root->SetActive(false);
        crane = root->AddComponent<CranController>();
        rotat = object("RotatPart", root);
        trolley = object("Trolley", rotat, {0, 20, 10});
        rope = object("Rope", trolley);
        rope->transform().setLocalScale({1, 40, 1});
        crane->myUi = object("CraneUi");
        crane->myUi->SetActive(false);
        crane->rotatPart = &rotat->transform();
        crane->scrollPart = &trolley->transform();
        crane->rope = rope;
        crane->minRotatePart = -90;
        crane->maxRotatePart = 250;
        crane->minScroll = 4;
        crane->maxScroll = 30;
        crane->minRope = 5;
        crane->maxRope = 60;
        root->SetActive(true);
        steps(1);
    }

    [[nodiscard]] float yaw() const { return rotat->transform().localEulerAngles().y; }
    [[nodiscard]] float trolleyZ() const { return trolley->transform().localPosition().z; }
    [[nodiscard]] float ropeLength() const { return rope->transform().localScale().y; }
};

TEST_F(CranControllerTest, StartShowsTheControlPanel) {
    EXPECT_TRUE(crane->myUi->activeSelf());
}

TEST_F(CranControllerTest, AnAxisHeldAtHalfDeflectionDoesNothing) {
    for (const char* axis : {"Horizontal", "Vertical", "Fire1", "Fire2"}) {
        // Half is not enough: the threshold itself must be exceeded, which is why the other tests
        // use 0.6.
        hold(axis, 0.5f);
    }
    steps(10);
    EXPECT_NEAR(yaw(), 0, 1e-4);
    EXPECT_FLOAT_EQ(trolleyZ(), 10);
    EXPECT_FLOAT_EQ(ropeLength(), 40);
}

TEST_F(CranControllerTest, EachAxisMovesItsPartAtItsRate) {
    struct Case {
        const char* axis;
        float value;
        float yawAfter;
        float trolleyAfter;
        float ropeAfter;
    };
    for (const Case c : {Case{"Horizontal", 0.6f, 356, 10, 40}, Case{"Horizontal", -0.6f, 4, 10, 40},
                         Case{"Vertical", 0.6f, 0, 11, 40}, Case{"Vertical", -0.6f, 0, 9, 40},
                         Case{"Fire1", 1, 0, 10, 39}, Case{"Fire2", 1, 0, 10, 41}}) {
        SCOPED_TRACE(::testing::Message() << c.axis << " " << c.value);
        rotat->transform().setLocalEulerAngles({0, 0, 0});
        trolley->transform().setLocalPosition(withAxis(trolley->transform().localPosition(), 2, 10));
        // The crane keeps the rope length in yAxis and writes it to the scale, so both are reset.
        // With yAxis left at 39 by the "Fire1" case, "Fire2" would end at 40 and not 41.
        crane->yAxis = 40;
        rope->transform().setLocalScale(withAxis(rope->transform().localScale(), 1, 40));
        hold(c.axis, c.value);
        steps(10);
        // The extra step with the axis released clears the command before the next case. It must
        // add no movement: the expected values are those of ten steps, not eleven.
        hold(c.axis, 0);
        steps(1);
        EXPECT_NEAR(yaw(), c.yawAfter, 1e-3);
        EXPECT_NEAR(trolleyZ(), c.trolleyAfter, 1e-4);
        EXPECT_NEAR(ropeLength(), c.ropeAfter, 1e-4);
    }
}

TEST_F(CranControllerTest, ACommandLatchesWhileALaterTestTakesOver) {
    hold("Horizontal", 0.6f);
    steps(10);
    EXPECT_NEAR(yaw(), 356, 1e-3);

    // While "Horizontal" is beyond half the "Vertical" test is never reached: the trolley stays.
    hold("Vertical", 0.6f);
    steps(5);
    EXPECT_FLOAT_EQ(trolleyZ(), 10);
    EXPECT_NEAR(yaw(), 354, 1e-3);

    // Now "Vertical" matches and sets only its own command: the crane keeps slewing.
    hold("Horizontal", 0);
    steps(10);
    EXPECT_NEAR(trolleyZ(), 11, 1e-4);
    EXPECT_NEAR(yaw(), 350, 1e-3);

    // A step in which no axis is beyond half clears every command.
    hold("Vertical", 0);
    steps(5);
    EXPECT_NEAR(yaw(), 350, 1e-3);
    EXPECT_NEAR(trolleyZ(), 11, 1e-4);
    EXPECT_EQ(crane->StateRotatPart, 0);
    EXPECT_EQ(crane->StateScroll, 0);
}

TEST_F(CranControllerTest, ARopeButtonAloneIsClearedByTheNextStep) {
    crane->DownPointerDown();
    // No axis is beyond half, so the first step clears the button's command before the rope has
    // moved.
    steps(10);
    EXPECT_EQ(crane->DownUpStat, 0);
    EXPECT_FLOAT_EQ(ropeLength(), 40);
}

TEST_F(CranControllerTest, ARopeButtonWorksWhileTheCraneSlews) {
    hold("Horizontal", 0.6f);
    steps(1);
    // The held "Horizontal" keeps the clearing from being reached, so the button's command lasts
    // until its release. Up makes the rope longer: ten steps of 0.1 take it from 40 to 41.
    crane->UpPointerDown();
    steps(10);
    EXPECT_NEAR(ropeLength(), 41, 1e-4);
    crane->UpPointerUp();
    steps(10);
    EXPECT_NEAR(ropeLength(), 41, 1e-4);
}

TEST_F(CranControllerTest, HoldingTheRopeStopsLengtheningUntil2SecondsAfterTheFirstTry) {
    crane->stopMove = true;
    hold("Fire2", 1);
    engine.runSeconds(1.9);
    EXPECT_TRUE(crane->stopMove);
    EXPECT_FLOAT_EQ(ropeLength(), 40);
    EXPECT_EQ(engine.scheduler().runningCount(), 1u) << "one release of the hold, however many tries";
    engine.runSeconds(0.1 + 0.2);
    EXPECT_FALSE(crane->stopMove);
    // The hold ends 2 s after the first try, which leaves about 0.2 s of the 2.2 s for
    // lengthening: more than five and at most ten steps of 0.1.
    EXPECT_GT(ropeLength(), 40.5f);
    EXPECT_LT(ropeLength(), 41.01f);
}

TEST_F(CranControllerTest, AtATrolleyLimitTheRopeWaits) {
    trolley->transform().setLocalPosition(withAxis(trolley->transform().localPosition(), 2, 30));
    // The held axis also keeps the button's command from being cleared, so a rope that stays at 40
    // is waiting for the trolley, which already stands at maxScroll.
    hold("Vertical", 0.6f);
    steps(1);
    crane->UpPointerDown();
    steps(10);
    EXPECT_FLOAT_EQ(trolleyZ(), 30);
    EXPECT_FLOAT_EQ(ropeLength(), 40);
}

} // namespace
} // namespace furrow::testing
