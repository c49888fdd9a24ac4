/*
 * Loads one scene file that sets fields on physics, particle and rendering components, then checks
 * both the loaded values and how the scene behaves. The value checks come first and cover enums,
 * vectors, nested records and references to assets; three frames then show that the frozen cart
 * stays put while its trigger contact is still reported.
 */
#include "ContactRecorder.h"

#include "platform/core/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/ParticleSystem.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/SceneLoader.h"

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

namespace furrow::testing {
namespace {

using ::testing::ElementsAre;

TEST(PhysicsScene, SceneFileSetsPhysicsParticleAndRenderingFields) {
    // The recorder's list is static and outlives each engine, so lines left by an earlier test
    // must go first.
    ContactRecorder::lines().clear();
    // 50 frames a second gives one physics step per frame, which the exact list of lines at the
    // end relies on.
    Engine engine{EngineSettings{50}};
    const auto doc = nlohmann::json::parse(R"({
      "assets": [ { "class": "Material", "name": "orange", "color": "#FF8000FF", "mainTextureOffset": [0.5, 0] } ],
      "objects": [
        { "name": "Camera", "tag": "MainCamera", "components": [ { "class": "Camera", "fieldOfView": 40 } ] },
        { "name": "Zone", "components": [ { "class": "BoxCollider", "isTrigger": true, "size": [4, 4, 4] },
                                          { "class": "ContactRecorder" } ] },
        { "name": "Cart", "position": [0, 0, 1],
          "components": [ { "class": "Rigidbody", "constraints": "FreezeAll", "mass": 3 },
                          { "class": "BoxCollider", "center": [0, 0.5, 0] },
                          { "class": "MeshRenderer", "material": "orange" },
                          { "class": "ContactRecorder" } ] },
        { "name": "Hose", "components": [ { "class": "ParticleSystem", "emission": { "enabled": false },
                                            "maxParticles": 5 } ] }
      ] })");
    SceneLoader loader(engine, {});
    BuiltScene built;
    std::vector<std::string> problems;
    // Stops here if the scene fails to build, since the checks below use the found objects without
    // testing for null.
    ASSERT_TRUE(loader.build(SceneFile{"physics.json", doc}, built, problems))
        << ::testing::PrintToString(problems);

    GameObject* cart = engine.Find("Cart");
    auto* body = cart->GetComponent<Rigidbody>();
    EXPECT_EQ(body->constraints, RigidbodyConstraints::FreezeAll);
    EXPECT_EQ(body->mass, 3);
    EXPECT_EQ(cart->GetComponent<BoxCollider>()->center, Vec3(0, 0.5f, 0));
    // The scene names the material "orange" as text; reading the offset through the pointer shows
    // that it was resolved to the asset.
    EXPECT_EQ(cart->GetComponent<MeshRenderer>()->sharedMaterial->mainTextureOffset, Vec2(0.5f, 0));
    auto* hose = engine.Find("Hose")->GetComponent<ParticleSystem>();
    // The scene gives emission as a nested object, so this shows that the loader fills a record
    // inside a component.
    EXPECT_FALSE(hose->emission.enabled);
    EXPECT_EQ(hose->maxParticles, 5);
    ASSERT_NE(Camera::main(), nullptr);
    EXPECT_EQ(Camera::main()->fieldOfView, 40);

    engine.runFrames(3); // frozen on every axis: gravity does not move the cart out of the zone
    // Compared exactly, with no tolerance: a body frozen on all axes must not drift at all.
    EXPECT_EQ(cart->transform().position(), Vec3(0, 0, 1));
    // Three steps give one enter pair and two stay pairs. Zone is listed before Cart in the scene,
    // and its line leads each pair.
    EXPECT_THAT(ContactRecorder::lines(), ElementsAre("Zone enter Cart", "Cart enter Zone", "Zone stay Cart",
                                                      "Cart stay Zone", "Zone stay Cart", "Cart stay Zone"));
}

} // namespace
} // namespace furrow::testing
