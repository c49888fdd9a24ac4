#include "interaction/AddForce2D.h"
#include "interaction/DoScale.h"
#include "interaction/GetAxis.h"
#include "interaction/GetTransfer.h"
#include "interaction/MoveMyBall.h"
#include "interaction/MovingEnvTexture.h"
#include "interaction/TweenMoves.h"
#include "interaction/WheelMover.h"

#include "InteractionWorld.h"
#include "support/VecAsserts.h"

#include "platform/input/InputService.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Instantiate.h"
#include "platform/tween/TweenService.h"

namespace furrow::testing {
namespace {

using Motion = InteractionWorld;

/// An inactive object with one component of class T, set up by `setUp` before it wakes.
template <class T, class SetUp>
T* make(Engine& engine, const std::string& name, SetUp setUp) {
    GameObject* object = engine.CreateGameObject(name);
    // Switching the object off before the component is added holds back its wake, so bodies,
    // renderers and values that setUp supplies are in place when it first looks for them.
    object->SetActive(false);
    T* component = object->AddComponent<T>();
    setUp(*object, *component);
    object->SetActive(true);
    return component;
}

// The offset b is relative: from (1, 0, 0) the first run ends at (1, 2, 10), and the second starts
// there and ends at (1, 4, 20).
TEST_F(Motion, EachEnableMovesByTheOffsetFromWhereTheObjectStands) {
    auto* mover = make<TweenMoves>(engine, "Mover", [](GameObject& o, TweenMoves& m) {
        o.transform().setPosition({1, 0, 0});
        m.b = {0, 2, 10};
    });
    // Half of the five-second move, so z has covered half of 10. The tolerance leaves room for a
    // few frames, each worth 0.04.
    engine.runSeconds(2.5);
    EXPECT_NEAR(mover->transform().position().z, 5, 0.25) << "linear";
    engine.runSeconds(2.6);
    expectNear(mover->transform().position(), Vec3(1, 2, 10), 1e-4f);
    mover->gameObject().SetActive(false);
    mover->gameObject().SetActive(true);
    engine.runSeconds(5.1);
    expectNear(mover->transform().position(), Vec3(1, 4, 20), 1e-4f);
    // The field a holds the start of the latest run, not the object's first position.
    expectNear(mover->a, Vec3(1, 2, 10), 1e-4f);
}

// The start must be read after the maker has placed the copy. If it were taken during Instantiate,
// the move would ignore the z of 3 and end at (6, 0, 0).
TEST_F(Motion, ACopyPlacedAfterItIsMadeMovesFromItsPlacedPosition) {
    GameObject* segment = engine.CreateTemplate("Segment");
    segment->AddComponent<TweenMoves>()->b = {6, 0, 0};
    GameObject* copy = Instantiate(*segment);
    copy->transform().setPosition({0, 0, 3}); // placed by its maker after Instantiate returns
    engine.runSeconds(5.1);
    expectNear(copy->transform().position(), Vec3(6, 0, 3), 1e-4f);
}

TEST_F(Motion, ThePulseAlternatesBetweenItsTwoScalesWithOneTweenAtATime) {
    GameObject* marker = engine.CreateGameObject("Marker");
    marker->AddComponent<DoScale>();
    auto& tweens = engine.service<TweenService>();
    const float expected[] = {0.03f, 0.05f, 0.03f, 0.05f};
    for (const float scale : expected) {
        engine.runSeconds(1);
        EXPECT_NEAR(marker->transform().localScale().x, scale, 2e-3f);
        EXPECT_EQ(marker->transform().localScale().x, marker->transform().localScale().z);
        EXPECT_EQ(tweens.activeCount(), 1);
    }
    engine.Destroy(marker);
    engine.runFrames(2);
    EXPECT_EQ(tweens.activeCount(), 0);
}

TEST_F(Motion, APulsingMarkerHiddenAndShownAgainPulsesAgainWithOneTween) {
    GameObject* marker = engine.CreateGameObject("Marker");
    marker->AddComponent<DoScale>();
    auto& tweens = engine.service<TweenService>();
    engine.runSeconds(1.5); // half way from 0.03 back to 0.05
    marker->SetActive(false);
    engine.runSeconds(3);
    marker->SetActive(true);
    EXPECT_EQ(tweens.activeCount(), 1);
    const float shownAt = marker->transform().localScale().x;
    EXPECT_GT(shownAt, 0.03f);
    engine.runSeconds(1);
    EXPECT_NEAR(marker->transform().localScale().x, 0.03f, 2e-3f); // a pulse starts afresh
    EXPECT_EQ(tweens.activeCount(), 1);
    engine.runSeconds(1);
    EXPECT_NEAR(marker->transform().localScale().x, 0.05f, 2e-3f);
}

// Each frame a wheel turns direction x turnSpeed degrees about each axis it is set to, in the
// order X, Y, Z, each about its own axis: where its forward (0, 0, 1) and up (0, 1, 0) point
// afterwards, worked out by hand.
TEST_F(Motion, AWheelTurnsItsDegreesPerFrameAboutEachAxisItIsSetTo) {
    const struct {
        const char* name;
        bool x, y, z;
        float degrees;
        int frames;
        Vec3 forward;
        Vec3 up;
    } cases[] = {
        {"two eighths about X", true, false, false, 45, 2, {0, -1, 0}, {0, 0, 1}},
        {"two eighths about Y", false, true, false, 45, 2, {1, 0, 0}, {0, 1, 0}},
        {"two eighths about Z", false, false, true, 45, 2, {0, 0, 1}, {-1, 0, 0}},
        {"two eighths about Y, backwards", false, true, false, -45, 2, {-1, 0, 0}, {0, 1, 0}},
        // A quarter about X (up to forward), then about its own Y, which X left where it was:
        // forward turns to +X, up stays where X put it.
        {"a quarter about X, then its own Y", true, true, false, 90, 1, {1, 0, 0}, {0, 0, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto* wheel = make<WheelMover>(engine, c.name, [&](GameObject&, WheelMover& w) {
            w.X = c.x;
            w.Y = c.y;
            w.Z = c.z;
            w.turnSpeed = std::abs(c.degrees);
            w.direction = c.degrees < 0 ? -1 : 1;
        });
        engine.runFrames(c.frames);
        expectNear(wheel->transform().forward(), c.forward, 1e-4f);
        expectNear(wheel->transform().up(), c.up, 1e-4f);
        engine.Destroy(&wheel->gameObject());
    }
}

TEST_F(Motion, TheTextureScrollsWithGameTime) {
    Material water;
    MeshRenderer* renderer = nullptr;
    make<MovingEnvTexture>(engine, "Water", [&](GameObject& o, MovingEnvTexture& m) {
        renderer = o.AddComponent<MeshRenderer>();
        renderer->sharedMaterial = &water;
        m.scrollSpeedY = -0.25f;
    });
    // Half speed turns each 0.02 s frame into 0.01 s of game time, so scrolling by real time would
    // give about twice the expected offset.
    engine.clock().setTimeScale(0.5f);
    engine.runSeconds(2);
    const float elapsed = 0.99f; // game time at the last frame's Update: 99 frames of 0.01 s
    // The renderer scrolls its own copy; the shared asset stays as it was.
    EXPECT_NEAR(renderer->material()->mainTextureOffset.x, elapsed * 0.5f, 1e-5f);
    // 0.99 s at -0.25 a second gives -0.2475; a negative speed runs on below zero and is not
    // wrapped.
    EXPECT_NEAR(renderer->material()->mainTextureOffset.y, elapsed * -0.25f, 1e-5f);
    EXPECT_EQ(water.mainTextureOffset, Vec2(0, 0));

    make<MovingEnvTexture>(engine, "Bare", [](GameObject&, MovingEnvTexture&) {});
    // Three frames and one line: the missing renderer is not reported again on later updates.
    engine.runFrames(3);
    EXPECT_EQ(log.count("MovingEnvTexture on 'Bare': no Renderer on its object, nothing scrolls"), 1u);
}

TEST_F(Motion, APuckGetsOnePushAlongItsUpDirection) {
    auto* launcher = make<AddForce2D>(engine, "Puck", [](GameObject& o, AddForce2D& a) {
        o.AddComponent<Rigidbody2D>()->gravityScale = 0;
        o.transform().setEulerAngles({0, 0, 90}); // up now points along -X
        a.thrust = 10;
    });
    // Three steps run but the push belongs to one of them; a push per step would end at -0.6
    // instead of -0.2.
    engine.runFrames(3);
    // One step of force 10 on mass 1 for 0.02 s.
    EXPECT_NEAR(launcher->rb->velocity.x, -0.2f, 1e-5f);
    EXPECT_NEAR(launcher->rb->velocity.y, 0, 1e-5f);
}

TEST_F(Motion, TheJoystickObjectStandsAtTheAxisTimesItsRangeAndLogsTheAxis) {
    // With a range of 3, the axis value of -0.5 set below puts the object at x = -1.5.
    auto* slider = make<GetAxis>(engine, "Slider", [](GameObject&, GetAxis& g) { g.range = 3; });
    engine.service<InputService>().SetAxis("Horizontal", -0.5f);
    engine.runFrame();
    expectNear(slider->transform().position(), Vec3(-1.5f, 0, 0), 1e-6f);
    EXPECT_TRUE(log.contains("ABC:-0.50"));
}

TEST_F(Motion, AFollowerTakesTheLeadersWorldPoseEveryFrame) {
    GameObject* parent = engine.CreateGameObject("Rig");
    parent->transform().setPosition({0, 5, 0});
    GameObject* leader = engine.CreateGameObject("Leader", &parent->transform());
    leader->transform().setLocalPosition({1, 0, 0});
    leader->transform().setLocalEulerAngles({0, 30, 0});
    auto* follower = make<GetTransfer>(engine, "Follower",
                                       [&](GameObject&, GetTransfer& g) { g.player = &leader->transform(); });
    engine.runFrame();
    expectNear(follower->transform().position(), Vec3(1, 5, 0), 1e-5f);
    EXPECT_NEAR(follower->transform().eulerAngles().y, 30, 1e-3);
}

TEST_F(Motion, TheBallIsPushedForwardAtStartAndOnEveryStepUnlessItsSpeedIsZero) {
    auto ball = [&](const std::string& name, int speed) {
        return make<MoveMyBall>(engine, name, [&](GameObject& o, MoveMyBall& m) {
            // Without gravity the pushes are the only thing that changes the velocity.
            o.AddComponent<Rigidbody>()->useGravity = false;
            m.speed = speed;
        });
    };
    MoveMyBall* still = ball("Still", 0);
    MoveMyBall* rolling = ball("Rolling", 100);
    engine.runFrames(2);
    // Compared exactly, because a speed of zero must add no force at all, neither at start nor in
    // a step.
    EXPECT_EQ(still->rd->velocity, Vec3(0, 0, 0));
    // Start: 100 x 0.02 (a frame at 50 fps); two steps of 100 x 0.02 each; force x 0.02 s / mass 1.
    expectNear(rolling->rd->velocity, Vec3(0, 0, 3 * 2 * 0.02f), 1e-5f);
}

} // namespace
} // namespace furrow::testing
