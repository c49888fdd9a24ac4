/*
 * Takes a container crane through its loading cycle by calling its handlers directly, in the order
 * parking, attaching, detaching. Parking makes a copy of the container template and starts the
 * load animation, attaching hangs the copy on the hook, and detaching passes it to the truck and
 * brings the parking spot back after a delay. The static flag isProcessed is false while a loading
 * is under way and true again once it is over.
 */
#include "CraneWorld.h"

#include "cranes/ContainerCraneControls.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"

namespace furrow::testing {
namespace {

class ContainerCraneControlsTest : public CraneWorld {
protected:
    AnimatorController controller;
    ContainerCraneControls* crane = nullptr;
    Animator* animator = nullptr;
    GameObject* hook = nullptr;
    GameObject* parkHere = nullptr;
    GameObject* truck = nullptr;
    GameObject* container = nullptr;
    GameObject* instPos = nullptr;

    ContainerCraneControlsTest() {
        AnimatorState idle;
        idle.name = "Idle";
        AnimatorState load;
        load.name = "ContainerCraneAutoLoad";
        load.length = 8;
        controller.states = {idle, load};
        GameObject* root = object("ContainerCrane");
        // The root stays inactive until the references below are set, so that the component does
        // not start with half of them null.
        root->SetActive(false);
        animator = root->AddComponent<Animator>();
        animator->controller = &controller;
        crane = root->AddComponent<ContainerCraneControls>();
        hook = box("Hook", root, {0, 12, 0}, true);
        hook->GetComponent<BoxCollider>()->setEnabled(false);
        parkHere = box("ParkHere", root, {0, 0, 0}, true);
        instPos = object("InstPos", nullptr, {15, 1, 0});
        container = engine.CreateTemplate("Container");
        // The template is turned by 40 degrees on purpose: a copy that kept the template's
        // rotation would fail the check for yaw 0.
        container->transform().setEulerAngles({0, 40, 0});
        container->AddComponent<BoxCollider>()->isTrigger = true;
        auto* body = container->AddComponent<Rigidbody>();
        body->isKinematic = true;
        body->useGravity = false;
        truck = object("Truck", nullptr, {0, 0, 0});
        crane->hook = hook;
        crane->container = container;
        crane->InstPos = &instPos->transform();
        crane->parkHere = parkHere;
        root->SetActive(true);
        steps(1);
        // Gives every test the idle value, so that a false seen later can only come from the
        // parking call.
        ContainerCraneControls::isProcessed = true;
    }
    ~ContainerCraneControlsTest() override { ContainerCraneControls::isProcessed = true; }

    [[nodiscard]] GameObject* copy() const { return engine.Find("Container(Clone)"); }
};

TEST_F(ContainerCraneControlsTest, ATruckParkingStartsALoadingWithANewContainer) {
    crane->OnParkingActive(truck);
    EXPECT_FALSE(ContainerCraneControls::isProcessed);
    EXPECT_FALSE(parkHere->activeSelf());
    EXPECT_TRUE(hook->GetComponent<BoxCollider>()->enabled());
    GameObject* made = copy();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->transform().position(), (Vec3{15, 1, 0}));
    EXPECT_NEAR(made->transform().eulerAngles().y, 0, 1e-4);
    EXPECT_EQ(animator->GetInteger("ContainerCrane"), 1);
    // No step has run since the call, so the animator must already be in the load state.
    EXPECT_EQ(animator->currentStateName(), "ContainerCraneAutoLoad");
}

TEST_F(ContainerCraneControlsTest,
       TheContainerHangsOnTheHookAndIsHandedToTheTruckThenTheSpotReturns4SecondsLater) {
    crane->OnParkingActive(truck);
    GameObject* made = copy();
    crane->OnObjAttached(made);
    steps(1);
    EXPECT_FALSE(hook->GetComponent<BoxCollider>()->enabled());
    EXPECT_EQ(made->transform().parent(), &hook->transform());
    // The container hangs 2.09 below the hook, which is at height 12: 12 - 2.09 = 9.91.
    EXPECT_NEAR(made->transform().position().y, 12 - 2.09f, 1e-4);

    // The template is a kinematic trigger without gravity. On the truck all three settings are
    // reversed, which makes the container a solid body that falls and rests.
    crane->OnObjDetached(truck);
    EXPECT_EQ(made->transform().parent(), &truck->transform());
    EXPECT_FALSE(made->GetComponent<BoxCollider>()->isTrigger);
    EXPECT_FALSE(made->GetComponent<Rigidbody>()->isKinematic);
    EXPECT_TRUE(made->GetComponent<Rigidbody>()->useGravity);
    EXPECT_TRUE(ContainerCraneControls::isProcessed);

    // isProcessed is true at once, but the spot waits 4 s: still off at 3.9 s, back on at 4.1 s.
    engine.runSeconds(3.9);
    EXPECT_FALSE(parkHere->activeSelf());
    engine.runSeconds(0.2);
    EXPECT_TRUE(parkHere->activeSelf());
}

TEST_F(ContainerCraneControlsTest, TheHookTakesOneContainerUntilTheNextLoading) {
    crane->OnParkingActive(truck);
    GameObject* made = copy();
    GameObject* stray = object("Stray", nullptr, {20, 0, 0});
    crane->OnObjAttached(made);
    // No step separates the two calls, so the second must be refused by the handler itself, not by
    // a collider switched off later.
    crane->OnObjAttached(stray);
    EXPECT_EQ(made->transform().parent(), &hook->transform());
    EXPECT_EQ(stray->transform().parent(), nullptr);
}

TEST_F(ContainerCraneControlsTest, AnEmptyHookStillCompletesTheCycle) {
    crane->OnParkingActive(truck);
    // Nothing was attached, so the truck gets no child, yet the flag and the spot must recover or
    // no further truck could be served.
    crane->OnObjDetached(truck);
    EXPECT_TRUE(ContainerCraneControls::isProcessed);
    EXPECT_EQ(truck->transform().childCount(), 0);
    engine.runSeconds(4.1);
    EXPECT_TRUE(parkHere->activeSelf());
}

TEST_F(ContainerCraneControlsTest, TheContainerIsHandedOverNotTheHooksOwnFirstChild) {
    // Added before the container, the pulley is child 0 of the hook; handing over the first child
    // would give the truck the pulley.
    GameObject* pulley = object("Pulley", hook);
    crane->OnParkingActive(truck);
    GameObject* made = copy();
    crane->OnObjAttached(made);
    crane->OnObjDetached(truck);
    EXPECT_EQ(pulley->transform().parent(), &hook->transform());
    EXPECT_EQ(made->transform().parent(), &truck->transform());
}

} // namespace
} // namespace furrow::testing
