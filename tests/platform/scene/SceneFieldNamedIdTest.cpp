// A component may declare a field named "id" (a counting mode, say): in its scene entry a text
// still names the component for references, and any other value sets the field.

#include "platform/core/Declare.h"
#include "platform/core/Engine.h"
#include "platform/scene/SceneLoader.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace furrow::scenetest {

class IdCounter final : public Behaviour {
    FURROW_CLASS(IdCounter, Behaviour)
    int id = 2;
    // This gives the test a reference to resolve through the id text, so it can tell whether
    // "spare" really named the component.
    Ref<IdCounter> partner;
    static void declare(ClassBuilder<IdCounter>& c) { c.fields<&IdCounter::id, &IdCounter::partner>(); }
};
FURROW_REGISTER(IdCounter)

namespace {

using nlohmann::json;

TEST(SceneLoader, AFieldNamedIdTakesNumbersWhileATextStillNamesTheComponent) {
    Engine engine;
    // Jet refers to "#spare" before the object carrying that id appears, so the loader cannot
    // resolve references while it is still reading the first object.
    const json doc = json::parse(R"({ "objects": [
        { "name": "Jet", "components": [ { "class": "IdCounter", "id": 1, "partner": "#spare" } ] },
        { "name": "Spare", "components": [ { "class": "IdCounter", "id": "spare" } ] } ] })");
    SceneLoader loader(engine, {});
    BuiltScene built;
    std::vector<std::string> problems;
    ASSERT_TRUE(loader.build(SceneFile{"test.json", doc}, built, problems)) << problems.front();
    const auto* jet = engine.findByPath("Jet")->GetComponent<IdCounter>();
    const auto* spare = engine.findByPath("Spare")->GetComponent<IdCounter>();
    EXPECT_EQ(jet->id, 1);
    EXPECT_EQ(jet->partner.get(), spare);
    EXPECT_EQ(spare->id, 2) << "the text named the component and left the field alone";

    // A boolean is not a text, so it goes to the field, and the integer field must refuse it
    // instead of taking true as 1.
    const json wrong = json::parse(R"({ "objects": [
        { "name": "Jet", "components": [ { "class": "IdCounter", "id": true } ] } ] })");
    // A fresh engine keeps the refused scene apart from the Jet that is already loaded.
    Engine other;
    SceneLoader refusing(other, {});
    EXPECT_FALSE(refusing.build(SceneFile{"wrong.json", wrong}, built, problems));
    ASSERT_FALSE(problems.empty());
    // The problem list is shared with the first build, so the newest entry is the one to look at.
    EXPECT_NE(problems.back().find("IdCounter.id"), std::string::npos) << problems.back();
}

} // namespace
} // namespace furrow::scenetest
