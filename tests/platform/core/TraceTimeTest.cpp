// Every line of a trace carries the time of the frame that wrote it: a fixed step's lines stand
// under the frame that ran the step, so a transcript reads in time order whatever the fixed clock
// says (it runs behind or ahead of the frame's by up to a step).
#include "platform/core/Declare.h"
#include "platform/core/Engine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace furrow {
namespace {

class StepReporter final : public Behaviour {
    FURROW_CLASS(StepReporter, Behaviour)
    static void declare(ClassBuilder<StepReporter>&) {}
    void FixedUpdate() override { engine().log("fixed step"); }
    void Update() override { engine().log("frame"); }
};
FURROW_REGISTER(StepReporter)

TEST(TraceTime, AFixedStepsLinesCarryTheTimeOfTheFrameThatRanIt) {
    const struct {
        int framesPerSecond;
        float timeScale;
    } cases[] = {{60, 1}, {30, 1}, {144, 1}, {60, 0.5f}, {50, 2}, {60, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.framesPerSecond << " fps at time scale " << c.timeScale);
        Engine engine(EngineSettings{c.framesPerSecond, 1});
        engine.clock().setTimeScale(c.timeScale);
        TraceRecorder trace;
        engine.logger().addTraceSink(&trace);
        engine.CreateGameObject("reporter")->AddComponent<StepReporter>();
        engine.runFrames(40);
        engine.logger().removeTraceSink(&trace);

        // Frame n (from 0) begins after n scaled frames of 1/fps s.
        const double frameTicks = std::round(static_cast<double>(kTicksPerSecond) / c.framesPerSecond);
        const auto scaledFrame = static_cast<Ticks>(std::llround(frameTicks * c.timeScale));
        std::vector<Ticks> fixedSteps; // stamps of the fixed steps of the frame being read
        int frame = 0;
        int steps = 0;
        for (const TraceEvent& event : trace.events()) {
            if (event.text == "fixed step") {
                fixedSteps.push_back(event.ticks);
                ++steps;
            } else if (event.text == "frame") {
                const Ticks frameStart = frame * scaledFrame;
                EXPECT_EQ(event.ticks, frameStart) << "frame " << frame;
                for (const Ticks step : fixedSteps) {
                    EXPECT_EQ(step, frameStart) << "a fixed step of frame " << frame;
                }
                fixedSteps.clear();
                ++frame;
            }
        }
        EXPECT_EQ(frame, 40);
        // 40 frames of scaled time hold this many whole 0.02 s steps.
        EXPECT_EQ(steps, static_cast<int>(40 * scaledFrame / (kTicksPerSecond / 50)));
    }
}

} // namespace
} // namespace furrow
