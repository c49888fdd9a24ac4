/*
 * Loads a small street scene from JSON and runs it long enough to check that a follower, its path
 * and a car all work from scene data alone. The loader builds the objects first, then 120 frames
 * drive the follower and the car together, and the checks read the state both have reached. A log
 * sink watches the whole run, so a problem that is only logged as an error also fails the test.
 */
#include "StopListener.h"

#include "platform/path/PathTable.h"
#include "platform/scene/SceneLoader.h"
#include "platform/vehicle/CarController.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace furrow {
namespace {

// The follower comes before its path in the file: it starts only once every path is listed.
const nlohmann::json kScene = nlohmann::json::parse(R"({
  "objects": [
    { "name": "Walker",
      "components": [
        { "class": "WaypointFollower", "pathName": "Street", "speed": 2,
          "events": [ { "waypoint": 1, "message": "OnStop" } ] },
        { "class": "StopListener" } ] },
    { "name": "Street", "position": [0, 0, 0],
      "components": [ { "class": "WaypointPath" } ],
      "children": [ { "name": "A", "position": [0, 0, 0] },
                    { "name": "B", "position": [0, 0, 4] } ] },
    { "name": "Car", "components": [ { "class": "CarController", "maxspeed": 36, "throttleInput": 1,
                                       "drivingPanel": "Panel" } ] },
    { "name": "Panel", "active": false }
  ] })");

TEST(WaypointScene, PathsFollowersAndCarsAreSetUpFromSceneData) {
    Engine engine;
    CaptureSink log;
    // Attached before the scene is built, so errors logged while loading are caught as well as
    // those from the frames.
    engine.logger().addSink(&log);
    SceneLoader loader(engine, {});
    BuiltScene built;
    std::vector<std::string> problems;
    ASSERT_TRUE(loader.build(SceneFile{"street.json", kScene}, built, problems))
        << (problems.empty() ? "" : problems.front());

    engine.runFrames(120); // 4 units at 2 per second
    auto* listener = engine.Find("Walker")->GetComponent<StopListener>();
    EXPECT_EQ(listener->stops, 1);
    EXPECT_EQ(listener->pointAtStop, 1);
    // The path's points are the positions of Street's children A and B, in their listed order.
    EXPECT_EQ(*engine.service<PathTable>().find("Street"), (std::vector<Vec3>{{0, 0, 0}, {0, 0, 4}}));

    auto* car = engine.Find("Car")->GetComponent<CarController>();
    EXPECT_FLOAT_EQ(car->speed, 36) << "2 s at full throttle reach the 36 km/h cap";
    car->ShowPanel();
    EXPECT_TRUE(engine.findByPath("Panel")->activeSelf());
    for (const LogLine& line : log.lines()) {
        EXPECT_NE(line.level, LogLevel::Error) << line.text;
    }
    // The sink is a local declared after the engine and so is destroyed first; the logger must let
    // go of it before that.
    engine.logger().removeSink(&log);
}

} // namespace
} // namespace furrow
