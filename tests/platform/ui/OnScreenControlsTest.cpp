// On-screen controls: widgets that hold named axes and buttons of the input service while touched.

#include "UiFixture.h"

#include "platform/input/InputService.h"
#include "platform/ui/AxisButton.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/HoldButton.h"
#include "platform/ui/Joystick.h"
#include "platform/vehicle/CarController.h"

namespace furrow::testing {
namespace {

// Each test puts fingers down through the input service and reads the resulting axis or button
// back from that same service, so the widget under test is the link between the two.
class OnScreenControlsTest : public UiFixture {
protected:
    OnScreenControlsTest() { root = layer("Canvas"); }

    /// An axis button `offset` pixels from the screen's centre.
    AxisButton* axisButton(const std::string& name, Vec2 offset, std::string axis, float value) {
        // The panel brings the surface a finger can hit, and the AxisButton added to it turns a
        // touch on that surface into a held axis.
        auto* control = panel(name, root, offset)->AddComponent<AxisButton>();
        control->axisName = std::move(axis);
        control->axisValue = value;
        return control;
    }

    /// A finger goes down at `point` and stays; one frame for the UI, one for the axis to be read.
    void press(int finger, Vec2 point) {
        input.beginTouch(finger, point);
        engine.runFrames(2);
    }
    // Waits the same two frames as a press, so the UI handles the release in the first and
    // whatever reads the axis has seen it by the second.
    void lift(int finger) {
        input.endTouch(finger);
        engine.runFrames(2);
    }

    // Bound from the base fixture's engine, which is constructed before this member.
    InputService& input = engine.service<InputService>();
    GameObject* root = nullptr;
};

TEST_F(OnScreenControlsTest, AHoldButtonHeldByAFingerMovesACarThatReadsItsAxes) {
    axisButton("Gas", {0, 0}, "Vertical", 1);
    GameObject* carObject = engine.CreateGameObject("Car");
    auto* car = carObject->AddComponent<CarController>();
    // The car takes its throttle from the input axes with this set, so the test never writes
    // throttleInput and a full throttle can only come from the button.
    car->useInputAxes = true;

    press(0, kCentre);
    engine.runSeconds(1);
    EXPECT_FLOAT_EQ(car->throttleInput, 1);
    EXPECT_GT(carObject->transform().position().z, 1.0f);
    EXPECT_GT(car->speed, 10.0f);

    lift(0);
    EXPECT_FLOAT_EQ(input.GetAxis("Vertical"), 0);
    EXPECT_FLOAT_EQ(car->throttleInput, 0);
}

TEST_F(OnScreenControlsTest, AnAxisFollowsTheButtonsThatStillHoldIt) {
    axisButton("Left", {-200, 0}, "Horizontal", -1);
    axisButton("Right", {200, 0}, "Horizontal", 1);

    // Both buttons write one axis, and the values replace each other instead of adding up. Finger
    // 0 gives -1, finger 1 then gives 1 (a sum would be 0), lifting finger 1 brings back -1, and
    // lifting finger 0 leaves 0.
    press(0, kCentre - Vec2(200, 0));
    EXPECT_FLOAT_EQ(input.GetAxis("Horizontal"), -1);
    press(1, kCentre + Vec2(200, 0));
    EXPECT_FLOAT_EQ(input.GetAxis("Horizontal"), 1) << "the latest press wins";
    lift(1);
    EXPECT_FLOAT_EQ(input.GetAxis("Horizontal"), -1) << "the left button is still held";
    lift(0);
    EXPECT_FLOAT_EQ(input.GetAxis("Horizontal"), 0);
}

TEST_F(OnScreenControlsTest, ASecondFingerOnTheSameButtonKeepsItHeldUntilBothLift) {
    axisButton("Up", {0, 0}, "Boom", 1);
    press(0, kCentre);
    // Ten pixels off the centre is still the same button, so two pointers hold one control. The
    // finger that pressed first is lifted first, to show that its release alone does not drop the
    // axis.
    press(1, kCentre + Vec2(10, 0));
    lift(0);
    EXPECT_FLOAT_EQ(input.GetAxis("Boom"), 1);
    lift(1);
    EXPECT_FLOAT_EQ(input.GetAxis("Boom"), 0);
}

TEST_F(OnScreenControlsTest, AControlSwitchedOffUnderTheFingerLetsGo) {
    // One way for a control to go away during a press. The lambdas capture nothing, which is what
    // lets them convert to a plain function pointer.
    struct Case {
        const char* name;
        void (*switchOff)(AxisButton&);
    };
    const Case cases[] = {
        {"disabled", [](AxisButton& b) { b.setEnabled(false); }},
        {"its panel hidden", [](AxisButton& b) { b.gameObject().SetActive(false); }},
    };
    for (const Case& c : cases) {
        AxisButton* control = axisButton(c.name, {0, 0}, "Vertical", 1);
        press(0, kCentre);
        ASSERT_FLOAT_EQ(input.GetAxis("Vertical"), 1) << c.name;
        c.switchOff(*control);
        // The finger is still down, so no release event arrives here. The control has to let go of
        // the axis by itself, within one frame.
        engine.runFrame();
        EXPECT_FLOAT_EQ(input.GetAxis("Vertical"), 0) << c.name << ": the axis must not stay stuck";
        // Finger 0 is used again by the next case, so it is lifted first. The old button is then
        // destroyed, because the next one is placed on the same spot.
        lift(0);
        engine.Destroy(&control->gameObject());
        engine.runFrame();
    }
}

TEST_F(OnScreenControlsTest, AControlThatIsNotInteractableTakesNoPress) {
    AxisButton* control = axisButton("Gas", {0, 0}, "Vertical", 1);
    control->interactable = false;
    press(0, kCentre);
    EXPECT_FLOAT_EQ(input.GetAxis("Vertical"), 0);
    lift(0);

    // The control's own flag is set back to true, so that only the group on the parent can refuse
    // the second press.
    control->interactable = true;
    root->AddComponent<CanvasGroup>()->interactable = false;
    press(0, kCentre);
    EXPECT_FLOAT_EQ(input.GetAxis("Vertical"), 0) << "a canvas group above it is not interactable";
}

TEST_F(OnScreenControlsTest, AHoldButtonHoldsANamedButtonDownWithItsDownAndUpMoments) {
    panel("Fill", root)->AddComponent<HoldButton>()->buttonName = "Fill";
    input.beginTouch(0, kCentre);
    engine.runFrames(2);
    EXPECT_TRUE(input.GetButtonDown("Fill"));
    EXPECT_TRUE(input.GetButton("Fill"));
    // The down moment lasts a single frame, while the held state goes on until the finger lifts.
    engine.runFrame();
    EXPECT_FALSE(input.GetButtonDown("Fill"));
    EXPECT_TRUE(input.GetButton("Fill"));
    input.endTouch(0);
    engine.runFrames(2);
    EXPECT_TRUE(input.GetButtonUp("Fill"));
    EXPECT_FALSE(input.GetButton("Fill"));
}

TEST_F(OnScreenControlsTest, AJoystickHoldsItsAxesAtTheFingersOffsetWithinItsRange) {
    GameObject* stick = panel("Stick", root, {0, 0}, {200, 200});
    auto* joystick = stick->AddComponent<Joystick>();
    // The axis is the finger's offset from the stick's centre divided by this range, so 50 pixels
    // to the right gives 50 / 100 = 0.5.
    joystick->movementRange = 100;
    GameObject* knob = panel("Knob", stick, {0, 0}, {40, 40});
    // The knob lies on top of the stick, and as a raycast target it would take the touch meant for
    // the joystick below it.
    knob->GetComponent<Image>()->raycastTarget = false;
    joystick->handle = knob->GetComponent<UiRect>();

    press(0, kCentre + Vec2(50, 0));
    EXPECT_FLOAT_EQ(input.GetAxis("Horizontal"), 0.5f) << "the press itself steers";
    EXPECT_FLOAT_EQ(input.GetAxis("Vertical"), 0);

    // An offset of -300 would be -300 / 100 = -3, which is cut to -1, and the knob stops at -100
    // pixels. The finger is now outside the 200 pixel stick but goes on steering, because the
    // press decides who owns it.
    input.moveTouch(0, kCentre + Vec2(0, -300));
    engine.runFrames(2);
    EXPECT_FLOAT_EQ(input.GetAxis("Horizontal"), 0);
    EXPECT_FLOAT_EQ(input.GetAxis("Vertical"), -1) << "kept within the unit circle";
    EXPECT_FLOAT_EQ(knob->GetComponent<UiRect>()->anchoredPosition.y, -100);

    press(1, kCentre + Vec2(80, 80));
    EXPECT_FLOAT_EQ(input.GetAxis("Vertical"), -1) << "a second finger does not take the stick over";

    lift(0);
    EXPECT_FLOAT_EQ(input.GetAxis("Vertical"), 0);
    EXPECT_EQ(joystick->deflection(), Vec2(0, 0));
    EXPECT_EQ(knob->GetComponent<UiRect>()->anchoredPosition, Vec2(0, 0));
    EXPECT_TRUE(log.lines().empty());
}

} // namespace
} // namespace furrow::testing
