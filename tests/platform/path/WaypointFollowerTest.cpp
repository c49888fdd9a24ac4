/*
 * Moves a follower along named paths in simulated frames of 1/60 s and checks where it is, which
 * waypoint it reached last and when its events fire. Paths are put into the engine's PathTable, by
 * define or by a WaypointPath component, and the follower looks them up by name. StopListener, on
 * the same object, records what it sees when an event calls it. Expected frames follow from
 * distance and speed: frame n covers the time from (n-1)/60 to n/60 s.
 */
#include "platform/path/WaypointFollower.h"
#include "StopListener.h"

#include "platform/path/PathTable.h"
#include "platform/path/WaypointPath.h"

#include "platform/core/Engine.h"

#include "support/VecAsserts.h"

#include <gtest/gtest.h>

namespace furrow {

FURROW_REGISTER(StopListener)

namespace {

using testing::expectNear;

class WaypointFollowerTest : public ::testing::Test {
protected:
    WaypointFollowerTest() {
        engine.logger().addSink(&log);
        // At the speed of 5 set in makeFollower, the runway's waypoints are 2 s apart, reached in
        // frames 1, 120 and 240.
        paths.define("runway", {{0, 0, 0}, {0, 0, 10}, {0, 0, 20}});
        paths.define("detour", {{5, 0, 20}, {5, 0, 30}});
    }
    // log is destroyed before engine, so the logger must let go of its address here.
    ~WaypointFollowerTest() override { engine.logger().removeSink(&log); }

    WaypointFollower* makeFollower(std::string path, bool enabled = true) {
        GameObject* object = engine.CreateGameObject("Plane");
        // The object stays inactive while it is put together, so the follower's path, speed and
        // enabled state and the listener are all in place when activation makes it live.
        object->SetActive(false);
        auto* follower = object->AddComponent<WaypointFollower>();
        follower->pathName = std::move(path);
        follower->speed = 5;
        follower->setEnabled(enabled);
        listener = object->AddComponent<StopListener>();
        object->SetActive(true);
        return follower;
    }

    Engine engine;
    CaptureSink log;
    PathTable& paths = engine.service<PathTable>();
    StopListener* listener = nullptr;
};

TEST_F(WaypointFollowerTest, ARoutineAwaitingTheArrivalResumesInTheFrameItArrives) {
    WaypointFollower* follower = makeFollower("runway");
    std::vector<std::pair<int, std::int64_t>> reached;
    // The references are used again after each suspension, so follower and list must outlive the
    // routine, which ends after two arrivals. Both are passed as parameters because captures would
    // live in the lambda object, not in the coroutine.
    auto watch = [](WaypointFollower& f, std::vector<std::pair<int, std::int64_t>>& out) -> Routine {
        for (int i = 0; i < 2; ++i) {
            const int index = co_await f.arrived;
            out.emplace_back(index, f.engine().clock().frameCount());
        }
    };
    // Started before the first frame, or the arrival at waypoint 0 in frame 1 would be missed.
    follower->StartCoroutine(watch(*follower, reached));
    engine.runFrames(240);
    EXPECT_EQ(reached, (std::vector<std::pair<int, std::int64_t>>{{0, 1}, {1, 120}}));
}

TEST_F(WaypointFollowerTest, ReachesWaypointTwoWhenItsDistanceAtSpeedHasPassedAndFiresItsEventOnce) {
    WaypointFollower* follower = makeFollower("runway");
    // One event carries both a method name and a list of listeners; a single arrival has to serve
    // both.
    follower->events.push_back({2, {}, "OnStop"});
    int listed = 0;
    follower->events.back().onReached.AddListener([&] { ++listed; });

    engine.runFrame(); // starts: on waypoint 0
    EXPECT_EQ(follower->currentPoint(), 0);
    // 20 units at 5 per second: frame 240 covers 239/60 .. 240/60 s, in which the 4 s end.
    engine.runFrames(238);
    EXPECT_EQ(follower->currentPoint(), 1);
    EXPECT_EQ(listener->stops, 0);
    engine.runFrame();
    EXPECT_EQ(follower->currentPoint(), 2);
    EXPECT_EQ(listener->stops, 1);
    EXPECT_EQ(listed, 1);
    // The current point is already updated when the event calls the method.
    EXPECT_EQ(listener->pointAtStop, 2);
    // The clock shows the start of the frame, so an arrival within frame 240 is stamped 239/60 s,
    // not 4 s.
    EXPECT_FLOAT_EQ(listener->stoppedAt, 239.0f / 60.0f);
    expectNear(follower->transform().position(), {0, 0, 20});
    EXPECT_FALSE(follower->isMoving()) << "stops at the end without loop";

    engine.runFrames(120);
    EXPECT_EQ(listener->stops, 1) << "the event fires once per arrival, not every frame";
}

TEST_F(WaypointFollowerTest, SwitchingPathByNameStartsTheNewPath) {
    WaypointFollower* follower = makeFollower("runway");
    // 2.5 s at speed 5 put it at z = 12.5, between waypoints 1 and 2.
    engine.runFrames(150);
    ASSERT_EQ(follower->currentPoint(), 1);
    follower->SetPath("detour");
    EXPECT_EQ(follower->currentPath(), "detour");
    EXPECT_EQ(follower->pathName, "detour");
    // SetPath takes effect at once: no frame runs between the call and these checks.
    EXPECT_EQ(follower->currentPoint(), 0);
    expectNear(follower->transform().position(), {5, 0, 20});
    // The detour is 10 units long, 2 s at speed 5. It already stands on waypoint 0, so all 120
    // frames are travel.
    engine.runFrames(120);
    EXPECT_EQ(follower->currentPoint(), 1);
    expectNear(follower->transform().position(), {5, 0, 30});

    follower->SetPath("nowhere");
    EXPECT_TRUE(log.contains("WaypointFollower on Plane: no path named \"nowhere\" with points"));
    EXPECT_EQ(follower->currentPath(), "detour") << "an unknown name leaves it on its path";
}

TEST_F(WaypointFollowerTest, SpeedChangesTakeEffectAndZeroHoldsItInPlace) {
    WaypointFollower* follower = makeFollower("runway");
    engine.runFrames(60); // frames 1 to 60 move 1 s: z = 5
    expectNear(follower->transform().position(), {0, 0, 5});
    follower->ChangeSpeed(0);
    engine.runFrames(60);
    expectNear(follower->transform().position(), {0, 0, 5});
    // A negative speed holds it like zero and does not drive it backwards.
    follower->ChangeSpeed(-0.2f);
    engine.runFrames(60);
    expectNear(follower->transform().position(), {0, 0, 5});
    EXPECT_FLOAT_EQ(follower->speed, -0.2f) << "kept as set";
    // One second at 10 leads from z = 5 to 15, past waypoint 1 at z = 10. The two seconds it was
    // held are not made up for.
    follower->ChangeSpeed(10);
    engine.runFrames(60);
    expectNear(follower->transform().position(), {0, 0, 15});
}

TEST_F(WaypointFollowerTest, StartsWhenEnabledAndPausesWhileDisabled) {
    WaypointFollower* follower = makeFollower("runway", false);
    engine.runFrames(60);
    // -1 means that no waypoint has been reached yet.
    EXPECT_EQ(follower->currentPoint(), -1);
    follower->setEnabled(true);
    engine.runFrame();
    EXPECT_EQ(follower->currentPoint(), 0);
    engine.runFrames(59);
    follower->setEnabled(false);
    const Vec3 paused = follower->transform().position();
    engine.runFrames(60);
    // Compared exactly, not with a tolerance, since a disabled follower must not move at all.
    EXPECT_EQ(follower->transform().position(), paused);
    follower->setEnabled(true);
    engine.runFrame();
    EXPECT_GT(follower->transform().position().z, paused.z) << "resumes where it was";
}

TEST_F(WaypointFollowerTest, ALoopGoesOnToWaypointZeroAndFiresItsEventsEachLap) {
    // The way back from waypoint 3 to 0 counts as a side too: 4 x 5 = 20 units, 4 s or 240 frames
    // a lap.
    paths.define("square", {{0, 0, 0}, {0, 0, 5}, {5, 0, 5}, {5, 0, 0}});
    WaypointFollower* follower = makeFollower("square");
    follower->loop = true;
    follower->events.push_back({0, {}, "OnStop"});
    engine.runFrame();
    EXPECT_EQ(listener->stops, 1) << "starting on waypoint 0 reaches it";
    engine.runFrames(240); // one lap of 20 units at 5 per second
    EXPECT_EQ(listener->stops, 2);
    EXPECT_TRUE(follower->isMoving());
}

TEST_F(WaypointFollowerTest, MoveToPathTravelsToWaypointZeroFirst) {
    WaypointFollower* follower = makeFollower("detour", false);
    follower->moveToPath = true;
    // Set while the follower is disabled, so that it starts from here. Waypoint 0 is 10 units
    // ahead, which takes 1 + 119 frames; without moveToPath it would be placed there in the first
    // frame.
    follower->transform().setPosition({5, 0, 10});
    follower->setEnabled(true);
    engine.runFrame();
    EXPECT_EQ(follower->currentPoint(), -1);
    engine.runFrames(119);
    EXPECT_EQ(follower->currentPoint(), 0);
    // Facing the waypoint it heads for: +Z.
    expectNear(follower->transform().forward(), {0, 0, 1});
}

TEST(WaypointPathTest, APathComponentListsItsChildrenByNameWhileEnabled) {
    Engine engine;
    CaptureSink log;
    engine.logger().addSink(&log);
    PathTable& paths = engine.service<PathTable>();
    GameObject* route = engine.CreateGameObject("Route");
    // Inactive until the children are in position, because the path is listed on activation.
    route->SetActive(false);
    for (float z : {0.0f, 4.0f, 8.0f}) {
        engine.CreateGameObject("Point", &route->transform())->transform().setPosition({1, 0, z});
    }
    route->AddComponent<WaypointPath>();
    route->SetActive(true);
    ASSERT_NE(paths.find("Route"), nullptr);
    // No pathName was set, so the object's name is used, and the points keep the order in which
    // the children were created.
    EXPECT_EQ(*paths.find("Route"), (std::vector<Vec3>{{1, 0, 0}, {1, 0, 4}, {1, 0, 8}}));

    GameObject* twin = engine.CreateGameObject("Twin");
    twin->SetActive(false);
    auto* clash = twin->AddComponent<WaypointPath>();
    clash->pathName = "Route";
    // This path has its points in a list and needs no children.
    clash->points = {{9, 9, 9}};
    twin->SetActive(true);
    EXPECT_TRUE(log.contains(
        "WaypointPath on Twin: a path named \"Route\" is already defined by Route; this one is not listed"));
    EXPECT_EQ(paths.find("Route")->size(), 3u) << "the first stays";

    // Both use the name "Route", so removal must depend on who defined the entry, not on the name
    // alone.
    twin->SetActive(false);
    EXPECT_NE(paths.find("Route"), nullptr) << "the refused one does not remove the other's path";
    route->SetActive(false);
    EXPECT_EQ(paths.find("Route"), nullptr);

    GameObject* empty = engine.CreateGameObject("Empty");
    // Added to an object that is already active, so the message is there without a frame having
    // run.
    empty->AddComponent<WaypointPath>();
    EXPECT_TRUE(log.contains(
        "WaypointPath on Empty: path \"Empty\" has no points (no list and no children); not listed"));
    engine.logger().removeSink(&log);
}

} // namespace
} // namespace furrow
