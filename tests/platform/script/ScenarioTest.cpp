#include "platform/script/Scenario.h"

#include <gtest/gtest.h>

namespace furrow {
namespace {

TEST(Scenario, ReadsStepsConditionsAndArguments) {
    std::string error;
    const auto scenario =
        parseScenario("# menu\nscene MainMenu\n\nframes 3\n"
                      "wait until field \"Main Camera\" Camera.fieldOfView 60 within 2\n"
                      "call Level GameManager.Game_Play 2\nsend Car OnHook object \"Yard/Hook 1\"\n"
                      "expect log contains \"Dont destroy\"\nrelease\n",
                      "a.scenario", error);
    ASSERT_TRUE(scenario) << error;
    EXPECT_EQ(scenario->scene, "MainMenu");
    ASSERT_EQ(scenario->steps.size(), 6u);
    EXPECT_EQ(scenario->steps[0].frames, 3);
    EXPECT_EQ(scenario->steps[0].line, 4);
    const ScenarioStep& wait = scenario->steps[1];
    EXPECT_EQ(wait.condition.path, "Main Camera");
    EXPECT_EQ(wait.condition.member, "Camera.fieldOfView");
    EXPECT_DOUBLE_EQ(wait.seconds, 2);
    EXPECT_EQ(scenario->steps[2].argument->kind, ParamKind::Int);
    EXPECT_EQ(scenario->steps[3].argument->kind, ParamKind::Object);
    EXPECT_EQ(scenario->steps[3].argument->text, "Yard/Hook 1");
    EXPECT_EQ(scenario->steps[4].condition.kind, ConditionKind::LogContains);
    EXPECT_FALSE(scenario->steps[5].atPoint);
}

TEST(Scenario, RefusesABadLineNamingFileAndLine) {
    const struct {
        const char* text;
        const char* error;
    } cases[] = {
        {"frames 1\nframes many\n", "s:2: the number of frames must be a whole number, found \"many\""},
        {"seconds -1\n", "s:1: the number of seconds cannot be negative"},
        {"expect open Door\n", "s:1: unknown condition \"open\""},
        {"wait for active A\n", "s:1: expected \"until\", found \"for\""},
        {"expect field A count 3\n", "s:1: write the field as Class.field"},
        {"teleport A 1 2 3\n", "s:1: expected \"to\", found \"1\""},
        {"click\n", "s:1: missing the button's path"},
        {"frames 1 2\n", "s:1: unexpected \"2\" at the end of the line"},
        {"frames 1\nscene Late\n", "s:2: the scene is named once, before the first step"},
        {"expect text A \"open\n", "s:1: a quote is not closed"},
        {"hold axis Horizontal 2\n", "s:1: an axis value lies between -1 and 1"},
        {"hold Fire\n", "s:1: expected \"button\", found \"Fire\""},
        {"drive Car Parking\n", "s:1: expected \"to\", found \"Parking\""},
        {"mouse 10\n", "s:1: missing the screen y"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(parseScenario(c.text, "s", error)) << c.text;
        EXPECT_TRUE(error.starts_with(c.error)) << c.text << " gave: " << error;
    }
}

} // namespace
} // namespace furrow
