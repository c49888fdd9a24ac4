// Instances of templates placed by scene files, with the changes each instance makes.

#include "SceneTestClasses.h"

#include "platform/core/Engine.h"
#include "platform/scene/Instantiate.h"
#include "platform/scene/SceneLoader.h"

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <unistd.h>

namespace furrow::scenetest {
namespace {

using nlohmann::json;
using ::testing::HasSubstr;

/// A template directory with the shared level spine, a car with a wheel, and a level root in a
/// folder of its own.
class SceneInstances : public ::testing::Test {
protected:
    // One directory per test: ctest runs the tests of this fixture side by side.
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() /
        (std::string("furrow_scene_instances_") +
         ::testing::UnitTest::GetInstance()->current_test_info()->name() + "-" + std::to_string(::getpid()));
    // One engine serves a whole test, so objects from an earlier successful load would still be
    // found after a later one.
    Engine engine;
    std::vector<std::string> problems;

    // Clears what an earlier run may have left under the same name, then writes the templates that
    // the tests place. The subfolder must exist first, because an output stream does not create
    // directories.
    SceneInstances() {
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir / "levels");
        // The manager refers to its siblings by a path that starts at the template root and by id.
        // Both forms have to survive when the root is renamed or, with "unpack", not placed at
        // all.
        write("Spine.json", R"({"assets":[{"class":"SceneClip","name":"gameplay","length":95}],
            "templates":[{"name":"Spine","children":[
            {"name":"Manager","tag":"GameManager","components":[
                {"class":"SceneProbe","id":"manager","count":1,"target":"Spine/Canvas/Briefing","clip":"gameplay",
                 "stops":["Spine/Canvas/Briefing","#hud"]}]},
            {"name":"Canvas","children":[
                {"name":"Briefing","components":[{"class":"SceneProbe","label":"Plow the area"}]},
                {"name":"Hud","id":"hud","active":false}]}]}]})");
        // The speed of 1 is the value that the overrides are measured against.
        write("Wheel.json",
              R"({"templates":[{"name":"Wheel","components":[{"class":"SceneProbe","speed":1}]}]})");
        // Car places Wheel twice under new names and refers to the front one by path and by id, so
        // references have to reach into nested instances.
        write("Car.json", R"({"templates":[{"name":"Car","components":[
                {"class":"SceneProbe","count":4,"target":"Car/Front","partner":"#front"}],
            "children":[{"instance":"Wheel","name":"Front","id":"front","position":[0,0,1]},
                        {"instance":"Wheel","name":"Back","position":[0,0,-1]}]}]})");
        // The instance name includes the folder, "levels/Level3", while the object it creates is
        // called just Level3.
        write("levels/Level3.json", R"({"templates":[{"name":"Level3","children":[{"name":"Bed"}]}]})");
    }
    ~SceneInstances() override { std::filesystem::remove_all(dir); }

    // The stream is a temporary and closes at the end of the statement, so the file is complete
    // when the loader reads it.
    void write(const std::string& name, const std::string& text) { std::ofstream(dir / name) << text; }

    // Builds the text as "yard.json" into the shared engine, with the fixture's directory as the
    // place for templates. The problems are cleared first, so they describe the latest load only.
    // The objects stay in the engine after the loader and the build result go out of scope. Text
    // that is not valid JSON throws here and never reaches the loader.
    bool load(const std::string& text) {
        problems.clear();
        SceneLoader loader(engine, {dir});
        BuiltScene built;
        return loader.build(SceneFile{"yard.json", json::parse(text)}, built, problems);
    }
    // Gives null both when the path leads nowhere and when the object has no SceneProbe, so tests
    // check it before relying on it.
    SceneProbe* probe(std::string_view path) {
        GameObject* object = engine.findByPath(path);
        return object != nullptr ? object->GetComponent<SceneProbe>() : nullptr;
    }
};

TEST_F(SceneInstances, EachInstanceIsItsOwnCopyWithItsChanges) {
    ASSERT_TRUE(load(R"({"objects":[
        {"instance":"Car","name":"Tractor","position":[5,0,0],"SceneProbe":{"count":6}},
        {"instance":"Car","tag":"Player","overrides":{"Back":{"SceneProbe":{"speed":3},"active":false}}}]})"))
        << problems.front();
    SceneProbe* tractor = probe("Tractor");
    SceneProbe* car = probe("Car");
    ASSERT_NE(tractor, nullptr);
    ASSERT_NE(car, nullptr);
    EXPECT_EQ(tractor->count, 6); // changed on this instance only
    EXPECT_EQ(car->count, 4);
    EXPECT_EQ(engine.Find("Tractor")->transform().localPosition(), Vec3(5, 0, 0));
    EXPECT_EQ(engine.Find("Car")->tag(), "Player");
    // The template's own references reach the objects of the same instance, by path and by id.
    EXPECT_EQ(tractor->target.get(), engine.findByPath("Tractor/Front"));
    // The template wrote "Car/Front" once, yet each instance finds its own wheel: the first path
    // part stands for the instance's root, whatever name it has in the scene.
    EXPECT_EQ(car->target.get(), engine.findByPath("Car/Front"));
    EXPECT_EQ(car->partner.get(), probe("Car/Front"));
    // A nested instance takes its own place and changes; overrides reach inside it.
    EXPECT_EQ(engine.findByPath("Car/Front")->transform().localPosition(), Vec3(0, 0, 1));
    // The speed of 3 was given to the second car's back wheel only. The tractor's still reads 1,
    // so an override changes the instance and leaves the template as it was.
    EXPECT_FLOAT_EQ(probe("Tractor/Back")->speed, 1);
    EXPECT_FLOAT_EQ(probe("Car/Back")->speed, 3);
    EXPECT_FALSE(engine.findByPath("Car/Back")->activeSelf());
}

TEST_F(SceneInstances, AnUnpackedInstancePlacesTheTemplatesChildrenAsTheScenesOwn) {
    ASSERT_TRUE(load(R"({"objects":[
        {"instance":"Spine","unpack":true,"overrides":{
            "Manager":{"SceneProbe":{"count":3,"stops":["Levels/Level3","Canvas/Hud"]}},
            "Canvas/Briefing":{"SceneProbe":{"label":"Water the field"}},
            "Canvas/Hud":{"active":true}}},
        {"name":"Levels","children":[{"instance":"levels/Level3"}]}]})"))
        << problems.front();
    // Unpacking drops the Spine root, so Manager and Canvas become roots and their scene paths
    // start with their own names. The override keys are written the same way, relative to the
    // dropped root.
    SceneProbe* manager = probe("Manager");
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(engine.Find("Spine"), nullptr);
    EXPECT_EQ(manager->gameObject().parent(), nullptr);
    EXPECT_EQ(manager->gameObject().tag(), "GameManager");
    EXPECT_EQ(manager->count, 3);
    // The template says "Spine/Canvas/Briefing"; with the root gone, that must still lead to the
    // object now at Canvas/Briefing.
    EXPECT_EQ(manager->target.get(), engine.findByPath("Canvas/Briefing"));
    ASSERT_NE(manager->clip.get(), nullptr); // an asset of the template's file
    EXPECT_FLOAT_EQ(manager->clip->length, 95);
    EXPECT_EQ(probe("Canvas/Briefing")->label, "Water the field");
    ASSERT_EQ(manager->stops.size(), 2u); // a list is replaced as a whole
    // The overriding list uses scene paths and names an object that appears later in the file, so
    // overrides are resolved against the complete scene, not just the template.
    EXPECT_EQ(manager->stops[0].get(), engine.findByPath("Levels/Level3"));
    EXPECT_EQ(manager->stops[1].get(), engine.findByPath("Canvas/Hud"));
    // The template has Hud inactive, so true can only come from the override.
    EXPECT_TRUE(engine.findByPath("Canvas/Hud")->activeSelf());
    EXPECT_NE(engine.findByPath("Levels/Level3/Bed"), nullptr);
}

TEST_F(SceneInstances, InstantiateCopiesAnInstancePlacedInsideATemplate) {
    ASSERT_TRUE(load(R"({"templates":[{"name":"Convoy","children":[{"instance":"Car","name":"Lead"}]}],
                         "objects":[{"name":"Spawner","components":[{"class":"SceneProbe","target":"template:Convoy"}]}]})"))
        << problems.front();
    // The reference to "template:Convoy" is the way to the template here, since templates are not
    // among the scene's ordinary objects.
    GameObject* convoy = probe("Spawner")->target.get();
    ASSERT_NE(convoy, nullptr);
    GameObject* copy = Instantiate(*convoy);
    ASSERT_NE(copy, nullptr);
    GameObject* lead =
        copy->transform().Find("Lead") ? &copy->transform().Find("Lead")->gameObject() : nullptr;
    ASSERT_NE(lead, nullptr);
    // Car's root became Lead and its target is the front wheel below it. The copied target's
    // parent must therefore be the copied Lead; a reference left pointing into the template would
    // have another parent.
    EXPECT_EQ(lead->GetComponent<SceneProbe>()->target->transform().parent(), &lead->transform());
}

TEST_F(SceneInstances, MistakesAreOneLineNamingTheFileAndThePlace) {
    // A template that contains itself would expand forever if the loader did not keep track of the
    // templates it is inside.
    write("Loop.json", R"({"templates":[{"name":"Loop","children":[{"instance":"Loop"}]}]})");
    // The root carries a component, which has nowhere to go when only the children are placed.
    write(
        "Boxed.json",
        R"({"templates":[{"name":"Boxed","components":[{"class":"SceneProbe"}],"children":[{"name":"In"}]}]})");
    // The line is matched as a part of the message, because mistakes inside a template file begin
    // with the path of that file in the temporary directory.
    struct Case {
        const char* what;
        const char* scene;
        const char* line;
    };
    const Case cases[] = {
        {"no such template", R"({"objects":[{"instance":"Tracter"}]})",
         "yard.json: /objects/0/instance: no template named Tracter (in this file or as a template file)"},
        {"a name that climbs out", R"({"objects":[{"instance":"../Car"}]})",
         "yard.json: /objects/0/instance: an instance names a template, \"Name\" or \"folder/Name\"; found "
         "\"../Car\""},
        {"an override of a missing object",
         R"({"objects":[{"instance":"Car","overrides":{"Middle":{"active":false}}}]})",
         "yard.json: /objects/0/overrides/Middle: template Car has no object at \"Middle\""},
        {"an override of a missing component",
         R"({"objects":[{"instance":"Car","overrides":{"Front":{"SceneNeedy":{"target":null}}}}]})",
         "yard.json: Car/Front: SceneNeedy: the object has no such component to change (add one under "
         "\"components\") (at /objects/0/overrides/Front/SceneNeedy)"},
        {"a field the component lacks", R"({"objects":[{"instance":"Car","SceneProbe":{"cont":6}}]})",
         "yard.json: Car: SceneProbe.cont: SceneProbe has no field cont (at /objects/0/SceneProbe/cont)"},
        {"a misspelt entry", R"({"objects":[{"instance":"Car","overrides":{"Front":{"activ":false}}}]})",
         "yard.json: Car/Front: activ: unknown entry (expected tag, active, position, rotation, scale, "
         "parentedAtRunTime, components, children, or a component class with the fields to change) (at "
         "/objects/0/overrides/Front/activ)"},
        {"an instance of itself", R"({"objects":[{"instance":"Loop"}]})",
         "/templates/0/children/0/instance: template "
         "Loop places an instance of itself (Loop "
         "-> Loop)"},
        {"an unpacked root with components", R"({"objects":[{"instance":"Boxed","unpack":true}]})",
         "/templates/0/components: template Boxed is placed unpacked (its children without its root), so its "
         "root's \"components\" would be lost"},
        {"a root entry on an unpacked instance",
         R"({"objects":[{"instance":"Spine","unpack":true,"position":[1,0,0]}]})",
         "yard.json: /objects/0/position: an unpacked instance places the children of template Spine without "
         "its root; change them under \"overrides\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(load(c.scene));
        // Exactly one problem is allowed, so a mistake must not set off further errors that only
        // follow from it.
        ASSERT_EQ(problems.size(), 1u) << ::testing::PrintToString(problems);
        EXPECT_THAT(problems[0], HasSubstr(c.line));
    }
    EXPECT_EQ(engine.Find("Car"), nullptr); // nothing of a refused load is left
}

} // namespace
} // namespace furrow::scenetest
