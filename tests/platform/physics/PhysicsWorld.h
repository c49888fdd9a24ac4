#pragma once
// Test fixture: an engine at 50 frames a second, so every frame runs exactly one physics step,
// and helpers that build boxes and balls with or without bodies.

#include "ContactRecorder.h"

#include "platform/core/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsService.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

#include <gtest/gtest.h>

namespace furrow::testing {

enum class Body { None, Kinematic, Dynamic };

/// Gives the object a body of that kind, gravity off.
inline void addBody(GameObject* object, Body body) {
    if (body == Body::None) {
        return;
    }
    auto* rigidbody = object->AddComponent<Rigidbody>();
    rigidbody->isKinematic = body == Body::Kinematic;
    rigidbody->useGravity = false;
}

class PhysicsWorld : public ::testing::Test {
protected:
    PhysicsWorld() { ContactRecorder::lines().clear(); }

    Engine engine{EngineSettings{50}};

    [[nodiscard]] std::vector<std::string>& log() { return ContactRecorder::lines(); }
    [[nodiscard]] PhysicsService& physics() { return engine.service<PhysicsService>(); }

    /// The lines written since the last call.
    std::vector<std::string> take() {
        std::vector<std::string> lines = std::move(log());
        log().clear();
        return lines;
    }

    GameObject* box(const std::string& name, Vec3 position, Vec3 size, bool trigger, Body body = Body::None,
                    Transform* parent = nullptr) {
        GameObject* object = engine.CreateGameObject(name, parent);
        object->transform().setPosition(position);
        auto* collider = object->AddComponent<BoxCollider>();
        collider->size = size;
        collider->isTrigger = trigger;
        addBody(object, body);
        object->AddComponent<ContactRecorder>();
        return object;
    }

    GameObject* ball(const std::string& name, Vec3 position, float radius, bool trigger,
                     Body body = Body::None) {
        GameObject* object = engine.CreateGameObject(name);
        object->transform().setPosition(position);
        auto* collider = object->AddComponent<SphereCollider>();
        collider->radius = radius;
        collider->isTrigger = trigger;
        addBody(object, body);
        object->AddComponent<ContactRecorder>();
        return object;
    }
};

} // namespace furrow::testing
