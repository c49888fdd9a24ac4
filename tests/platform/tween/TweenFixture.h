#pragma once
// A test engine with the tween service, one object to tween and a component that runs given code in
// Update or LateUpdate of the next frame, so tests can create tweens in a chosen phase.

#include "platform/core/Declare.h"
#include "platform/core/Engine.h"
#include "platform/tween/TweenService.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>

namespace furrow::testing {

class TweenDriver : public Behaviour {
    FURROW_CLASS(TweenDriver, Behaviour)
    std::function<void()> inUpdate;
    std::function<void()> inLateUpdate;
    void Update() override { runOnce(inUpdate); }
    void LateUpdate() override { runOnce(inLateUpdate); }

private:
    static void runOnce(std::function<void()>& code) {
        if (code) {
            std::function<void()> taken = std::move(code);
            code = nullptr;
            taken();
        }
    }
};

class TweenTest : public ::testing::Test {
protected:
    TweenTest() { engine.logger().addSink(&log); }
    ~TweenTest() override { engine.logger().removeSink(&log); }

    [[nodiscard]] std::int64_t frame() { return engine.clock().frameCount(); }
    /// Runs frames until `done` holds, at most `limit`; the frame it held in, or -1.
    std::int64_t runUntil(const std::function<bool()>& done, int limit = 1000) {
        for (int i = 0; i < limit; ++i) {
            engine.runFrame();
            if (done()) {
                return frame();
            }
        }
        return -1;
    }

    Engine engine;
    CaptureSink log;
    TweenService& tweens = engine.service<TweenService>();
    GameObject* box = engine.CreateGameObject("box");
    Transform& target = box->transform();
    TweenDriver* driver = engine.CreateGameObject("driver")->AddComponent<TweenDriver>();
};

} // namespace furrow::testing
