// One screen for the cameras and the UI: a touch lands on the same spot for both.

#include "UiFixture.h"

#include "platform/app/Screen.h"
#include "platform/input/InputService.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsService.h"
#include "platform/render/Camera.h"
#include "platform/ui/PointerHandlers.h"

namespace furrow::testing {
namespace {

/// Notes where it was pressed.
class PressProbe final : public Behaviour, public IPointerDownHandler {
    FURROW_CLASS(PressProbe, Behaviour)
    std::vector<Vec2> presses;
    void OnPointerDown(const PointerEventData& data) override { presses.push_back(data.position); }
};
FURROW_REGISTER(PressProbe)

class SharedScreenTest : public UiFixture {
protected:
    // The camera keeps its default position and looks along z, with the crate's centre straight
    // ahead of it. The crate and the button therefore share the middle of the screen at whatever
    // size.
    SharedScreenTest() {
        GameObject* lens = engine.CreateGameObject("Main Camera");
        // Camera::main() finds the camera by this tag.
        lens->setTag(std::string(kMainCameraTag));
        lens->AddComponent<Camera>();
        // A crate 10 units ahead of the camera, and a button over the middle of the screen.
        crate = engine.CreateGameObject("Crate");
        crate->transform().setPosition({0, 0, 10});
        crate->AddComponent<BoxCollider>()->size = {1, 1, 1};
        GameObject* canvas = layer("Canvas");
        probe = panel("Aim", canvas, {0, 0}, {40, 40})->AddComponent<PressProbe>();
    }

    /// What the camera sees under a screen point.
    GameObject* seenAt(Vec2 point) {
        // Casts a ray from the camera through the point and returns the object it hits, or null
        // when it hits nothing. The hit is read only when the cast reports success.
        RaycastHit hit;
        const bool found = engine.service<PhysicsService>().Raycast(
            Camera::main()->ScreenPointToRay({point.x, point.y, 0}), hit);
        return found ? &hit.collider->gameObject() : nullptr;
    }

    GameObject* crate = nullptr;
    PressProbe* probe = nullptr;
};

TEST_F(SharedScreenTest, TheSameTouchHitsTheSamePlaceForTheCameraAndTheUi) {
    for (const Vec2 size : {Vec2(1280, 720), Vec2(1920, 1080), Vec2(720, 1280)}) {
        // The size changes between checks without a frame in between, so both the UI and the
        // camera have to use the new size at once.
        engine.service<Screen>().setSize(static_cast<int>(size.x), static_cast<int>(size.y));
        const Vec2 centre = size * 0.5f;
        EXPECT_EQ(ui.hitTest(centre), &probe->gameObject()) << size.x;
        EXPECT_EQ(seenAt(centre), crate) << size.x;
        // The way back: the crate's world position must project onto the same screen point that
        // the ray went through.
        const Vec3 onScreen = Camera::main()->WorldToScreenPoint(crate->transform().position());
        EXPECT_FLOAT_EQ(onScreen.x, centre.x);
        EXPECT_FLOAT_EQ(onScreen.y, centre.y);
    }
    // The screen still has the loop's last size, 720x1280, whose centre is 360,640.
    engine.service<InputService>().beginTouch(0, {360, 640});
    engine.runFrame();
    ASSERT_EQ(probe->presses.size(), 1u) << "a finger at the centre of the last screen presses the button";
    EXPECT_EQ(seenAt(probe->presses[0]), crate) << "and the camera sees the crate under it";
}

TEST_F(SharedScreenTest, AScreenSizeThatIsNoSizeIsRefused) {
    // One size has a side below the range and the other a side above it. Both are refused whole,
    // so the valid 720 and 1280 in them are not applied either.
    engine.service<Screen>().setSize(0, 720);
    engine.service<Screen>().setSize(1280, 100000);
    EXPECT_EQ(engine.service<Screen>().size(), Vec2(1280, 720));
    EXPECT_TRUE(log.contains("Screen size 0x720 refused: each side is 1 to 16384 pixels"));
}

} // namespace
} // namespace furrow::testing
