/*
 * Runs CraneHandler through its load cycle and checks its slewing, trolley and rope controls. The
 * crane offers one load at a time; the load is caught by the hook or pushed, and once it reaches
 * its marker its items leave it and fly to their placing positions, while the next load is
 * offered. After the last load the finished task is reported once. Tests first fill the crane with
 * addLoad(), then call start(), since the set-up is examined when the crane starts. Broken set-ups
 * are recognised by their error lines and by how far repeat has counted.
 */
#include "CraneWorld.h"

#include "cranes/CraneHandler.h"
#include "platform/tween/TweenComponent.h"

#include <gmock/gmock.h>

namespace furrow::testing {
namespace {

/// A tower crane: slewing part, trolley turned a quarter turn in the jib, rope and hook; loads
/// with items, each load's marker and item spots.
class CraneHandlerTest : public CraneWorld {
protected:
    GameObject* root = nullptr;
    CraneHandler* crane = nullptr;
    GameObject* rotat = nullptr;
    GameObject* trolley = nullptr;
    GameObject* rope = nullptr;
    GameObject* hook = nullptr;
    std::vector<GameObject*> loads;
    std::vector<std::vector<GameObject*>> spots;

    CraneHandlerTest() {
        levelManager();
        root = object("Crane");
        root->SetActive(false);
        crane = root->AddComponent<CraneHandler>();
        rotat = object("RotatPart", root);
        trolley = object("Trolley", rotat, {5, 10, 0});
        // With this quarter turn the trolley's own Z points along its parent's X, so running along
        // the jib changes the local X that the tests read.
        trolley->transform().setLocalEulerAngles({0, 90, 0});
        rope = object("Rope", trolley);
        hook = box("Hook", root, {0, 5, 0}, true);
        crane->rotatPart = &rotat->transform();
        crane->scrollPart = &trolley->transform();
        crane->rope = rope;
        crane->hook = hook;
        crane->control_UI = object("ControlUI");
        crane->trakPad = object("TrackPad");
        crane->rotationString = "Slew";
        crane->trollyMoveString = "Trolley";
        crane->ropeString = "Rope";
    }

    /// A load at `x` with `items` children, and as many spots beside its marker at `x + 20`.
    void addLoad(float x, int items, int spotCount = -1) {
        const int index = static_cast<int>(loads.size());
        GameObject* load = box("Load" + std::to_string(index + 1), nullptr, {x, 0, 0});
        // With automatic playing off, a tween that plays can only have been started by the crane.
        load->AddComponent<TweenComponent>()->autoPlay = false;
        for (int i = 0; i < items; ++i) {
            object(load->name() + "Item" + std::to_string(i), load, {0, 0.5f * static_cast<float>(i), 0});
        }
        parent record;
        std::vector<GameObject*> madeSpots;
        // A negative spotCount means one spot for each item; a given number makes the two differ
        // on purpose.
        for (int i = 0; i < (spotCount < 0 ? items : spotCount); ++i) {
            GameObject* spot = object(load->name() + "Spot" + std::to_string(i), nullptr,
                                      {x + 20, 0, 3.0f * static_cast<float>(i)});
            // Items have neither this turn nor this scale, so an item that arrives with both must
            // have taken them from its spot.
            spot->transform().setLocalEulerAngles({0, 30, 0});
            spot->transform().setLocalScale({2, 2, 2});
            // Spot 0 is the marker as well as the first item's goal. It begins switched off, so
            // that its activation shows which load is on offer.
            if (i == 0) {
                spot->SetActive(false);
            }
            record.PlacingPos.emplace_back(spot);
            madeSpots.push_back(spot);
        }
        // Load and record belong together by index alone, so both lists must grow in the same
        // order. The tests for broken set-ups upset exactly this pairing.
        crane->materials.emplace_back(load);
        crane->group.push_back(record);
        loads.push_back(load);
        spots.push_back(madeSpots);
    }

    void start() {
        // The root has been inactive since the constructor, so loads and changed references set
        // before this call are in place when the crane starts.
        root->SetActive(true);
        steps(1);
    }

    [[nodiscard]] bool colliderOn(GameObject* target) const {
        return target->GetComponent<BoxCollider>()->enabled();
    }

    /// Brings the current load onto its marker, hooked or pushed, and lets the items fly.
    void place(std::size_t index, bool hooked) {
        GameObject* marker = spots[index][0];
        if (hooked) {
            // The load hangs 1.5 below the hook, so after a step to settle there the hook is moved
            // to 1.5 above the marker, which puts the load right on it.
            crane->OnHook(loads[index]);
            steps(1);
            hook->transform().setPosition(marker->transform().position() + Vec3{0, 1.5f, 0});
        } else {
            // The load is left 1.9 too high on purpose: a pushed load counts as arrived without
            // matching the marker's height.
            loads[index]->transform().setPosition(marker->transform().position() + Vec3{0, 1.9f, 0});
        }
        steps(1);
    }
};

TEST_F(CraneHandlerTest, StartOffersTheFirstLoadOnly) {
    addLoad(0, 2);
    addLoad(4, 2);
    addLoad(8, 2);
    start();

    EXPECT_TRUE(crane->control_UI->activeSelf());
    EXPECT_TRUE(crane->trakPad->activeSelf());
    EXPECT_EQ(loads[0]->tag(), "PickMe");
    EXPECT_TRUE(colliderOn(loads[0]));
    EXPECT_TRUE(loads[0]->GetComponent<TweenComponent>()->isPlaying());
    EXPECT_TRUE(spots[0][0]->activeSelf());
    for (std::size_t i : {1u, 2u}) {
        EXPECT_EQ(loads[i]->tag(), "Untagged");
        EXPECT_FALSE(colliderOn(loads[i]));
        EXPECT_FALSE(spots[i][0]->activeSelf());
    }
}

TEST_F(CraneHandlerTest, StandsAtItsVehiclePositionFromTheStart) {
    GameObject* stand = object("Stand", nullptr, {3, 0, -7});
    stand->transform().setEulerAngles({0, 45, 0});
    // The position is given before the crane has started and must still hold after its first step.
    crane->myPos(&stand->transform());
    start();
    EXPECT_THAT(root->transform().position().x, ::testing::FloatEq(3));
    EXPECT_THAT(root->transform().position().z, ::testing::FloatEq(-7));
    EXPECT_NEAR(root->transform().eulerAngles().y, 45, 1e-3);
}

TEST_F(CraneHandlerTest, ACaughtLoadHangsBelowTheHookWhichCatchesNothingMore) {
    addLoad(0, 2);
    addLoad(4, 2);
    start();
    loads[1]->setTag("PickMe"); // even a second load offered by mistake is not caught

    crane->OnHook(loads[0]);
    // Both calls fall in the same step, so the second load must be refused at once, before the
    // physics could take notice of the hook's disabled collider.
    crane->OnHook(loads[1]);
    steps(1);

    EXPECT_EQ(loads[0]->transform().parent(), &hook->transform());
    EXPECT_EQ(loads[1]->transform().parent(), nullptr);
    EXPECT_FALSE(colliderOn(hook));
    EXPECT_FALSE(loads[0]->GetComponent<TweenComponent>()->isPlaying());
    EXPECT_EQ(crane->counter, 2);
    const Vec3 hanging = loads[0]->transform().position();
    EXPECT_NEAR(hanging.y, hook->transform().position().y - 1.5f, 1e-4);
}

TEST_F(CraneHandlerTest, ThreeLoadsGoThroughTheCycleAndTheTaskIsReportedOnce3SecondsAfterTheLastFlight) {
    addLoad(0, 2);
    addLoad(4, 1);
    addLoad(8, 3);
    start();

    for (std::size_t i = 0; i < loads.size(); ++i) {
        place(i, true);
        ASSERT_TRUE(crane->once_2) << "load " << i;
        EXPECT_EQ(loads[i]->transform().parent(), nullptr);
        EXPECT_EQ(loads[i]->transform().childCount(), 0);
        EXPECT_TRUE(colliderOn(hook));
        EXPECT_FALSE(colliderOn(loads[i]));
        // An assertion that ends the test, because the loop further down uses one index for both
        // the items and the spots.
        ASSERT_EQ(crane->childList.size(), spots[i].size());

        engine.runSeconds(0.2);
        EXPECT_FALSE(loads[i]->activeSelf());
        EXPECT_FALSE(spots[i][0]->activeSelf());
        // repeat counts the placed loads and is thereby the index of the next one: after load 0 it
        // is 1, and load 1 is offered.
        EXPECT_EQ(crane->repeat, static_cast<int>(i) + 1);
        if (i + 1 < loads.size()) {
            EXPECT_EQ(loads[i + 1]->tag(), "PickMe");
            EXPECT_TRUE(colliderOn(loads[i + 1]));
            EXPECT_TRUE(spots[i + 1][0]->activeSelf());
        }
        // A copy, so that the check follows this load's items even if the crane changes childList
        // while they fly.
        const std::vector<Ref<GameObject>> items = crane->childList;
        engine.runSeconds(2);
        for (std::size_t j = 0; j < items.size(); ++j) {
            const Transform& item = items[j]->transform();
            const Transform& spot = spots[i][j]->transform();
            EXPECT_NEAR(glm::distance(item.position(), spot.position()), 0, 1e-4)
                << "load " << i << " item " << j;
            EXPECT_NEAR(item.eulerAngles().y, 30, 1e-3);
            EXPECT_NEAR(item.localScale().x, 2, 1e-5);
        }
    }
    // The third flight began 2 s ago; the report follows 1 s later, once.
    engine.runSeconds(0.96);
    EXPECT_EQ(completions(), 0u);
    engine.runSeconds(0.08);
    EXPECT_EQ(completions(), 1u);
    engine.runSeconds(5);
    EXPECT_EQ(completions(), 1u);
}

/// A load caught earlier had `first` items; the load pushed onto its marker has `second`.
class CraneHandlerPushedLoadTest : public CraneHandlerTest,
                                   public ::testing::WithParamInterface<std::pair<int, int>> {};

TEST_P(CraneHandlerPushedLoadTest, IsPlacedWithTheItemsItHasAtRelease) {
    // Load 0 goes by the hook and leaves its item count in counter; load 1 is pushed and never
    // passes OnHook(). Its items must be counted anew at release. With (2, 3) an old count of 2
    // would leave one item behind, and with (3, 1) an old count of 3 would reach past the single
    // item.
    const auto [first, second] = GetParam();
    addLoad(0, first);
    addLoad(4, second);
    start();
    place(0, true);
    // Gives the crane time to finish with load 0 and offer load 1, which cannot be placed before
    // that.
    engine.runSeconds(0.25);

    place(1, false);
    EXPECT_EQ(crane->counter, second);
    ASSERT_EQ(crane->childList.size(), static_cast<std::size_t>(second));
    engine.runSeconds(2.3);
    for (std::size_t j = 0; j < spots[1].size(); ++j) {
        EXPECT_NEAR(
            glm::distance(crane->childList[j]->transform().position(), spots[1][j]->transform().position()),
            0, 1e-4);
    }
    EXPECT_EQ(errorsContaining("CraneHandler"), 0u);
}

INSTANTIATE_TEST_SUITE_P(MoreOrFewerItemsThanTheCaughtLoad, CraneHandlerPushedLoadTest,
                         ::testing::Values(std::pair{2, 3}, std::pair{3, 1}));

TEST_F(CraneHandlerTest, ALoadWithFewerItemsThanSpotsFliesWhatItHasWithOneErrorLine) {
    addLoad(0, 2, 3);
    start();
    place(0, false);
    engine.runSeconds(0.25);
    // Two items for three spots is an error but no reason to stop: both items fly, and repeat
    // still moves on to 1.
    EXPECT_EQ(errorsContaining("load 0 has 2 items for 3 placing positions; 2 placed"), 1u);
    EXPECT_EQ(crane->repeat, 1);
}

TEST_F(CraneHandlerTest, AMissingGroupRecordIsOneErrorLineAndNoLoadIsOffered) {
    addLoad(0, 2);
    addLoad(4, 2);
    crane->group.pop_back();
    start();
    // The extra steps show that the line is written once and not again in each step.
    steps(10);
    EXPECT_EQ(errorsContaining("materials holds 2 loads but group only 1 records"), 1u);
    EXPECT_EQ(loads[0]->tag(), "Untagged");
    // Even a load put right on its marker must not be released, since the cycle never began.
    loads[0]->transform().setPosition(spots[0][0]->transform().position());
    steps(20);
    EXPECT_EQ(crane->repeat, 0);
    EXPECT_EQ(completions(), 0u);
}

// Set-ups the cycle cannot go on with: each is one error line, and nothing is caught or placed
// that the set-up cannot support.
TEST_F(CraneHandlerTest, AGroupRecordWithoutAMarkerStopsTheCycleWithOneLine) {
    addLoad(0, 2);
    crane->group[0].PlacingPos.clear();
    start();
    steps(5);
    EXPECT_EQ(
        errorsContaining("CraneHandler on 'Crane': group[0].PlacingPos has no marker; the load cycle stops"),
        1u);
    EXPECT_EQ(loads[0]->tag(), "Untagged");
}

TEST_F(CraneHandlerTest, AHookWithoutABoxColliderCatchesNothing) {
    crane->hook = object("BareHook", root, {0, 5, 0});
    addLoad(0, 1);
    start();
    crane->OnHook(loads[0]);
    steps(1);
    // A refused catch leaves nothing behind that would block the next attempt, so the second call
    // reaches the same check and writes its own line, which makes two.
    crane->OnHook(loads[0]);
    EXPECT_EQ(errorsContaining("CraneHandler on 'Crane': the hook has no BoxCollider, nothing caught"), 2u);
    EXPECT_EQ(loads[0]->transform().parent(), nullptr);
    EXPECT_EQ(crane->repeat, 0);
}

TEST_F(CraneHandlerTest, ANextLoadThatIsGoneStopsTheCycleAfterThePlacedOne) {
    addLoad(0, 1);
    addLoad(4, 1);
    start();
    engine.Destroy(loads[1]);
    // The removal is given a step to take effect, so that the crane meets a missing load when it
    // moves on from load 0.
    steps(1);
    place(0, false);
    engine.runSeconds(0.25);
    EXPECT_EQ(errorsContaining("CraneHandler on 'Crane': load 1 or its marker is gone; the load cycle stops"),
              1u);
    EXPECT_EQ(crane->repeat, 1);
    // Longer than the 3 s after which a finished task is reported: a cycle that stopped early must
    // not pass for a completed one.
    engine.runSeconds(5);
    EXPECT_EQ(completions(), 0u);
}

TEST_F(CraneHandlerTest, AnItemWhoseSpotIsGoneStaysWhereItIsAndTheOthersFly) {
    addLoad(0, 2);
    start();
    // Spot 1 is taken and not spot 0, because spot 0 is the marker and without it the load could
    // not be placed at all.
    engine.Destroy(spots[0][1]);
    steps(1);
    place(0, false);
    engine.runSeconds(0.25);
    EXPECT_EQ(errorsContaining("CraneHandler on 'Crane': item 1 of load 0 or its placing position is gone"),
              1u);
    EXPECT_EQ(crane->repeat, 1);
}

TEST_F(CraneHandlerTest, UnsetMachinePartsAreNamedInOneLineAndTheRestStillWorks) {
    crane->rotatPart = nullptr;
    crane->rope = nullptr;
    addLoad(0, 1);
    start();
    hold("Slew", 1);
    hold("Rope", -1);
    // Both axes are held over several steps, yet each missing part may be named once and not once
    // per step.
    steps(5);
    EXPECT_EQ(errorsContaining("CraneHandler on 'Crane': rotatPart is not set"), 1u);
    EXPECT_EQ(errorsContaining("CraneHandler on 'Crane': rope is not set"), 1u);
    EXPECT_EQ(loads[0]->tag(), "PickMe");
}

/// The slewing angle is read in -100..260: 300 degrees reads as -60, 250 as 250.
TEST_F(CraneHandlerTest, SlewingReadsItsAngleInMinus100To260AndStopsAtItsLimits) {
    crane->minRotatePart = -90;
    crane->maxRotatePart = 90;
    start();
    struct Case {
        float yaw;
        float axis;
        float read;
        float after; // local yaw after one step
    };
    // A step turns the crane by 0.4 degrees, and axis -1 makes the yaw grow. The limit is tested
    // before the turn, so 89.8 still goes to 90.2, past the 90, and stays there. 250 reads as 250,
    // above the maximum, so it can only turn back to 249.6; read as -110 it would lie below the
    // minimum, and the free and the blocked direction would change places.
    for (const Case c :
         {Case{300, -1, -60, 300.4f}, Case{300, 1, -60, 299.6f}, Case{250, -1, 250, 250},
          Case{250, 1, 250, 249.6f}, Case{89.8f, -1, 89.8f, 90.2f}, Case{90.2f, -1, 90.2f, 90.2f}}) {
        SCOPED_TRACE(::testing::Message() << "yaw " << c.yaw << " axis " << c.axis);
        rotat->transform().setLocalEulerAngles({0, c.yaw, 0});
        hold("Slew", c.axis);
        steps(1);
        EXPECT_NEAR(crane->rotAngle, c.read, 1e-3);
        EXPECT_NEAR(rotat->transform().localEulerAngles().y, c.after, 1e-3);
    }
}

TEST_F(CraneHandlerTest, OnlyAFullDeflectionMovesTheCrane) {
    start();
    hold("Slew", 0.99f);
    hold("Rope", -0.99f);
    steps(3);
    EXPECT_EQ(crane->StateRotatPart, 0);
    EXPECT_EQ(crane->DownUpStat, 0);
    EXPECT_NEAR(rotat->transform().localEulerAngles().y, 0, 1e-4);
}

TEST_F(CraneHandlerTest, TheRopeChangesByFixedStepsWithinItsLimits) {
    start();
    hold("Rope", -1);
    steps(10);
    EXPECT_NEAR(crane->yAxis1, 0.02f + 10 * 0.008f, 1e-5);
    EXPECT_NEAR(rope->transform().localScale().y, crane->yAxis1, 1e-6);
    // From 0.1 it takes 275 steps of 0.008 to reach 2.3, so 400 are more than enough. The length
    // is tested before a step is added, so it may pass the limit by less than one step: it ends
    // between 2.3 and 2.308, and on the way back between 0.012 and 0.02.
    steps(400);
    EXPECT_GE(crane->yAxis1, 2.3f);
    EXPECT_LT(crane->yAxis1, 2.3f + 0.008f);
    hold("Rope", 1);
    steps(400);
    EXPECT_LE(crane->yAxis1, 0.02f);
    EXPECT_GT(crane->yAxis1, 0.02f - 0.008f);
}

TEST_F(CraneHandlerTest, TheTrolleyTestsItsXAndRunsAlongItsOwnZAndAtALimitTheRopeWaits) {
    crane->minScroll = 8; // the outer limit: the trolley's X grows along its own Z
    crane->maxScroll = 2;
    start();
    // A held axis stays in force until it is set again, so "Rope" keeps lengthening through the
    // rest of the test whenever the trolley lets it.
    hold("Trolley", 1);
    hold("Rope", -1);
    steps(10);
    EXPECT_NEAR(trolley->transform().localPosition().x, 5 - 10 * 0.02f, 1e-4);
    EXPECT_NEAR(crane->yAxis1, 0.02f + 10 * 0.008f, 1e-5);

    // Puts the trolley exactly on the inner limit with "Trolley" still pressing inwards. The rope
    // now stops too, although its own axis is held and its length is far from its limit.
    trolley->transform().setLocalPosition(withAxis(trolley->transform().localPosition(), 0, 2));
    const float rope = crane->yAxis1;
    steps(10);
    EXPECT_FLOAT_EQ(trolley->transform().localPosition().x, 2);
    EXPECT_FLOAT_EQ(crane->yAxis1, rope);

    // Away from the limit the trolley is free again, and the rope resumes from the length it had,
    // by the same 0.008 a step.
    hold("Trolley", -1);
    steps(10);
    EXPECT_NEAR(trolley->transform().localPosition().x, 2 + 10 * 0.02f, 1e-4);
    EXPECT_NEAR(crane->yAxis1, rope + 10 * 0.008f, 1e-5);
}

} // namespace
} // namespace furrow::testing
