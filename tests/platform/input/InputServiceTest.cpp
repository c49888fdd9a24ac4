/*
 * Checks the step between input arriving and scripts reading it. Input set between frames, or
 * during one, takes effect at the next frame start, and a touch or button that changes several
 * times in between shows one change per frame, with successive moves merged. Tests therefore set
 * input, run a frame and read the state. Mouse state is partly derived: the first finger can drive
 * the pointer and button 0, which in turn feed Fire1 and the mouse axes.
 */
#include "platform/input/Input.h"
#include "support/Journal.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace furrow::testing {
namespace {

// held is already true in the frame of down and already false in the frame of up, so a press
// lasting two frames reads down and held, then held alone, then up alone.
struct Seen {
    bool down, held, up;
    friend bool operator==(const Seen&, const Seen&) = default;
};

/// An on-screen control that sets its axis in the middle of a frame.
class Stick : public Behaviour {
    FURROW_CLASS(Stick, Behaviour)
    std::vector<float> seen;
    void Update() override {
        // Both reads must agree within a frame: the value set between them is queued, so frame 1
        // sees 0, 0 and frame 2 sees 1, 1.
        seen.push_back(Input::GetAxis("Vertical"));
        Input::SetAxis("Vertical", 1);
        seen.push_back(Input::GetAxis("Vertical"));
    }
};
FURROW_REGISTER(Stick)

class InputTest : public ::testing::Test, public EngineFixture {
protected:
    InputService& input = engine.service<InputService>();

    /// Runs one frame and returns the phase of finger `id`, or "gone".
    std::string frameAndPhase(int id) {
        // The frame runs before the lookup, so each call moves the input on by one frame, and the
        // order of calls matters.
        engine.runFrame();
        for (const Touch& touch : input.touches()) {
            if (touch.fingerId == id) {
                return std::string(touchPhaseName(touch.phase));
            }
        }
        return "gone";
    }
};

TEST_F(InputTest, TouchPhasesProgressOneChangePerFrame) {
    input.beginTouch(0, {10, 20});
    EXPECT_EQ(input.touchCount(), 0) << "input waits for the next frame start";
    EXPECT_EQ(frameAndPhase(0), "Began");
    EXPECT_EQ(frameAndPhase(0), "Stationary");
    // Two moves before one frame become one Moved whose delta runs from the last position seen:
    // (18, 25) - (10, 20) = (8, 5).
    input.moveTouch(0, {15, 20});
    input.moveTouch(0, {18, 25});
    EXPECT_EQ(frameAndPhase(0), "Moved");
    EXPECT_EQ(input.GetTouch(0).deltaPosition, Vec2(8, 5)) << "successive moves merge";
    EXPECT_EQ(frameAndPhase(0), "Stationary");
    EXPECT_EQ(input.GetTouch(0).deltaPosition, Vec2(0, 0));
    input.endTouch(0);
    EXPECT_EQ(frameAndPhase(0), "Ended");
    EXPECT_EQ(input.GetTouch(0).position, Vec2(18, 25));
    EXPECT_EQ(frameAndPhase(0), "gone");
    EXPECT_EQ(input.touchCount(), 0);
}

TEST_F(InputTest, ATapFasterThanAFrameIsSeenBeganThenEnded) {
    input.beginTouch(3, {1, 1});
    input.moveTouch(3, {2, 2});
    input.endTouch(3);
    // Braced initialisers are evaluated left to right, so the four calls are four frames in a row.
    // Begin, move and end were queued together and come out one per frame.
    const std::vector<std::string> phases{frameAndPhase(3), frameAndPhase(3), frameAndPhase(3),
                                          frameAndPhase(3)};
    EXPECT_EQ(phases, (std::vector<std::string>{"Began", "Moved", "Ended", "gone"}));
}

TEST_F(InputTest, CancelledTouchDisappearsTheFrameAfter) {
    input.beginTouch(1, {5, 5});
    engine.runFrame();
    input.cancelTouch(1);
    EXPECT_EQ(frameAndPhase(1), "Canceled");
    EXPECT_EQ(frameAndPhase(1), "gone");
}

TEST_F(InputTest, FingersAreIndependentAndKeepTheirOrder) {
    input.beginTouch(7, {0, 0});
    engine.runFrame();
    input.beginTouch(2, {50, 50});
    input.moveTouch(7, {1, 0});
    engine.runFrame();
    ASSERT_EQ(input.touchCount(), 2);
    // Touches are indexed in order of arrival: finger 7 keeps index 0 although its id is larger
    // than 2.
    EXPECT_EQ(input.GetTouch(0).fingerId, 7);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(input.GetTouch(1).fingerId, 2);
    EXPECT_EQ(input.GetTouch(1).phase, TouchPhase::Began);
}

TEST_F(InputTest, BadTouchesAreOneErrorAndChangeNothing) {
    input.moveTouch(4, {1, 1});
    input.beginTouch(5, {1, 1});
    // A second begin for a finger that is down is dropped and the first position stays, so of
    // these four calls only the begin at (1, 1) leaves a touch.
    input.beginTouch(5, {2, 2});
    input.beginTouch(6, {NAN, 0});
    engine.runFrame();
    EXPECT_TRUE(log.contains("Input: finger 4 moves but it is not down"));
    EXPECT_TRUE(log.contains("Input: finger 5 cannot begin a touch, it is down already"));
    EXPECT_EQ(log.count("Input: touch position (nan, 0) is not a pixel position"), 1u);
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).position, Vec2(1, 1));
    const Touch missing = input.GetTouch(1);
    EXPECT_EQ(missing.fingerId, -1);
    EXPECT_TRUE(log.contains("Input.GetTouch(1) is out of range: there are 1 touches"));
}

TEST_F(InputTest, DownAndUpLastExactlyOneFrame) {
    std::vector<Seen> keys, buttons, mouse;
    auto record = [&] {
        keys.push_back({input.GetKeyDown("LeftAlt"), input.GetKey("LeftAlt"), input.GetKeyUp("LeftAlt")});
        buttons.push_back(
            {input.GetButtonDown("Fire1"), input.GetButton("Fire1"), input.GetButtonUp("Fire1")});
        mouse.push_back({input.GetMouseButtonDown(2), input.GetMouseButton(2), input.GetMouseButtonUp(2)});
    };
    input.pressKey("LeftAlt");
    input.SetButtonDown("Fire1");
    input.pressMouseButton(2);
    for (int frame = 0; frame < 4; ++frame) {
        // Pressed before the first frame and released before the third, so the four records are
        // down, held, up and idle.
        if (frame == 2) {
            input.releaseKey("LeftAlt");
            input.SetButtonUp("Fire1");
            input.releaseMouseButton(2);
        }
        engine.runFrame();
        record();
    }
    const std::vector<Seen> expected{
        {true, true, false}, {false, true, false}, {false, false, true}, {false, false, false}};
    EXPECT_EQ(keys, expected);
    EXPECT_EQ(buttons, expected);
    EXPECT_EQ(mouse, expected);
}

TEST_F(InputTest, APressAndReleaseBetweenFramesIsDownThenUp) {
    input.SetButtonDown("Fire2");
    input.SetButtonUp("Fire2");
    input.SetButtonUp("Fire2"); // redundant, dropped
    // The press and the release are applied in separate frames, so GetButton is true for one frame
    // even though the release had arrived before that frame started.
    engine.runFrame();
    EXPECT_TRUE(input.GetButtonDown("Fire2"));
    EXPECT_TRUE(input.GetButton("Fire2"));
    engine.runFrame();
    EXPECT_TRUE(input.GetButtonUp("Fire2"));
    EXPECT_FALSE(input.GetButton("Fire2"));
    engine.runFrame();
    EXPECT_FALSE(input.GetButtonUp("Fire2"));
}

TEST_F(InputTest, AxesClampHoldAndReadZeroUntilSet) {
    struct Case {
        float set;
        float read;
    };
    const Case cases[] = {{0.5f, 0.5f}, {1.0f, 1.0f}, {3.0f, 1.0f}, {-1.0f, -1.0f}, {-7.5f, -1.0f}, {0, 0}};
    EXPECT_EQ(input.GetAxis("Horizontal"), 0.0f);
    for (const Case& c : cases) {
        input.SetAxis("Horizontal", c.set);
        engine.runFrame();
        EXPECT_EQ(input.GetAxis("Horizontal"), c.read) << "set " << c.set;
    }
    input.SetAxis("Mouse ScrollWheel", -0.25f);
    engine.runFrames(3);
    EXPECT_EQ(Input::GetAxis("Mouse ScrollWheel"), -0.25f) << "an axis holds until set again";
    input.SetAxis("Mouse ScrollWheel", NAN);
    engine.runFrame();
    // NaN is refused and the old value stays. One log line in total also shows that the
    // out-of-range values above were clamped without a message.
    EXPECT_EQ(input.GetAxis("Mouse ScrollWheel"), -0.25f);
    EXPECT_EQ(log.lines().size(), 1u);
}

TEST_F(InputTest, InputSetDuringAFrameIsSeenFromTheNextFrame) {
    // Every reader of a frame sees the value the frame started with.
    auto* stick = engine.CreateGameObject("stick")->AddComponent<Stick>();
    engine.runFrames(2);
    EXPECT_EQ(stick->seen, (std::vector<float>{0, 0, 1, 1}));
}

TEST_F(InputTest, TheMouseFollowsTheFirstFinger) {
    input.beginTouch(0, {100, 200});
    engine.runFrame();
    EXPECT_TRUE(input.GetMouseButtonDown(0));
    EXPECT_EQ(input.mousePosition(), Vec2(100, 200));
    input.beginTouch(1, {300, 300}); // a second finger does not move the mouse
    input.moveTouch(0, {110, 210});
    engine.runFrame();
    EXPECT_FALSE(input.GetMouseButtonDown(0));
    EXPECT_TRUE(input.GetMouseButton(0));
    EXPECT_EQ(input.mousePosition(), Vec2(110, 210));
    input.endTouch(0);
    engine.runFrame();
    EXPECT_TRUE(input.GetMouseButtonUp(0));
    EXPECT_FALSE(input.GetMouseButton(0));
    engine.runFrame();
    EXPECT_FALSE(input.GetMouseButtonUp(0));
    EXPECT_EQ(input.mousePosition(), Vec2(110, 210)) << "the pointer stays where the finger lifted";
    // Finger 1 is still down, yet it takes over neither the pointer nor button 0 when finger 0
    // lifts.
    EXPECT_EQ(input.touchCount(), 1);
}

TEST_F(InputTest, WithoutMouseSimulationTouchesLeaveTheMouseAlone) {
    input.setSimulateMouseWithTouches(false);
    input.setMousePosition({5, 6});
    input.beginTouch(0, {100, 200});
    engine.runFrame();
    EXPECT_FALSE(input.GetMouseButtonDown(0));
    EXPECT_EQ(input.mousePosition(), Vec2(5, 6));
    EXPECT_FALSE(input.GetMouseButton(9));
    EXPECT_TRUE(log.contains("Input.GetMouseButton(9): there is no such mouse button (0 to 6)"));
}

TEST_F(InputTest, Fire1FollowsMouseButtonZeroAndTheFirstFingerAsWellAsItsOwnName) {
    const auto fire = [&] {
        return Seen{input.GetButtonDown("Fire1"), input.GetButton("Fire1"), input.GetButtonUp("Fire1")};
    };
    input.beginTouch(0, {100, 100});
    engine.runFrame();
    EXPECT_EQ(fire(), (Seen{true, true, false})) << "the first finger";
    input.endTouch(0);
    engine.runFrame();
    EXPECT_EQ(fire(), (Seen{false, false, true}));

    input.pressMouseButton(0);
    input.releaseMouseButton(0);
    engine.runFrame();
    EXPECT_EQ(fire(), (Seen{true, true, false})) << "a click faster than a frame";
    engine.runFrame();
    EXPECT_EQ(fire(), (Seen{false, false, true}));

    input.SetButtonDown("Fire1"); // an on-screen fire button
    engine.runFrame();
    // Fire1 is held while either source is held, and down and up mark changes of that combined
    // state. The mouse press and the release of the named button therefore pass without an edge;
    // only the last release reads as up.
    input.pressMouseButton(0);
    engine.runFrame();
    EXPECT_EQ(fire(), (Seen{false, true, false})) << "held already: the mouse adds no second down";
    input.SetButtonUp("Fire1");
    engine.runFrame();
    EXPECT_EQ(fire(), (Seen{false, true, false})) << "still held by the mouse";
    input.releaseMouseButton(0);
    engine.runFrame();
    EXPECT_EQ(fire(), (Seen{false, false, true}));
}

TEST_F(InputTest, MouseAxesFollowThePointersMotionUnlessAScriptHoldsThem) {
    input.beginTouch(0, {500, 300});
    engine.runFrame();
    EXPECT_FLOAT_EQ(input.GetAxis("Mouse X"), 0) << "a finger going down moves the pointer without motion";
    input.moveTouch(0, {530, 280});
    engine.runFrame();
    // Motion counts a tenth per pixel: 530 - 500 = 30 gives 3, and 280 - 300 = -20 gives -2.
    // Unlike a value from SetAxis, it isn't clamped to 1.
    EXPECT_FLOAT_EQ(input.GetAxis("Mouse X"), 3);
    EXPECT_FLOAT_EQ(input.GetAxis("Mouse Y"), -2);
    engine.runFrame();
    EXPECT_FLOAT_EQ(input.GetAxis("Mouse X"), 0) << "a finger held still";

    input.SetAxis("Mouse X", 1);
    input.moveTouch(0, {600, 280});
    engine.runFrame();
    EXPECT_FLOAT_EQ(input.GetAxis("Mouse X"), 1) << "held by a script";
    // Zeroing the axis this way ends the script's hold, so the checks below read the pointer's
    // motion again.
    input.SetAxisZero("Mouse X");
    input.endTouch(0);
    engine.runFrame();

    // The pointer was left at (600, 280), so the motion is (20, 10) and reads 2 and 1.
    input.setMousePosition({620, 290});
    engine.runFrame();
    EXPECT_FLOAT_EQ(input.GetAxis("Mouse X"), 2) << "the mouse moves the pointer too";
    EXPECT_FLOAT_EQ(input.GetAxis("Mouse Y"), 1);
    // Position and press arrive in the same frame, so the 80 pixels count as placing the pointer
    // and read 0, not 8.
    input.setMousePosition({700, 290});
    input.pressMouseButton(1);
    engine.runFrame();
    EXPECT_FLOAT_EQ(input.GetAxis("Mouse X"), 0) << "a press where the mouse was put is no swipe";
    input.beginTouch(1, {100, 100});
    engine.runFrame();
    EXPECT_FLOAT_EQ(input.GetAxis("Mouse X"), 0) << "a new finger elsewhere is no motion";
}

} // namespace
} // namespace furrow::testing
