// Station touch picking: what touch 0 does for a station in a frame, seen through a camera at the
// origin looking along +Z at crates 10 units away, on a 1280 x 720 screen with a 60° field of view
// (at depth 10 a pixel is 10 tan 30° / 360 world units).

#include "stations/StationTouchPicking.h"

#include "platform/core/Declare.h"
#include "platform/input/InputService.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "support/EngineFixture.h"
#include "support/VecAsserts.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace furrow::testing {
namespace {

/// A station that runs the picking every frame with `triggers`, grabs what it picks when asked to,
/// and notes what each frame did.
class PickingProbe final : public Behaviour {
    FURROW_CLASS(PickingProbe, Behaviour)
    Ref<GameObject> gObj;
    Plane objPlane;
    Vec3 mO{0, 0, 0};
    // TouchBegan is the starting value, so tests that don't set triggers pick when the finger
    // comes down.
    PickTrigger triggers = PickTrigger::TouchBegan;
    RayHits hits = RayHits::AllColliders;
    bool grabs = false;
    std::vector<StationTouch> frames;

    void Update() override {
        const StationTouch touch = picking_.frame(triggers, hits);
        // A touch that hits nothing is a Pick as well, with a null object, so the pointer has to
        // be checked before it is passed to grab.
        if (touch.kind == StationTouch::Pick && touch.picked != nullptr && grabs) {
            picking_.grab(*touch.picked);
        }
        // The frame is noted as it was returned, before any grab, so a frame that grabs still
        // counts as a Pick.
        frames.push_back(touch);
    }

private:
    // The picking works on the probe's own fields: after a grab the tests read the object, its
    // plane and the offset from them. Members are initialised in the order of their declaration,
    // so this one has to stay below the three it is given.
    StationTouchPicking picking_{*this, gObj, objPlane, mO};
};
FURROW_REGISTER(PickingProbe)

const float kPixel = 10 * std::tan(std::numbers::pi_v<float> / 6) / 360;
// The middle of the 1280 x 720 screen, where the ray runs straight along +Z. A pixel is about
// 0.016 units at depth 10, so one unit there is about 62 pixels.
constexpr Vec2 kCentre{640, 360};

class StationTouchPickingTest : public ::testing::Test, public EngineFixture {
protected:
    StationTouchPickingTest() {
        GameObject* lens = engine.CreateGameObject("Main Camera");
        // The tag makes this the camera that picking looks through; the last test hides the object
        // and gets an error instead of a pick.
        lens->setTag(std::string(kMainCameraTag));
        lens->AddComponent<Camera>();
        probe = engine.CreateGameObject("Station")->AddComponent<PickingProbe>();
    }

    // The box has edges of 1 around its position, so a crate at depth 10 shows its front face at
    // depth 9.5.
    GameObject* crate(const std::string& name, Vec3 position, bool trigger = false) {
        GameObject* object = engine.CreateGameObject(name);
        object->transform().setPosition(position);
        auto* box = object->AddComponent<BoxCollider>();
        box->size = {1, 1, 1};
        box->isTrigger = trigger;
        return object;
    }

    /// Runs one frame and gives what the station saw in it.
    StationTouch step() {
        engine.runFrame();
        // An empty touch is returned as long as the probe has noted no frame, so a test can
        // compare the result without checking first.
        return probe->frames.empty() ? StationTouch{} : probe->frames.back();
    }

    InputService& input() { return engine.service<InputService>(); }
    PickingProbe* probe = nullptr;
};

TEST_F(StationTouchPickingTest, EachTriggerStartsAPickOnlyOnItsOwnEvent) {
    crate("Crate", {0, 0, 10});
    enum class Event { TouchBegan, TouchMoved, TouchHeld, TouchEnded, MouseDown, MouseHeld };
    struct Case {
        PickTrigger triggers;
        Event event;
        bool picks;
    };
    const Case cases[] = {
        {PickTrigger::TouchBegan, Event::TouchBegan, true},
        {PickTrigger::TouchBegan, Event::TouchMoved, false},
        {PickTrigger::TouchBegan, Event::TouchHeld, false},
        {PickTrigger::TouchBegan, Event::MouseDown, false},
        {PickTrigger::MouseDown, Event::MouseDown, true},
        {PickTrigger::MouseDown, Event::TouchBegan, true}, // the mouse follows touch 0
        {PickTrigger::MouseDown, Event::MouseHeld, false},
        {PickTrigger::MouseDown, Event::TouchEnded, false},
        {PickTrigger::TouchMoved, Event::TouchMoved, true},
        {PickTrigger::TouchMoved, Event::TouchBegan, false},
        {PickTrigger::TouchBegan | PickTrigger::TouchMoved, Event::TouchMoved, true},
    };
    for (const Case& c : cases) {
        // With no trigger set, the frames that lead up to the event can't pick, and the one frame
        // judged below is the first that could.
        probe->triggers = PickTrigger{};
        probe->frames.clear();
        input().beginTouch(0, kCentre);
        // For each event but the beginning itself, a frame has to use up the beginning first;
        // otherwise the judged frame would still see a new touch.
        if (c.event != Event::TouchBegan) {
            step();
        }
        switch (c.event) {
        case Event::TouchMoved:
            // Three pixels are about 0.05 units at depth 10, enough to count as a move and far too
            // little to leave the crate, which reaches 0.5 to each side.
            input().moveTouch(0, kCentre + Vec2(3, 0));
            break;
        case Event::TouchEnded:
            input().endTouch(0);
            break;
        case Event::MouseDown:
        case Event::MouseHeld:
            // The mouse follows touch 0, so the touch is ended and a frame run before the button
            // goes down. Only then is the press a new one.
            input().endTouch(0);
            step();
            input().setMousePosition(kCentre);
            input().pressMouseButton(0);
            // A further frame takes in the press, which leaves the judged frame with a button that
            // is merely held.
            if (c.event == Event::MouseHeld) {
                step();
            }
            break;
        // TouchBegan and TouchHeld need nothing more: the touch was begun above, and for TouchHeld
        // a frame has already passed over it.
        default:
            break;
        }
        probe->triggers = c.triggers;
        const StationTouch seen = step();
        EXPECT_EQ(seen.kind == StationTouch::Pick, c.picks) << "case " << (&c - cases);
        if (c.picks) {
            EXPECT_EQ(seen.picked, engine.Find("Crate")) << "case " << (&c - cases);
        }
        // Button and touch are both let go, whichever the case used, and the frames after that
        // keep the release out of the next case.
        input().releaseMouseButton(0);
        input().endTouch(0);
        step();
        step();
    }
}

TEST_F(StationTouchPickingTest, APickGetsTheNearestColliderUnderTheFingerAndTriggersOnlyWhenAsked) {
    GameObject* nearCrate = crate("Near", {0, 0, 10});
    GameObject* farCrate = crate("Far", {0, 0, 20});
    GameObject* beside = crate("Beside", {3, 0, 10});
    GameObject* volume = crate("Volume", {0, 0, 5}, true);
    struct Case {
        Vec2 finger;
        RayHits hits;
        GameObject* picked;
    };
    // Volume, a trigger at depth 5, hides Near at 10 unless triggers are skipped. Beside is 3
    // units to the right, about 187 pixels. A finger 200 pixels above the centre passes 3.2 units
    // over it at depth 10 and 1.6 at depth 5, so it misses every box.
    const Case cases[] = {
        {kCentre, RayHits::AllColliders, volume},
        {kCentre, RayHits::SkipTriggers, nearCrate},
        {kCentre + Vec2(3 / kPixel, 0), RayHits::SkipTriggers, beside},
        {kCentre + Vec2(0, 200), RayHits::AllColliders, nullptr},
    };
    for (const Case& c : cases) {
        probe->hits = c.hits;
        input().beginTouch(0, c.finger);
        const StationTouch seen = step();
        // The kind is Pick even where nothing is hit; only the null object tells a miss from a
        // hit.
        EXPECT_EQ(seen.kind, StationTouch::Pick);
        EXPECT_EQ(seen.picked, c.picked) << "case " << (&c - cases);
        input().endTouch(0);
        step();
    }
    // With Near hidden and the trigger skipped, the same ray goes on to Far at depth 20.
    nearCrate->SetActive(false);
    probe->hits = RayHits::SkipTriggers;
    input().beginTouch(0, kCentre);
    EXPECT_EQ(step().picked, farCrate) << "a hidden crate is not there to pick";
}

TEST_F(StationTouchPickingTest, AGrabbedObjectFollowsTheFingerOverItsPlaneKeepingWhereItWasHeld) {
    GameObject* load = crate("Load", {0, 0, 10});
    probe->grabs = true;
    // The ray meets the front face at depth 9.5, where it is only 0.38 to the right. The offset of
    // -0.4 expected below is measured at depth 10, so the plane runs through the object's position
    // and not through the point that was hit.
    input().beginTouch(0, kCentre + Vec2(0.4f / kPixel, 0)); // held 0.4 right of its centre
    ASSERT_EQ(step().kind, StationTouch::Pick);
    EXPECT_EQ(probe->gObj.get(), load);
    expectNear(probe->mO, Vec3(-0.4f, 0, 0), 1e-4f);
    expectNear(probe->objPlane.normal, Vec3(0, 0, -1), 1e-6f);

    // At depth 10 the finger is now at (2.4, 1). Adding the offset of -0.4 kept since the grab
    // gives (2, 1), so the load doesn't jump to put its centre under the finger.
    input().moveTouch(0, kCentre + Vec2(2.4f / kPixel, 1 / kPixel));
    const StationTouch moved = step();
    EXPECT_EQ(moved.kind, StationTouch::Drag);
    EXPECT_EQ(moved.current, load);
    expectNear(load->transform().position(), Vec3(2, 1, 10), 1e-3f);

    step(); // the finger rests: nothing
    EXPECT_EQ(probe->frames.back().kind, StationTouch::None);

    // The finger lifts where it rested, so the release reports the object and leaves it in place.
    input().endTouch(0, kCentre + Vec2(2.4f / kPixel, 1 / kPixel));
    const StationTouch released = step();
    EXPECT_EQ(released.kind, StationTouch::Release);
    EXPECT_EQ(released.current, load);
    expectNear(load->transform().position(), Vec3(2, 1, 10), 1e-3f);
}

TEST_F(StationTouchPickingTest, AFrameDoesOneThingAndNothingIsDraggedOrReleasedWithoutAGrab) {
    GameObject* load = crate("Load", {0, 0, 10});
    // Without a current object, moves and releases do nothing.
    input().beginTouch(0, {100, 100});
    // The touch begins 540 pixels left of the centre, about 8.7 units at depth 10, so its pick
    // misses the crate. The move onto the crate then has no object to drag.
    step();
    input().moveTouch(0, kCentre);
    EXPECT_EQ(step().kind, StationTouch::None);
    input().endTouch(0);
    EXPECT_EQ(step().kind, StationTouch::None);

    // A station picking on moves picks in a moving frame instead of dragging.
    probe->grabs = true;
    probe->triggers = PickTrigger::TouchBegan | PickTrigger::TouchMoved;
    // This first frame grabs the load at its centre, so there is an object that the move could
    // drag.
    input().beginTouch(0, kCentre);
    step();
    // As a drag this would carry the load to (1, 0, 10). The move counts as a trigger here, so the
    // frame picks instead and the load stays at x = 0.
    input().moveTouch(0, kCentre + Vec2(1 / kPixel, 0));
    const StationTouch moved = step();
    EXPECT_EQ(moved.kind, StationTouch::Pick);
    expectNear(load->transform().position(), Vec3(0, 0, 10), 1e-6f);

    // A grabbed object that is gone is no current object.
    engine.Destroy(load);
    // The frame runs with the finger still down and the object destroyed, so that the lift below
    // finds no current object to release.
    step();
    input().endTouch(0);
    EXPECT_EQ(step().kind, StationTouch::None);
}

TEST_F(StationTouchPickingTest, WithoutAMainCameraATouchPicksNothingAndSaysSo) {
    crate("Crate", {0, 0, 10});
    // The camera still exists, but a hidden one doesn't count as the main camera.
    engine.Find("Main Camera")->SetActive(false);
    input().beginTouch(0, kCentre);
    const StationTouch seen = step();
    EXPECT_EQ(seen.kind, StationTouch::Pick);
    EXPECT_EQ(seen.picked, nullptr);
    // The full list is compared: one touch gives exactly one error, which names the station's
    // class and its object.
    EXPECT_EQ(log.errors(),
              std::vector<std::string>{"PickingProbe on 'Station': no main camera, the touch picks nothing"});
}

} // namespace
} // namespace furrow::testing
