/*
 * Copies a template tree into a loaded scene and checks what the copy refers to, where it stands
 * and when it wakes. Before each test the fixture builds a fresh engine from one JSON text,
 * holding the template Car with its child Wheel and two plain scene objects. The tests call the
 * overloads of Instantiate on that template and compare the result with the template's own objects
 * and with scene objects found by name. References inside the tree have to lead to the copy's
 * objects, and those leading out of it have to stay as they were.
 */
#include "SceneTestClasses.h"

#include "platform/core/Engine.h"
#include "platform/scene/Instantiate.h"
#include "platform/scene/SceneLoader.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace furrow::scenetest {
namespace {

using nlohmann::json;

class InstantiateTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Outside is not part of the template, so Wheel's target and the second stop of body must
        // survive copying unchanged. The other references lead to Car/Wheel and must be moved to
        // the copy's own wheel.
        const json doc = json::parse(R"({
          "templates": [ { "name": "Car", "position": [5, 0, 0], "rotation": [0, 90, 0],
              "components": [ { "class": "SceneProbe", "id": "body", "count": 3, "target": "Car/Wheel",
                                "anchor": "Car/Wheel", "partner": "#wheelProbe", "stops": ["Car/Wheel", "Outside"],
                                "wheel": { "hub": "Car/Wheel" },
                                "onDone": [ { "target": "Car/Wheel", "component": "SceneProbe", "method": "Ping",
                                              "argument": 1 } ] } ],
              "children": [ { "name": "Wheel", "position": [0, 1, 0],
                              "components": [ { "class": "SceneProbe", "id": "wheelProbe", "target": "Outside" } ] } ] } ],
          "objects": [ { "name": "Outside" }, { "name": "Garage", "position": [0, 0, 10] } ] })");
        std::vector<std::string> problems;
        SceneLoader loader(engine, {});
        // The message is evaluated only when the build fails, so front() is not called on the
        // empty list of a good load. A fatal failure here also stops gtest from running the test
        // body with a null car.
        ASSERT_TRUE(loader.build(SceneFile{"cars.json", doc}, built, problems)) << problems.front();
        car = built.templates.at(0);
    }

    Engine engine;
    BuiltScene built;
    GameObject* car = nullptr;
};

TEST_F(InstantiateTest, RemapsReferencesInsideTheCopiedTreeAndKeepsTheOthers) {
    GameObject* copy = Instantiate(*car);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->name(), "Car(Clone)");
    EXPECT_TRUE(copy->activeInHierarchy());
    EXPECT_FALSE(copy->isTemplate());
    ASSERT_EQ(copy->children().size(), 1u);
    GameObject* wheel = copy->children()[0];
    GameObject* outside = engine.Find("Outside");

    const SceneProbe* body = copy->GetComponent<SceneProbe>();
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->count, 3);
    EXPECT_EQ(body->target.get(), wheel);
    EXPECT_EQ(body->anchor.get(), &wheel->transform());
    EXPECT_EQ(body->partner.get(), wheel->GetComponent<SceneProbe>());
    EXPECT_EQ(body->stops[0].get(), wheel);
    EXPECT_EQ(body->stops[1].get(), outside);
    EXPECT_EQ(body->wheel.hub.get(), wheel);
    EXPECT_EQ(wheel->GetComponent<SceneProbe>()->target.get(), outside);

    // The target of an event call is remapped like a field: the argument 1 arrives at the copy's
    // wheel, while the template's wheel stays at 0.
    body->onDone.Invoke();
    EXPECT_EQ(wheel->GetComponent<SceneProbe>()->pinged, 1);
    EXPECT_EQ(car->children()[0]->GetComponent<SceneProbe>()->pinged, 0);
}

TEST_F(InstantiateTest, PlacesTheCopyAsEachOverloadSays) {
    Transform& garage = engine.Find("Garage")->transform();
    struct Case {
        const char* what;
        GameObject* copy;
        Vec3 position;
        float yaw;
        Transform* parent;
    };
    // Garage stands at z = 10, so the template's pose (5, 0, 0) taken as local gives the world
    // position (5, 0, 10), and kept as world pose it stays (5, 0, 0). A position passed in counts
    // as world position even with a parent: (1, 2, 3), not (1, 2, 13).
    const Case cases[] = {
        {"original pose", Instantiate(*car), {5, 0, 0}, 90, nullptr},
        {"local pose under parent", Instantiate(*car, &garage), {5, 0, 10}, 90, &garage},
        {"world pose kept under parent", Instantiate(*car, &garage, true), {5, 0, 0}, 90, &garage},
        {"given pose", Instantiate(*car, Vec3(1, 2, 3), quatFromEuler({0, 180, 0})), {1, 2, 3}, 180, nullptr},
        {"given pose under parent",
         Instantiate(*car, Vec3(1, 2, 3), quatFromEuler({0, 0, 0}), &garage),
         {1, 2, 3},
         0,
         &garage},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Vec3 at = c.copy->transform().position();
        EXPECT_NEAR(at.x, c.position.x, 1e-4);
        EXPECT_NEAR(at.y, c.position.y, 1e-4);
        EXPECT_NEAR(at.z, c.position.z, 1e-4);
        EXPECT_NEAR(c.copy->transform().eulerAngles().y, c.yaw, 1e-3);
        EXPECT_EQ(c.copy->transform().parent(), c.parent);
    }
}

TEST_F(InstantiateTest, CopiesAComponentsObjectAndReturnsTheMatchingComponent) {
    const SceneProbe& wheelProbe = *car->children()[0]->GetComponent<SceneProbe>();
    // Passing a component copies the object it sits on, here Wheel without its parent Car, and
    // hands back the copied component rather than the object.
    SceneProbe* copy = Instantiate(wheelProbe);
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, &wheelProbe);
    EXPECT_EQ(copy->gameObject().name(), "Wheel(Clone)");
    EXPECT_EQ(copy->target.get(), engine.Find("Outside"));
}

TEST_F(InstantiateTest, TheCopyWakesOnceEveryFieldIsSet) {
    // The list is shared and may hold names from before this point, so it is emptied before the
    // copy is made.
    awakeOrder().clear();
    GameObject* copy = Instantiate(*car);
    // The parent wakes before its child, and only the root of the copied tree gets the (Clone)
    // suffix.
    EXPECT_EQ(awakeOrder(), (std::vector<std::string>{"Car(Clone)", "Wheel"}));
    EXPECT_EQ(copy->GetComponent<SceneProbe>()->target.get(), copy->children()[0]);
}

} // namespace
} // namespace furrow::scenetest
