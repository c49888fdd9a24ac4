/*
 * Drives the right-hand goal of a BipedIK through its target and weight, and checks the goal, the
 * stored weight and the "ik" trace lines. The goal is absent while the weight is 0 and equals the
 * target's position at weight 1.
 */
#include "platform/ik/BipedIK.h"

#include "platform/core/Engine.h"

#include <gtest/gtest.h>

#include <cmath>

namespace furrow {
namespace {

TEST(BipedIK, KeepsAndTracesTheRightHandTargetAndWeight) {
    Engine engine;
    TraceRecorder trace;
    CaptureSink log;
    engine.logger().addTraceSink(&trace);
    engine.logger().addSink(&log);
    auto* ik = engine.CreateGameObject("Chef")->AddComponent<BipedIK>();
    GameObject* plate = engine.CreateGameObject("PlatePos");
    plate->transform().setPosition({1, 2, 3});

    EXPECT_FALSE(ik->rightHandGoal().has_value());
    ik->SetRightHandTarget(&plate->transform());
    EXPECT_FALSE(ik->rightHandGoal().has_value()) << "weight 0: the animation's pose";
    ik->SetRightHandPositionWeight(1);
    ASSERT_TRUE(ik->rightHandGoal().has_value());
    EXPECT_EQ(*ik->rightHandGoal(), Vec3(1, 2, 3));
    ik->SetRightHandPositionWeight(3);
    EXPECT_EQ(ik->rightHandPositionWeight, 1);
    ik->SetRightHandPositionWeight(std::nanf(""));
    EXPECT_EQ(ik->rightHandPositionWeight, 1);
    EXPECT_TRUE(log.contains("BipedIK on Chef: right-hand position weight is not a number; kept 1"));
    ik->SendMessage("SetRightHandPositionWeight", MessageArg::of(0.0f));

    std::vector<std::string> traced;
    for (const TraceEvent& event : trace.events()) {
        if (event.kind == "ik") {
            traced.push_back(event.text);
        }
    }
    // Accepted calls leave a line even if the weight doesn't change: 3 is clamped to 1 and gives
    // the second "weight 1". The NaN call gives none, and the last line comes from SendMessage.
    EXPECT_EQ(traced, (std::vector<std::string>{
                          "Chef right hand target PlatePos weight 0",
                          "Chef right hand target PlatePos weight 1",
                          "Chef right hand target PlatePos weight 1",
                          "Chef right hand target PlatePos weight 0",
                      }));
    // The sinks are locals declared after engine and so are destroyed before it; they must be
    // taken off while the pointers are still valid.
    engine.logger().removeTraceSink(&trace);
    engine.logger().removeSink(&log);
}

} // namespace
} // namespace furrow
