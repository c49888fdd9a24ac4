/*
 * Checks a vehicle component feature by feature, from its start-up panels through parking,
 * progress, hook, crane and distance drop to automatic departure and sleigh animation. Tests build
 * small scenes, usually configure the component while its object is inactive, then activate it and
 * run simulated frames or call its handlers directly. Outcomes are read from the scene objects,
 * the component's own fields, the log and the probe's count of reports to the level. Two static
 * flags outlive a single test, so the base fixture resets them, and derived fixtures add the
 * scenes for progress, hook and crane.
 */
#include "vehicles/VehicleControls.h"

#include "cranes/ContainerCraneControls.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/input/InputService.h"
#include "platform/path/WaypointFollower.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/ParticleSystem.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Image.h"
#include "platform/vehicle/CarController.h"
#include "support/EngineFixture.h"
#include "support/LevelManagerProbe.h"
#include "support/VecAsserts.h"

#include <gtest/gtest.h>

#include <functional>

namespace furrow {
namespace {

using testing::expectNear;

// Shared base of the fixtures here. GoogleTest builds a new one for each test, so the engine, log
// and probe start fresh, while the static flags of the two control classes carry over and need the
// destructor.
struct VehicleControlsTest : ::testing::Test {
    // Must stay ahead of level and engine: members are built in declaration order, and both of
    // those refer to world.
    testing::EngineFixture world;
    testing::LevelManagerProbe level{world.engine, world.log};
    Engine& engine = world.engine;
    // Read while the fixture is being built, before a test body can change the flag, so the
    // destructor can put back the value found.
    const bool wasProcessed = ContainerCraneControls::isProcessed;

    // Runs before the members are destroyed. Without it, a test that sets isProcessed or lets a
    // truck depart would change what later tests in the same program see.
    ~VehicleControlsTest() override {
        ContainerCraneControls::isProcessed = wasProcessed;
        VehicleControls::objIsMoving = false;
    }

    GameObject* object(const char* name, GameObject* parent = nullptr, bool active = true) {
        GameObject* created = engine.CreateGameObject(name, parent ? &parent->transform() : nullptr);
        created->SetActive(active);
        return created;
    }

    // The panel starts hidden while the image's own active flag stays on, so the image's
    // activeInHierarchy tells whether the panel is shown. Tests reach the panel as the image's
    // parent.
    Image* bar() {
        GameObject* panel = object("ProgressPanel", nullptr, false);
        Image* image = object("Bar", panel)->AddComponent<Image>();
        return image;
    }

    /// A vehicle configured before it wakes, after its first frame.
    VehicleControls* vehicle(const std::function<void(VehicleControls&)>& configure,
                             const char* name = "Truck") {
        // Kept inactive while configure fills in the fields, so that start-up code sees the
        // finished setup. The name matters too: expected log lines quote it, as in
        // "VehicleControls on 'Truck'".
        GameObject* truck = object(name, nullptr, false);
        auto* controls = truck->AddComponent<VehicleControls>();
        configure(*controls);
        truck->SetActive(true);
        engine.runFrame();
        return controls;
    }

    [[nodiscard]] std::size_t logged(std::string_view text) const { return world.log.count(text); }
};

// ---- Start and panels ----

TEST_F(VehicleControlsTest, StartPlacesTheVehicleAndShowsThePanelsItsFlagsAsk) {
    GameObject* start = object("Start");
    start->transform().setPosition({3, 0, 5});
    start->transform().setEulerAngles({0, 90, 0});
    GameObject* trackPad = object("TrackPad", nullptr, false);
    GameObject* driving = object("DrivingPanel", nullptr, false);
    // A child of the driving panel, so the test can tell showing the panel from hiding this one
    // part of it.
    GameObject* leftRight = object("LeftRight", driving);
    GameObject* touch = object("TouchPanel", nullptr, false);
    GameObject* waterBtn = object("WaterBtn", nullptr, false);
    Image* progress = bar();
    // Set to true beforehand, so that the false expected below proves that starting the vehicle
    // clears the shared flag.
    VehicleControls::objIsMoving = true;

    VehicleControls* controls = vehicle([&](VehicleControls& c) {
        c.vehPosition = &start->transform();
        c.isTrackPad = true;
        c.trackPad = trackPad;
        c.activeVeh_Ui = true;
        c.veh_Ui = driving;
        c.isVeh_LR_false = true;
        c.veh_Left_Right = leftRight;
        c.activeTouch_UI = true;
        c.touch_UI = touch;
        c.isWaterBtn = true;
        c.waterBtn = waterBtn;
        c.isProgressBar = true;
        c.progressBar_UI = progress->gameObject().parent();
        c.progressBar = progress;
    });

    expectNear(controls->transform().position(), {3, 0, 5});
    expectNear(controls->transform().eulerAngles(), {0, 90, 0});
    EXPECT_TRUE(trackPad->activeSelf());
    EXPECT_TRUE(driving->activeSelf());
    // The driving panel is shown, yet this child is switched off by its own flag, isVeh_LR_false.
    EXPECT_FALSE(leftRight->activeSelf());
    EXPECT_TRUE(touch->activeSelf());
    EXPECT_TRUE(waterBtn->activeSelf());
    // Checked through the hierarchy, because the bar itself was never switched off; this holds
    // when its parent panel has been activated.
    EXPECT_TRUE(progress->gameObject().activeInHierarchy());
    EXPECT_FLOAT_EQ(progress->fillAmount(), 0);
    EXPECT_FALSE(VehicleControls::objIsMoving);

    // Leaving the vehicle takes its panels away.
    controls->gameObject().SetActive(false);
    EXPECT_FALSE(trackPad->activeSelf());
    EXPECT_FALSE(driving->activeSelf());
    EXPECT_FALSE(touch->activeSelf());
    EXPECT_FALSE(progress->gameObject().activeInHierarchy());
}

// Sets the references but leaves the flags at their defaults. A set pointer alone must not switch
// a panel on or off, and with no vehPosition the vehicle stays at the origin.
TEST_F(VehicleControlsTest, PanelsStayAsTheyAreWithoutTheirFlags) {
    GameObject* trackPad = object("TrackPad", nullptr, false);
    GameObject* driving = object("DrivingPanel", nullptr, false);
    GameObject* leftRight = object("LeftRight", driving);
    VehicleControls* controls = vehicle([&](VehicleControls& c) {
        c.trackPad = trackPad;
        c.veh_Ui = driving;
        c.veh_Left_Right = leftRight;
    });
    EXPECT_FALSE(trackPad->activeSelf());
    EXPECT_FALSE(driving->activeSelf());
    // Its own flag is still on although the hidden parent keeps it off the screen.
    EXPECT_TRUE(leftRight->activeSelf());
    expectNear(controls->transform().position(), {0, 0, 0});
}

TEST_F(VehicleControlsTest, TheSirenLoopsOnAChildOfTheVehicle) {
    AudioClip siren;
    siren.length = 2;
    VehicleControls* controls = vehicle([&](VehicleControls& c) {
        c.isSiren = true;
        c.sirenSoundClip = &siren;
    });
    AudioSource* source = controls->sirenSource.get();
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(source->gameObject().name(), "Siren Sound");
    EXPECT_EQ(source->gameObject().parent(), &controls->gameObject());
    EXPECT_EQ(source->clip.get(), &siren);
    EXPECT_TRUE(source->loop);
    // A looping sound has no natural end, so the source must not be one that removes itself when
    // done.
    EXPECT_FALSE(source->destroyWhenDone);
    EXPECT_FLOAT_EQ(source->minDistance, 5);
    EXPECT_FLOAT_EQ(source->maxDistance, 50);
    // Five seconds is two and a half times the 2 s clip, so a source that is still playing must
    // have looped.
    engine.runSeconds(5);
    EXPECT_TRUE(source->isPlaying());
}

// ---- Parking ----

TEST_F(VehicleControlsTest, EachParkingVolumeReportsOnceAndHoldsTheVehicle) {
    VehicleControls* controls = vehicle([](VehicleControls&) {});
    // Added after the vehicle's first frame, so parking has to work with a body that was not there
    // at start-up.
    auto* body = controls->gameObject().AddComponent<Rigidbody>();
    // Makes a trigger volume with the given tag. The test hands its collider straight to
    // OnTriggerEnter, so no physics overlap is needed and the order of entries is exact.
    auto spot = [&](const char* name, const char* tag) {
        GameObject* volume = object(name);
        volume->setTag(tag);
        auto* collider = volume->AddComponent<BoxCollider>();
        collider->isTrigger = true;
        return collider;
    };
    BoxCollider* road = spot("Road", "Untagged");
    BoxCollider* first = spot("Parking1", "Parking");
    BoxCollider* second = spot("Parking2", "Parking");

    // A volume without the parking tag must leave everything alone: no report, the volume still
    // active, the body still free to move.
    controls->OnTriggerEnter(road);
    EXPECT_EQ(level.reports(), 0u);
    EXPECT_TRUE(road->gameObject().activeSelf());
    EXPECT_EQ(body->constraints, RigidbodyConstraints::None);

    controls->OnTriggerEnter(first);
    EXPECT_EQ(level.reports(), 1u);
    EXPECT_EQ(logged("Parking1"), 1u);
    // The used volume is switched off, which keeps it from being entered again, and the body is
    // frozen in place.
    EXPECT_FALSE(first->gameObject().activeSelf());
    EXPECT_EQ(body->constraints, RigidbodyConstraints::FreezeAll);

    // A second volume reports again; the level manager decides what that means.
    level.rearm();
    controls->OnTriggerEnter(second);
    EXPECT_EQ(level.reports(), 2u);
    EXPECT_FALSE(second->gameObject().activeSelf());
}

// ---- Progress ----

struct VehicleControlsProgressTest : VehicleControlsTest {
    Image* progress = bar();
    GameObject* fire = object("Fire");

    // Starts a vehicle that needs numToPick counts. The bar and its panel are wired up in both
    // cases, so isProgressBar alone decides whether hits drive the bar.
    VehicleControls* counting(int numToPick, bool isProgressBar) {
        return vehicle([&](VehicleControls& c) {
            c.numToPick = numToPick;
            c.isProgressBar = isProgressBar;
            c.progressBar = progress;
            c.progressBar_UI = progress->gameObject().parent();
            c.fire = fire;
        });
    }
};

TEST_F(VehicleControlsProgressTest, HitsCompleteOnTheTargetAndPutTheFireOut) {
    VehicleControls* controls = counting(3, true);
    controls->MsgFromParticleCol();
    controls->MsgFromParticleCol();
    // The fill is the count divided by the target, here 2 of 3. The fire stays lit and nothing is
    // reported until the third hit.
    EXPECT_NEAR(progress->fillAmount(), 2.0f / 3, 1e-6);
    EXPECT_TRUE(fire->activeSelf());
    EXPECT_EQ(level.reports(), 0u);

    controls->MsgFromParticleCol();
    EXPECT_EQ(level.reports(), 1u);
    EXPECT_FALSE(fire->activeSelf());
    // This flag marks the completion as done. The fourth hit below still raises the count but must
    // not report again.
    EXPECT_TRUE(controls->once);

    level.rearm();
    controls->MsgFromParticleCol();
    EXPECT_EQ(controls->pickedObjs, 4);
    // Four of three would be 1.33, so the fill has to be capped at 1.
    EXPECT_FLOAT_EQ(progress->fillAmount(), 1) << "past the target the bar reads full";
    EXPECT_EQ(level.reports(), 1u);
}

TEST_F(VehicleControlsProgressTest, HitsLeaveTheBarAloneWithoutTheProgressFlag) {
    VehicleControls* controls = counting(3, false);
    // A value that counting would not produce: one hit of three would give 0.33, so an unchanged
    // 0.25 shows that the bar was left alone.
    progress->setFillAmount(0.25f);
    controls->MsgFromParticleCol();
    EXPECT_FLOAT_EQ(progress->fillAmount(), 0.25f);
}

TEST_F(VehicleControlsProgressTest, AddedCountsPastTheTargetCompleteOnce) {
    VehicleControls* controls = counting(3, false);
    // Jumps from 0 to 5 with a target of 3, so completion must test for reaching or passing the
    // target; a test for equality would miss it.
    controls->OnProgressBar(5);
    EXPECT_EQ(level.reports(), 1u);
    EXPECT_FLOAT_EQ(progress->fillAmount(), 1) << "the bar follows even without the progress flag";
    EXPECT_TRUE(fire->activeSelf()) << "only hits put the fire out";

    level.rearm();
    // The count is now 6, still past the target, and the completion already made must not repeat.
    controls->OnProgressBar(1);
    EXPECT_EQ(level.reports(), 1u);
}

// With a target of 0 the fill cannot be a plain quotient: 0/0 is not a number and 1/0 is infinite.
// The vehicle must still show a full bar and report once.
TEST_F(VehicleControlsProgressTest, ATargetOfZeroIsReachedByTheFirstRaiseAndShowsFull) {
    VehicleControls* controls = counting(0, true);
    controls->OnProgressBar(1);
    EXPECT_EQ(level.reports(), 1u);
    EXPECT_FLOAT_EQ(progress->fillAmount(), 1);
    // Goes through the whole log rather than the last line, so a bad fill set at start-up would be
    // found as well as one set by the raise.
    for (const LogLine& line : world.log.lines()) {
        EXPECT_EQ(line.text.find("not a number"), std::string::npos) << line.text;
    }
}

// ---- Hold-to-fill ----

TEST_F(VehicleControlsTest, HoldingTheActionButtonFillsTheBarAndCompletesOnTheFrameItIsFull) {
    Image* progress = bar();
    GameObject* waterBtn = object("WaterBtn", nullptr, false);
    GameObject* truck = object("FireTruck", nullptr, false);
    auto* jet = object("Jet", truck)->AddComponent<ParticleSystem>();
    // Off at first, so that finding it on after the press shows that the press did it.
    jet->emission.enabled = false;
    auto* controls = truck->AddComponent<VehicleControls>();
    controls->isProgressBar = true;
    controls->progressBar = progress;
    controls->isWaterBtn = true;
    controls->waterBtn = waterBtn;
    controls->myPaticles = jet;
    truck->SetActive(true);
    engine.runFrame();

    // Each frame's Update sees the button held from the frame it was pressed in.
    controls->OnPointerDown();
    EXPECT_TRUE(jet->emission.enabled);
    // Presses are numbered in the log: the first writes 1 and the second, further down, writes 2.
    EXPECT_EQ(logged("1"), 1u);
    engine.runFrames(99);
    controls->OnPointerUp();
    EXPECT_FALSE(jet->emission.enabled);
    // Each held frame adds 0.007, so 99 frames give 0.693. The tolerance leaves room for rounding
    // in the repeated float additions.
    EXPECT_NEAR(progress->fillAmount(), 99 * 0.007f, 1e-4);
    engine.runFrames(10);
    EXPECT_NEAR(progress->fillAmount(), 99 * 0.007f, 1e-4) << "released, the bar stays where it is";

    controls->OnPointerDown();
    EXPECT_EQ(logged("2"), 1u);
    // The second press carries on from 0.693. 43 more frames make 142 in all, or 0.994, one step
    // short of full.
    engine.runFrames(142 - 99);
    EXPECT_EQ(level.reports(), 0u) << "142 held frames fill 0.994, reached only now";
    EXPECT_NEAR(progress->fillAmount(), 0.994f, 1e-4);
    // Held frame 143 takes the sum to 1.001, past full. That same frame must report, hide the
    // button and clear isPointerDown, although the finger has not been lifted.
    engine.runFrame();
    EXPECT_EQ(level.reports(), 1u);
    EXPECT_FALSE(waterBtn->activeSelf());
    EXPECT_FALSE(controls->isPointerDown);
    EXPECT_TRUE(jet->emission.enabled) << "the jet runs until the finger lets go";
    // With isPointerDown cleared, further frames add nothing and the report is not repeated.
    engine.runFrames(5);
    EXPECT_EQ(level.reports(), 1u);
}

// ---- Hook and place ----

struct VehicleControlsHookTest : VehicleControlsTest {
    // Scene for the hook tests: a truck at the origin with a trigger on its hook and two placing
    // positions for a target of two loads. The hook is built inside the configure callback, so it
    // exists before the vehicle starts.
    Image* progress = bar();
    GameObject* truck = nullptr;
    GameObject* hook = nullptr;
    BoxCollider* hookCollider = nullptr;
    GameObject* places[2] = {object("P1"), object("P2")};
    VehicleControls* controls = nullptr;

    VehicleControlsHookTest() {
        places[0]->transform().setPosition({10, 0, 0});
        places[0]->transform().setEulerAngles({0, 45, 0});
        places[1]->transform().setPosition({12, 0, 0});
        controls = vehicle([&](VehicleControls& c) {
            truck = &c.gameObject();
            hook = object("Hook", truck);
            // The truck stands at the origin, so the hook is at world height 5. Tests expect a
            // caught load to come to rest one unit lower, at (0, 4, 0).
            hook->transform().setLocalPosition({0, 5, 0});
            hookCollider = hook->AddComponent<BoxCollider>();
            hookCollider->isTrigger = true;
            c.hook = hook;
            c.numToPick = 2;
            c.isProgressBar = true;
            c.progressBar = progress;
            c.placingPos = {&places[0]->transform(), &places[1]->transform()};
        });
    }

    // Makes a load at the given point. Its scale of 2 differs from the placing positions' scale of
    // 1, so a placement that failed to take over the scale would show.
    GameObject* load(const char* name, Vec3 at) {
        GameObject* created = object(name);
        created->setTag("PickMe");
        created->transform().setPosition(at);
        created->transform().setLocalScale({2, 2, 2});
        created->AddComponent<BoxCollider>()->isTrigger = true;
        object("Marker", created);
        return created;
    }
    // Relies on load adding the marker as the first child. It shows whether a load was caught,
    // since OnHook switches it off.
    static GameObject* marker(GameObject* load) { return &load->transform().GetChild(0)->gameObject(); }
};

TEST_F(VehicleControlsHookTest, ACaughtLoadHangsUnderTheHookUntilItIsPlaced) {
    GameObject* crate = load("Crate", {0, 3, 2});
    controls->OnHook(crate);
    EXPECT_EQ(logged("OnHook"), 1u);
    // While a load hangs there the hook's trigger is off, so that it does not catch another;
    // placing the load turns it back on.
    EXPECT_FALSE(hookCollider->enabled());
    EXPECT_EQ(crate->parent(), hook);
    EXPECT_FALSE(marker(crate)->activeSelf());
    // The load is pulled to the hook over time, not moved at once, so the test waits before it
    // reads the position.
    engine.runSeconds(1.25);
    expectNear(crate->transform().position(), {0, 4, 0});

    controls->OnPlacingPosition(crate);
    // Detaching, the switch of colliders and the count take effect at once, while the move to the
    // placing position takes about a second more.
    EXPECT_EQ(crate->parent(), nullptr);
    EXPECT_FALSE(crate->GetComponent<BoxCollider>()->enabled());
    EXPECT_TRUE(hookCollider->enabled());
    EXPECT_EQ(controls->count, 1);
    // One of two loads placed, so the bar reads 1/2 and the level has not been told yet.
    EXPECT_FLOAT_EQ(progress->fillAmount(), 0.5f);
    EXPECT_EQ(level.reports(), 0u);
    engine.runSeconds(1.05);
    expectNear(crate->transform().position(), {10, 0, 0});
    expectNear(crate->transform().eulerAngles(), {0, 45, 0});
    expectNear(crate->transform().localScale(), {1, 1, 1});

    // Placed before the hook has pulled it all the way: the pull stops where it is.
    GameObject* barrel = load("Barrel", {0, 3, -2});
    controls->OnHook(barrel);
    // Half a second in, the pull may still be running. If it were not stopped, it would compete
    // with the move to (12, 0, 0) and the final position would be wrong.
    engine.runSeconds(0.5);
    controls->OnPlacingPosition(barrel);
    EXPECT_EQ(level.reports(), 1u) << "the last placement completes";
    engine.runSeconds(1.05);
    expectNear(barrel->transform().position(), {12, 0, 0});
}

TEST_F(VehicleControlsHookTest, TheHookCarriesOneLoadAtATime) {
    GameObject* crate = load("Crate", {0, 3, 2});
    GameObject* barrel = load("Barrel", {0, 3, -2});
    // Both entered the hook in the same physics step, before its collider was off.
    controls->OnHook(crate);
    // The collider being off cannot stop this call, so OnHook itself must refuse while a load is
    // carried. The barrel keeps its place, its marker and its lack of a parent.
    controls->OnHook(barrel);
    EXPECT_EQ(logged("OnHook"), 1u);
    EXPECT_EQ(barrel->parent(), nullptr);
    EXPECT_TRUE(marker(barrel)->activeSelf());
    engine.runSeconds(1.25);
    expectNear(barrel->transform().position(), {0, 3, -2});
}

TEST_F(VehicleControlsHookTest, OnlyTheLoadOnTheHookIsPlaced) {
    GameObject* crate = load("Crate", {0, 3, 2});
    GameObject* barrel = load("Barrel", {0, 3, -2});
    // The carried crate brushed the barrel, and its relay forwarded the barrel.
    controls->OnPlacingPosition(barrel);
    controls->OnHook(crate);
    controls->OnPlacingPosition(barrel);
    EXPECT_EQ(controls->count, 0);
    EXPECT_EQ(controls->pickedObjs, 0);
    EXPECT_TRUE(barrel->GetComponent<BoxCollider>()->enabled());
    EXPECT_EQ(crate->parent(), hook);
}

TEST_F(VehicleControlsHookTest, APlacementWithoutAPlacingPositionIsRefused) {
    controls->placingPos.pop_back();
    // One position is left and one placement is already counted, so the next would need index 1 in
    // a list of size 1. The message gives it as placement 2, counting from one.
    controls->count = 1;
    GameObject* crate = load("Crate", {0, 3, 2});
    controls->OnHook(crate);
    // The refusal must come before the load is detached or counted, or the load would be left
    // hanging loose with its progress already added.
    controls->OnPlacingPosition(crate);
    EXPECT_TRUE(
        world.log.contains("VehicleControls on 'Truck': placingPos holds 1 positions, none for placing 2"));
    EXPECT_EQ(crate->parent(), hook) << "the load stays on the hook";
    EXPECT_EQ(controls->pickedObjs, 0);
}

// ---- Truck crane ----

struct VehicleControlsCraneTest : VehicleControlsTest {
    // Scene for the crane tests: the boom is a child of the body, and rope and hanger are children
    // of the boom. Angles and heights are therefore read as local values, so that turning one part
    // does not disturb the reading of another.
    GameObject* body = nullptr;
    GameObject* boom = nullptr;
    GameObject* rope = nullptr;
    GameObject* hanger = nullptr;
    VehicleControls* controls = nullptr;

    VehicleControlsCraneTest() {
        controls = vehicle([&](VehicleControls& c) {
            body = object("Body", &c.gameObject());
            boom = object("Boom", body);
            rope = object("Rope", boom);
            hanger = object("Hanger", boom);
            // These names must match the ones hold passes to SetAxis, or the crane would read axes
            // that the test never sets.
            c.axisBodyString = "CraneBody";
            c.axisStateLBow = "CraneBoom";
            c.axisRopeString = "CraneRope";
            c.axisHangerString = "CraneHanger";
            c.body = &body->transform();
            c.lBow = &boom->transform();
            c.rope = rope;
            c.hanger = hanger;
            c.minBody = -10.2f;
            c.maxBody = 10.2f;
            c.minLBow = -5;
            c.maxLBow = 5;
        });
        // The test steps the crane itself, so that step counts are exact.
        controls->setEnabled(false);
    }

    /// Holds the axes, as read from the next frame on.
    void hold(float bodyAxis, float boomAxis, float ropeAxis, float hangerAxis) {
        InputService& input = engine.service<InputService>();
        input.SetAxis("CraneBody", bodyAxis);
        input.SetAxis("CraneBoom", boomAxis);
        input.SetAxis("CraneRope", ropeAxis);
        input.SetAxis("CraneHanger", hangerAxis);
        engine.runFrame();
    }
    /// `steps` physics steps of the crane.
    void step(int steps) {
        for (int i = 0; i < steps; ++i) {
            controls->FixedUpdate();
        }
    }
    // Read from the scale rather than from yAxis1, which goes negative while the length stays
    // positive.
    [[nodiscard]] float ropeLength() const { return rope->transform().localScale().y; }
    [[nodiscard]] float hangerHeight() const { return hanger->transform().localPosition().y; }
};

TEST_F(VehicleControlsCraneTest, TheRopeRunsThroughZeroAndStopsAtItsLimitWhereTheHangerWaits) {
    hold(0, 0, 1, 0);
    // yAxis1 starts at 0.3766888 and loses 0.005 a step, so 75 steps take off 0.375 and leave
    // 0.0016888.
    step(75);
    EXPECT_NEAR(ropeLength(), 0.0016888f, 1e-4);
    step(1);
    // The 76th step gives -0.0033112. The rope's scale is the size of that value without its sign,
    // so the rope shortens to almost nothing and then lengthens.
    EXPECT_LT(controls->yAxis1, 0);
    EXPECT_NEAR(ropeLength(), 0.0033112f, 1e-4) << "the rope grows again past zero";
    // 475 steps in all give 0.3766888 - 2.375 = -1.9983, still short of -2. One step more gives
    // -2.0033, which is why the length is compared with 2 to within 0.01.
    step(399);
    EXPECT_GT(controls->yAxis1, -2.0f);
    step(1);
    EXPECT_LE(controls->yAxis1, -2.0f) << "the limit is reached on the 476th step";
    const float limit = controls->yAxis1;
    EXPECT_NEAR(ropeLength(), 2.0f, 1e-2);

    // Held at its limit, the rope ends each step before the hanger is handled.
    hold(0, 0, 1, -1);
    step(10);
    EXPECT_FLOAT_EQ(controls->yAxis1, limit);
    EXPECT_FLOAT_EQ(hangerHeight(), 0);

    hold(0, 0, 0, -1);
    step(5);
    // Five steps of 0.01 downwards.
    EXPECT_NEAR(hangerHeight(), -0.05f, 1e-5);
}

TEST_F(VehicleControlsCraneTest, OnlyAFullDeflectionMovesAnything) {
    // 0.9 is close to the end of the axis but does not count as held. The mixed signs cover both
    // directions for the boom and body.
    hold(0.9f, -0.9f, 0.9f, 0.9f);
    const float rope0 = ropeLength();
    step(20);
    EXPECT_EQ(controls->StateBody, 0);
    EXPECT_EQ(controls->DownUpStat, 0);
    EXPECT_FLOAT_EQ(ropeLength(), rope0);
    expectNear(body->transform().localEulerAngles(), {0, 0, 0});
    expectNear(boom->transform().localEulerAngles(), {0, 0, 0});
    EXPECT_FLOAT_EQ(hangerHeight(), 0);
}

TEST_F(VehicleControlsCraneTest, BodyBoomAndHangerStopAtTheirLimits) {
    hold(1, 1, 0, 1);
    step(1);
    // Angles are read in the range 0 to 360, so a turn of -0.8 shows as 359.2. A positive axis
    // turns the body towards minBody but the boom towards maxLBow.
    EXPECT_NEAR(controls->body->localEulerAngles().y, 359.2f, 1e-3) << "two 0.4 degree passes a step";
    EXPECT_NEAR(boom->transform().localEulerAngles().x, 0.4f, 1e-3);
    EXPECT_NEAR(hangerHeight(), 0.01f, 1e-5);
    // More steps than needed: the body and boom stop after 13 and the hanger after about 80, so
    // the values read afterwards are resting values.
    step(200);
    // Each pass is tested against the limit before it turns: -10.0 still passes -10.2.
    EXPECT_NEAR(body->transform().localEulerAngles().y, 360 - 10.4f, 1e-2);
    // The same test before moving applies here: 4.8 is under 5, so one more turn of 0.4 ends at
    // 5.2.
    EXPECT_NEAR(boom->transform().localEulerAngles().x, 5.2f, 1e-2);
    EXPECT_GE(hangerHeight(), 0.8f);
    // The range is a little wider than one step of 0.01, since rounding in the summed height
    // decides whether 0.8 itself still lets a step through.
    EXPECT_LT(hangerHeight(), 0.811f);

    hold(-1, -1, 0, -1);
    // The way back is longer because it starts from the opposite limit: the hanger covers about
    // 1.5 at 0.01 a step, some 150 steps.
    step(400);
    EXPECT_NEAR(body->transform().localEulerAngles().y, 10.4f, 1e-2);
    EXPECT_NEAR(boom->transform().localEulerAngles().x, 360 - 5.2f, 1e-2);
    EXPECT_LE(hangerHeight(), -0.7f);
    EXPECT_GT(hangerHeight(), -0.711f);
}

TEST_F(VehicleControlsTest, ACraneWithoutItsPartsIsLeftAloneWithOneError) {
    GameObject* rope = object("Rope");
    // The rope is the one part given, so the crane must check for the whole set before moving
    // anything, not fail halfway with the rope already changed.
    VehicleControls* controls = vehicle([&](VehicleControls& c) {
        c.axisBodyString = "CraneBody";
        c.axisStateLBow = "CraneBoom";
        c.axisRopeString = "CraneRope";
        c.axisHangerString = "CraneHanger";
        c.rope = rope;
    });
    engine.service<InputService>().SetAxis("CraneRope", 1);
    engine.runSeconds(1);
    EXPECT_FLOAT_EQ(rope->transform().localScale().y, 1);
    // Still the starting value, so the held axis has not moved the rope's state either.
    EXPECT_FLOAT_EQ(controls->yAxis1, 0.3766888f);
    // A second of physics steps would repeat the message many times if it were logged on each one,
    // so the lines are counted rather than just looked for.
    std::size_t errors = 0;
    for (const LogLine& line : world.log.lines()) {
        errors += line.text.starts_with("VehicleControls on 'Truck': the crane needs") ? 1 : 0;
    }
    EXPECT_EQ(errors, 1u);
}

// ---- Distance drop ----

TEST_F(VehicleControlsTest, TheLoadIsDroppedOnceTheHangerIsNearTheDropPoint) {
    GameObject* yard = object("Yard");
    GameObject* dropPoint = object("DropPoint", yard);
    dropPoint->transform().setPosition({20, 0, 0});
    GameObject* slot = object("D1");
    slot->transform().setPosition({21, 0, 1});
    slot->transform().setEulerAngles({0, 30, 0});
    slot->transform().setLocalScale({0.5f, 0.5f, 0.5f});
    GameObject* driver = object("Driver");
    GameObject* hanger = nullptr;
    GameObject* cargo = object("Cargo");
    VehicleControls* controls = vehicle([&](VehicleControls& c) {
        hanger = object("Hanger", &c.gameObject());
        object("Hook", hanger);
        object("Point", hanger);
        // Off beforehand, so that finding it on later shows that the drop enabled it.
        hanger->AddComponent<BoxCollider>()->setEnabled(false);
        c.hanger = hanger;
        c.gObj = cargo;
        c.defaultPlacPos = &dropPoint->transform();
        c.placingPos = {&slot->transform()};
        c.driver = driver;
        c.useDistance = true;
    });
    // Hanger at the origin and drop point at x = 20, too far for a drop, so nothing has been
    // logged.
    EXPECT_NEAR(controls->distance, 20, 1e-4);
    EXPECT_EQ(logged("Inside Update"), 0u);

    // The distance is now 1.5, near enough to drop. The frame must also clear useDistance, or the
    // following frames would drop again.
    hanger->transform().setPosition({18.5f, 0, 0});
    engine.runFrame();
    EXPECT_EQ(logged("Inside Update"), 1u);
    EXPECT_FALSE(controls->useDistance);
    engine.runSeconds(0.55);
    expectNear(cargo->transform().position(), {21, 0, 1});
    // The cargo is attached to the parent of the drop point, not to the drop point or the slot.
    EXPECT_EQ(cargo->parent(), yard);
    EXPECT_EQ(controls->counter, 1);
    EXPECT_TRUE(hanger->GetComponent<BoxCollider>()->enabled());
    EXPECT_EQ(level.reports(), 1u);
    EXPECT_FALSE(driver->activeSelf());
    // The cargo is at its slot within the first 0.55 s; rotation and scale are checked after 1.1 s
    // in total.
    engine.runSeconds(0.55);
    expectNear(cargo->transform().eulerAngles(), {0, 30, 0});
    expectNear(cargo->transform().localScale(), {0.5f, 0.5f, 0.5f});
    EXPECT_EQ(logged("Inside Update"), 1u) << "one drop disarms it";
}

TEST_F(VehicleControlsTest, PressesOfTheActionButtonMoveTheNextDropPosition) {
    // One counter serves both: a truck that pressed its button once drops on the second position.
    GameObject* dropPoint = object("DropPoint");
    GameObject* first = object("D1");
    GameObject* second = object("D2");
    second->transform().setPosition({4, 0, 0});
    GameObject* cargo = object("Cargo");
    VehicleControls* controls = vehicle([&](VehicleControls& c) {
        GameObject* hanger = object("Hanger", &c.gameObject());
        object("Hook", hanger);
        object("Point", hanger);
        c.hanger = hanger;
        c.gObj = cargo;
        c.defaultPlacPos = &dropPoint->transform();
        c.placingPos = {&first->transform(), &second->transform()};
        c.myPaticles = object("Jet")->AddComponent<ParticleSystem>();
    });
    // The press raises the counter from 0 to 1, so the drop uses index 1, the position at x = 4,
    // and then raises it to 2.
    controls->OnPointerDown();
    controls->OnPointerUp();
    // Armed only after the press. Hanger and drop point both lie at the origin, so the distance is
    // 0 and the drop follows at once.
    controls->useDistance = true;
    engine.runSeconds(1.2);
    expectNear(cargo->transform().position(), {4, 0, 0});
    EXPECT_EQ(controls->counter, 2);
    EXPECT_EQ(level.reports(), 1u);
}

// ---- Automatic departure ----

TEST_F(VehicleControlsTest, OnlyTheFirstAutomaticVehicleDepartsOnceTheCraneHasLoaded) {
    // Builds an inactive truck whose follower is off, so an enabled follower later means that the
    // truck has departed.
    auto automatic = [&](const char* name) {
        GameObject* truck = object(name, nullptr, false);
        auto* follower = truck->AddComponent<WaypointFollower>();
        follower->setEnabled(false);
        truck->AddComponent<VehicleControls>()->isAutomatic = true;
        return follower;
    };
    ContainerCraneControls::isProcessed = false;
    WaypointFollower* first = automatic("TruckA");
    WaypointFollower* second = automatic("TruckB");
    first->gameObject().SetActive(true);
    second->gameObject().SetActive(true);
    // Both trucks get through their start-up while the crane has not loaded. That order matters,
    // since a starting vehicle clears objIsMoving, the shared flag that holds the second truck
    // back.
    engine.runFrames(3);
    EXPECT_FALSE(first->enabled());
    EXPECT_FALSE(second->enabled());

    ContainerCraneControls::isProcessed = true;
    engine.runFrames(3);
    // The first truck departs and sets objIsMoving; the second finds it set and stays, though the
    // crane's flag is true for both.
    EXPECT_TRUE(first->enabled());
    EXPECT_FALSE(second->enabled());
    EXPECT_TRUE(VehicleControls::objIsMoving);
}

// Reads the value saved when the fixture was built. It does not depend on the order of these
// tests, because the fixture restores the flag after each one.
TEST_F(VehicleControlsTest, AFreshProgramCountsTheCraneAsLoaded) {
    EXPECT_TRUE(wasProcessed) << "no truck has parked under a container crane in this program";
}

// ---- Sleigh ----

TEST_F(VehicleControlsTest, TheSleighAnimationFollowsTheSpeed) {
    auto animated = [&](const char* name) { return object(name)->AddComponent<Animator>(); };
    Animator* deer1 = animated("Deer1");
    Animator* deer2 = animated("Deer2");
    Animator* santa = animated("Santa");
    CarController* car = nullptr;
    vehicle([&](VehicleControls& c) {
        car = c.gameObject().AddComponent<CarController>();
        car->throttleInput = 1;
        c.isSantaActive = true;
        c.AnimString = "Run";
        c.vehSpeed = 25;
        c.deer_1 = &deer1->gameObject();
        c.deer_2 = &deer2->gameObject();
        c.human_Char = &santa->gameObject();
    });
    engine.runSeconds(1);
    // Guards the comparison below: at a speed of 0 an untouched animator would pass, while a speed
    // above 10 needs a value over 0.4.
    ASSERT_GT(car->speed, 10);
    for (Animator* animator : {deer1, deer2, santa}) {
        EXPECT_FLOAT_EQ(animator->GetFloat("Run"), car->speed / 25) << animator->gameObject().name();
    }
}

// In automatic mode the deer get a fixed 1 in Speed_f, and the parameter named by AnimString is
// left at 0. The human figure gets neither, although the sleigh is accelerating.
TEST_F(VehicleControlsTest, AutomaticDeerRunAtFullSpeedWhateverTheSleighDoes) {
    auto animated = [&](const char* name) { return object(name)->AddComponent<Animator>(); };
    Animator* deer1 = animated("Deer1");
    Animator* deer2 = animated("Deer2");
    Animator* santa = animated("Santa");
    vehicle([&](VehicleControls& c) {
        c.gameObject().AddComponent<CarController>()->throttleInput = 1;
        c.isSantaActive = true;
        c.isAnimAuto = true;
        c.AnimString = "Run";
        c.deer_1 = &deer1->gameObject();
        c.deer_2 = &deer2->gameObject();
        c.human_Char = &santa->gameObject();
    });
    engine.runSeconds(1);
    EXPECT_FLOAT_EQ(deer1->GetFloat("Speed_f"), 1);
    EXPECT_FLOAT_EQ(deer2->GetFloat("Speed_f"), 1);
    EXPECT_FLOAT_EQ(santa->GetFloat("Speed_f"), 0);
    EXPECT_FLOAT_EQ(deer1->GetFloat("Run"), 0);
}

// ---- Unset references ----

TEST_F(VehicleControlsTest, EveryFeatureWithoutItsReferencesLogsInsteadOfFailing) {
    // Turns on many features at once with no references set, so each has to log and carry on
    // instead of using a null pointer.
    VehicleControls* controls = vehicle([](VehicleControls& c) {
        c.isProgressBar = true;
        c.isWaterBtn = true;
        c.isSiren = true;
        c.isSantaActive = true;
        c.isAutomatic = true;
        c.useDistance = true;
        c.numToPick = 1;
    });
    GameObject* load = object("Crate");
    controls->OnPointerDown();
    controls->OnHook(load);
    // Neither the hook nor a caught load exists, so the crate must come through both calls without
    // a parent.
    controls->OnPlacingPosition(load);
    // With a target of 1 this hit completes the count and reaches for the fire, which is not set.
    // The added 2 that follows is past the target and must not report again.
    controls->MsgFromParticleCol();
    controls->OnProgressBar(2);
    engine.runSeconds(1);
    // Switching the vehicle off also runs its panel clean-up, here with no panels to hide.
    controls->gameObject().SetActive(false);

    EXPECT_FALSE(controls->useDistance) << "the drop disarms itself";
    EXPECT_FALSE(controls->isPointerDown) << "nothing to fill";
    EXPECT_EQ(load->parent(), nullptr);
    for (const char* line :
         {"VehicleControls on 'Truck': progressBar is not set",
          "VehicleControls on 'Truck': sirenSoundClip is not set",
          "VehicleControls on 'Truck': myPaticles is not set", "VehicleControls on 'Truck': hook is not set",
          "VehicleControls on 'Truck': fire is not set",
          "VehicleControls on 'Truck': deer_1 has no animator for the sleigh",
          "VehicleControls on 'Truck': no WaypointFollower to depart with"}) {
        EXPECT_TRUE(world.log.contains(line)) << line;
    }
    EXPECT_EQ(level.reports(), 1u) << "the progress still reports";
}

} // namespace
} // namespace furrow
