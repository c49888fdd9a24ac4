#pragma once
// Test world for the interaction components: an engine at 50 frames a second (one physics step a
// frame), its log captured, helpers for trigger volumes and kinematic touchers, and a task
// component that writes every message it receives into one list.

#include "level/GameManager.h"
#include "platform/core/Declare.h"
#include "platform/core/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsService.h"
#include "platform/physics/Rigidbody.h"

#include "shell/Preferences.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace furrow::testing {

/// Every message it gets, as "<method> <argument's name>" (or "<method>" without an argument).
class TaskRecorder final : public Behaviour {
    FURROW_CLASS(TaskRecorder, Behaviour)
    static std::vector<std::string>& heard();
    void note(std::string_view method, GameObject* argument) {
        heard().push_back(argument ? fmt::format("{} {}", method, argument->name()) : std::string(method));
    }
    void Entered(GameObject* o) { note("Entered", o); }
    void Stayed(GameObject* o) { note("Stayed", o); }
    void Left(GameObject* o) { note("Left", o); }
    void Sprayed(GameObject* o) { note("Sprayed", o); }
    void OnPark() { note("OnPark", nullptr); }
    void Ping() { note("Ping", nullptr); }
    static void declare(ClassBuilder<TaskRecorder>& c) {
        c.methods<&TaskRecorder::Entered, &TaskRecorder::Stayed, &TaskRecorder::Left, &TaskRecorder::Sprayed,
                  &TaskRecorder::OnPark, &TaskRecorder::Ping>();
    }
};

class InteractionWorld : public ::testing::Test {
protected:
    InteractionWorld() {
        engine.logger().addSink(&log);
        TaskRecorder::heard().clear();
    }
    ~InteractionWorld() override {
        engine.logger().removeSink(&log);
        GameManager::call_Once = false;
    }

    Preferences::Scope progress;
    Engine engine{EngineSettings{50}};
    CaptureSink log;

    /// A running level manager on an object tagged "GameManager", past its briefing: its next
    /// report completes the level ("Level Complete"). The briefing's missing panels are not logged.
    GameManager* levelManager(int levelNum = 1) {
        GameObject* holder = engine.CreateGameObject("Manager");
        holder->setTag("GameManager");
        holder->SetActive(false);
        auto* manager = holder->AddComponent<GameManager>();
        manager->testlevel = true;
        manager->levelNum = levelNum;
        holder->SetActive(true);
        engine.runFrame();
        log.clear();
        return manager;
    }

    [[nodiscard]] std::vector<std::string>& heard() { return TaskRecorder::heard(); }

    /// A bodiless trigger box of size 2 at the origin (under `parent` when given).
    GameObject* zone(const std::string& name, GameObject* parent = nullptr) {
        GameObject* object = engine.CreateGameObject(name, parent ? &parent->transform() : nullptr);
        object->AddComponent<BoxCollider>()->size = {2, 2, 2};
        object->GetComponent<BoxCollider>()->isTrigger = true;
        return object;
    }

    /// A unit box with a kinematic body and this tag, at `position`.
    GameObject* toucher(const std::string& name, std::string_view tag, Vec3 position = {0, 0, 0}) {
        GameObject* object = engine.CreateGameObject(name);
        object->setTag(std::string(tag));
        object->transform().setPosition(position);
        object->AddComponent<BoxCollider>();
        auto* body = object->AddComponent<Rigidbody>();
        body->isKinematic = true;
        body->useGravity = false;
        return object;
    }

    /// Moves an object far from every volume, so the next step reports its exits.
    static void takeAway(GameObject* object) { object->transform().setPosition({100, 0, 0}); }

    [[nodiscard]] std::vector<std::string> take() {
        std::vector<std::string> lines = std::move(heard());
        heard().clear();
        return lines;
    }
};

} // namespace furrow::testing
