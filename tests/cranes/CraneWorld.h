#pragma once
// Test fixture for the cranes: an engine at 50 frames a second, so that every frame runs exactly
// one physics step, with its log captured, a level manager to report to, and the touch axes.

#include "level/GameManager.h"
#include "platform/core/Engine.h"
#include "platform/input/InputService.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace furrow::testing {

class CraneWorld : public ::testing::Test {
protected:
    CraneWorld() { engine.logger().addSink(&log); }
    ~CraneWorld() override {
        engine.logger().removeSink(&log);
        GameManager::call_Once = false;
    }

    Engine engine{EngineSettings{50}};
    CaptureSink log;

    GameObject* object(const std::string& name, GameObject* parent = nullptr,
                       Vec3 localPosition = {0, 0, 0}) {
        GameObject* made = engine.CreateGameObject(name, parent != nullptr ? &parent->transform() : nullptr);
        made->transform().setLocalPosition(localPosition);
        return made;
    }

    /// An object with a box collider of unit size.
    GameObject* box(const std::string& name, GameObject* parent = nullptr, Vec3 localPosition = {0, 0, 0},
                    bool trigger = false) {
        GameObject* made = object(name, parent, localPosition);
        made->AddComponent<BoxCollider>()->isTrigger = trigger;
        return made;
    }

    /// A bare level manager on an object tagged "GameManager": from its first frame on (which
    /// opens the briefing) the next report completes the level.
    GameManager* levelManager() {
        GameObject* holder = object("GameManager");
        holder->setTag("GameManager");
        auto* manager = holder->AddComponent<GameManager>();
        manager->testlevel = true;
        return manager;
    }

    void hold(std::string_view axis, float value) { engine.service<InputService>().SetAxis(axis, value); }

    /// Runs `count` frames, each with one physics step.
    void steps(int count) { engine.runFrames(count); }

    [[nodiscard]] std::size_t completions() const { return log.count("Level Complete"); }

    [[nodiscard]] std::size_t errorsContaining(std::string_view text) const {
        return static_cast<std::size_t>(
            std::count_if(log.lines().begin(), log.lines().end(), [&](const LogLine& line) {
                return line.level == LogLevel::Error && line.text.find(text) != std::string::npos;
            }));
    }
};

} // namespace furrow::testing
