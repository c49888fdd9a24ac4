// The worker's task logic: progress and its single report, finishing a pick, place and replay
// moments, the kick, the drag, the water button and the machine's body and boom axes.

#include "character/myControls3rdPerson.h"

#include "level/GameManager.h"
#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/input/InputService.h"
#include "platform/physics/ParticleSystem.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Image.h"
#include "platform/ui/Sprite.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

namespace furrow::testing {
namespace {

// The worker is built inactive, and each test sets the fields it needs before start() wakes it.
// Values that the component reads while waking would be missed if they were set after start().
class myControls3rdPersonTest : public ::testing::Test, protected EngineFixture {
protected:
    myControls3rdPersonTest() {
        GameObject* managerObject = engine.CreateGameObject("Manager");
        // Inactive until testlevel and levelNum are set, since the manager must see them when it
        // wakes.
        managerObject->SetActive(false);
        GameManager* manager = managerObject->AddComponent<GameManager>();
        manager->testlevel = true;
        manager->levelNum = 3;
        managerObject->SetActive(true);

        bar = engine.CreateGameObject("Bar")->AddComponent<Image>();
        worker = engine.CreateGameObject("Worker");
        worker->SetActive(false);
        ownAnimator = worker->AddComponent<Animator>();
        ownBody = worker->AddComponent<Rigidbody>();
        // There is no ground in the scene, so gravity would make the worker fall during the timed
        // tests.
        ownBody->useGravity = false;
        controls = worker->AddComponent<myControls3rdPerson>();
        controls->progressBar = bar;
    }
    // call_Once is static and outlives the fixture. Left true by a reported level, it would carry
    // over into the next test in the same process.
    ~myControls3rdPersonTest() override { GameManager::call_Once = false; }

    /// Wakes the worker and runs the first frame (the manager shows its briefing).
    void start() {
        worker->SetActive(true);
        engine.runFrame();
    }
    /// The log lines that begin with `prefix`, in order.
    [[nodiscard]] std::vector<std::string> linesStartingWith(std::string_view prefix) const {
        std::vector<std::string> found;
        for (const LogLine& line : log.lines()) {
            if (line.text.starts_with(prefix)) {
                found.push_back(line.text);
            }
        }
        return found;
    }
    // Reports are counted through the manager's log line, so this covers the whole path from the
    // worker to the manager.
    [[nodiscard]] std::size_t reports() const { return log.count("Level Complete"); }
    // Runs whole frames until the clock reaches the end time, so it can overshoot by part of a
    // frame. The small tolerance keeps a rounding error in the summed time from adding one frame
    // too many.
    void runFor(double seconds) {
        const double end = engine.clock().time() + seconds;
        while (engine.clock().time() + 1e-9 < end) {
            engine.runFrame();
        }
    }

    Image* bar = nullptr;
    GameObject* worker = nullptr;
    Animator* ownAnimator = nullptr;
    Rigidbody* ownBody = nullptr;
    myControls3rdPerson* controls = nullptr;
};

TEST_F(myControls3rdPersonTest, TheCountReachingItsTargetReportsOnceAndTheBarFollowsIt) {
    controls->numberToPlant = 4;
    controls->isProgress = true;
    start();
    EXPECT_EQ(bar->fillAmount(), 0) << "shown empty at start";
    for (int i = 1; i <= 3; ++i) {
        controls->MsgFromParticleCol();
        EXPECT_FLOAT_EQ(bar->fillAmount(), i / 4.0f);
    }
    EXPECT_EQ(reports(), 0u);
    controls->MsgFromParticleCol();
    EXPECT_EQ(reports(), 1u);
    EXPECT_TRUE(controls->once);
    // A fifth step past a target of 4 still raises the counter, but the bar stays full and no
    // second report is made.
    controls->MsgFromParticleCol();
    EXPECT_EQ(controls->counter, 5);
    EXPECT_EQ(bar->fillAmount(), 1) << "1.25 reads full";
    EXPECT_EQ(reports(), 1u);
}

TEST_F(myControls3rdPersonTest, ABigStepPastTheTargetReportsOnceAndATaskWithoutTargetReportsAtItsFirstStep) {
    controls->numberToPlant = 4;
    start();
    controls->OnProgressBar(10);
    controls->OnProgressBar(10);
    EXPECT_EQ(controls->counter, 20);
    EXPECT_EQ(reports(), 1u);

    // Several guards have to be reset before another report can appear: the manager's static flag
    // and the worker's own once. The task is set to 2 as well.
    GameManager::call_Once = false;
    dynamic_cast<GameManager&>(*GameManager::instance).task = 2;
    controls->numberToPlant = 0;
    controls->counter = 0;
    controls->once = false;
    controls->OnProgressBar(1);
    EXPECT_EQ(bar->fillAmount(), 1);
    // The log is not cleared between the two halves, so this total includes the report from the
    // first one.
    EXPECT_EQ(reports(), 2u);
}

TEST_F(myControls3rdPersonTest, APickEndsAfterASecondAndReportsFourSecondsAfterItStarted) {
    start();
    GameObject* plant = engine.CreateGameObject("Plant");
    ownAnimator->SetBool("Pick", true);
    worker->SendMessage("RestAnim", MessageArg::of(plant));
    // The checks stand just before and just after each moment. 0.99 s and 1.02 s surround the end
    // of the pick; 3.97 s and 4.02 s surround the report, both counted from the message and not
    // from the end of the pick.
    runFor(0.99);
    EXPECT_TRUE(plant->activeSelf());
    EXPECT_TRUE(ownAnimator->GetBool("Pick"));
    runFor(0.03);
    EXPECT_FALSE(plant->activeSelf());
    EXPECT_FALSE(ownAnimator->GetBool("Pick"));
    runFor(2.95);
    EXPECT_EQ(reports(), 0u);
    runFor(0.05);
    EXPECT_EQ(reports(), 1u);
}

TEST_F(myControls3rdPersonTest, PlaceEnablesTheOtherAnimatorOnceAndReplayTriggersIt) {
    GameObject* door = engine.CreateGameObject("Door");
    Animator* doorAnimator = door->AddComponent<Animator>();
    doorAnimator->setEnabled(false);
    controls->otherAnim = doorAnimator;
    start();
    controls->OnPlaceAction();
    EXPECT_TRUE(doorAnimator->enabled());
    EXPECT_TRUE(controls->once1);
    // Switched off by hand so that a second enabling would be visible. The log line is still
    // written for both calls, so only the enabling happens once.
    doorAnimator->setEnabled(false);
    controls->OnPlaceAction();
    EXPECT_FALSE(doorAnimator->enabled()) << "only the first place enables it";
    EXPECT_EQ(log.count("On Place Action"), 2u);

    controls->OnReplayAnimatorAnim();
    EXPECT_TRUE(log.contains("CallingDoor"));
    EXPECT_TRUE(doorAnimator->GetBool("Play"));
}

TEST_F(myControls3rdPersonTest, AKickSendsTheBallAlongTheWorkersForwardASecondLater) {
    GameObject* ball = engine.CreateGameObject("Ball");
    Rigidbody* ballBody = ball->AddComponent<Rigidbody>();
    ballBody->useGravity = false;
    ballBody->mass = 100;
    controls->hitObjs = ball;
    // A yaw of 90 degrees turns the forward direction from +Z to +X, so a kick along a fixed world
    // axis Z would fail the checks below.
    worker->transform().setEulerAngles({0, 90, 0});
    start();
    controls->OnKickAnim();
    EXPECT_TRUE(ownAnimator->GetBool("Kick"));
    runFor(0.99);
    EXPECT_EQ(ballBody->velocity, Vec3(0, 0, 0));
    runFor(0.05);
    EXPECT_FALSE(ownAnimator->GetBool("Kick"));
    // 10000 along +X as a force over one 0.02 s step on 100 kg: 2 units a second.
    EXPECT_NEAR(ballBody->velocity.x, 2, 1e-3);
    EXPECT_NEAR(ballBody->velocity.z, 0, 1e-3);
    // After the kick the worker's own body is held against rotation only, so its position is free
    // again.
    EXPECT_EQ(ownBody->constraints, RigidbodyConstraints::FreezeRotation);
}

TEST_F(myControls3rdPersonTest, TheDragGoesASecondAfterTheMoment) {
    ownBody->drag = 5;
    start();
    controls->OnDragProperty();
    // The two runs add up to 1.02 s, with the drag still 5 at 0.99 s.
    runFor(0.99);
    EXPECT_EQ(ownBody->drag, 5);
    runFor(0.03);
    EXPECT_EQ(ownBody->drag, 0);
}

TEST_F(myControls3rdPersonTest, TheWaterButtonSwitchesTheJetTheSameWayEveryPress) {
    Sprite waterOn;
    GameObject* button = engine.CreateGameObject("WaterBtn");
    Image* picture = button->AddComponent<Image>();
    ParticleSystem* jet = engine.CreateGameObject("Jet")->AddComponent<ParticleSystem>();
    jet->emission.enabled = false;
    controls->waterPrticl = jet;
    controls->waterBtn = button;
    controls->waterOnSprt = &waterOn;
    start();
    // Pressed twice on purpose. If a press flipped the state, the second would switch the jet off
    // again. The direction comes from isWaterActive, which the press leaves as it is, so the test
    // has to set it by hand to get the jet switched off.
    controls->OnWaterBtn();
    controls->OnWaterBtn();
    EXPECT_TRUE(jet->emission.enabled);
    EXPECT_EQ(picture->sprite.get(), &waterOn);
    controls->isWaterActive = true;
    controls->OnWaterBtn();
    EXPECT_FALSE(jet->emission.enabled);
}

TEST_F(myControls3rdPersonTest, PanelsShowWhenTheWorkerWakesAndHideWhenItIsSwitchedOff) {
    GameObject* moveButtons = engine.CreateGameObject("MoveBtn");
    GameObject* pad = engine.CreateGameObject("TrackPad");
    // Both panels start hidden, so finding them active after start() shows that the waking worker
    // switched them on.
    moveButtons->SetActive(false);
    pad->SetActive(false);
    controls->moveBtn = moveButtons;
    controls->trackPad = pad;
    controls->isTrackPad = true;
    start();
    EXPECT_TRUE(moveButtons->activeSelf());
    EXPECT_TRUE(pad->activeSelf());
    worker->SetActive(false);
    EXPECT_FALSE(moveButtons->activeSelf());
    EXPECT_FALSE(pad->activeSelf());
    EXPECT_FALSE(log.contains("myControls3rdPerson")) << "touchUi unset: no error";
}

// Adds a machine with a body that turns and a boom attached to it, each driven by its own named
// input axis. Only the lower limit of the boom is set, because its upper limit is fixed at 40
// degrees in the code under test.
class myControls3rdPersonAxesTest : public myControls3rdPersonTest {
protected:
    myControls3rdPersonAxesTest() {
        machineBody = &engine.CreateGameObject("Body")->transform();
        boom = &engine.CreateGameObject("Boom", machineBody)->transform();
        controls->ActiveMoveControls = true;
        controls->axisBodyString = "BodyAxis";
        controls->axisStateLBow = "BoomAxis";
        controls->body = machineBody;
        controls->lBow = boom;
        controls->minBody = -60;
        controls->maxBody = 60;
        controls->minLBow = -30;
    }
    InputService& input() { return engine.service<InputService>(); }

    // Euler angles are read back in the range 0 to 360, so a turn to the left comes out large. 320
    // becomes -40, which can be compared with the negative limit.
    [[nodiscard]] float signedYaw() const {
        const float yaw = machineBody->localEulerAngles().y;
        return yaw > 180 ? yaw - 360 : yaw;
    }

    Transform* machineBody = nullptr;
    Transform* boom = nullptr;
};

TEST_F(myControls3rdPersonAxesTest, TheBoomTiltsPointFourDegreesAPhysicsStepUpToForty) {
    start();
    input().SetAxis("BoomAxis", 1);
    runFor(1.0);
    // 50 steps of 0.4 degrees make 20. The tolerance of 0.81 allows for two steps more or less at
    // the edges of the run.
    EXPECT_NEAR(boom->localEulerAngles().x, 20, 0.81f) << "50 steps a second";
    // Three seconds in all would turn the boom by 60 degrees if nothing stopped it.
    runFor(2.0);
    EXPECT_NEAR(boom->localEulerAngles().x, 40, 0.01f) << "stopped at the fixed upper limit";
    EXPECT_EQ(controls->StateLBow, 1);

    // The axis value is cut to a whole number, so -0.99 becomes 0 and the boom keeps its angle.
    input().SetAxis("BoomAxis", -0.99f);
    runFor(0.5);
    EXPECT_EQ(controls->StateLBow, 0) << "truncated: only a full deflection acts";
    EXPECT_NEAR(boom->localEulerAngles().x, 40, 0.01f);
    EXPECT_TRUE(linesStartingWith("M").empty()) << "the boom logs nothing";
}

TEST_F(myControls3rdPersonAxesTest, TheBodyTurnsWithinItsLimitsAndLogsEachAngleItRead) {
    start();
    input().SetAxis("BodyAxis", -1);
    // From 0 to -60 takes 150 steps of 0.4 degrees, or 3 s. The fourth second holds the axis
    // against the limit.
    runFor(4.0);
    EXPECT_NEAR(controls->angle, -60, 0.41f);
    EXPECT_GE(signedYaw(), -60.41f) << "at most one step past the limit";
    const std::vector<std::string> turning = linesStartingWith("MIN: ");
    // 4 s at 50 steps a second make 200 lines, so the line is also written during the last second,
    // when the body no longer turns further.
    ASSERT_EQ(turning.size(), 200u) << "one line a physics step while held";
    EXPECT_EQ(turning[0], "MIN: 0");
    // substr(5) skips "MIN: ". Each line holds the angle before that step's turn, so the first
    // shows 0 and the second the result of one step.
    EXPECT_NEAR(std::stof(turning[1].substr(5)), -0.4f, 1e-4)
        << turning[1] << ": read back from the rotation";

    input().SetAxis("BodyAxis", 1);
    runFor(1.0);
    // 50 steps of 0.4 degrees back from -60 end at -40, again within two steps.
    EXPECT_NEAR(signedYaw(), -40, 0.81f);
    EXPECT_EQ(linesStartingWith("MAX: ").size(), 50u);
}

} // namespace
} // namespace furrow::testing
