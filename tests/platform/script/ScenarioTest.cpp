/*
 * Feeds script text to parseScenario and checks its two outcomes: a scenario holding the scene and
 * the steps, or no scenario and an error text that begins with the name passed in. No engine is
 * created and no step is played, so reading alone is covered. Good scripts are checked field by
 * field, bad ones against a table of expected errors. Conditions are also turned back into text
 * with describeCondition, which ties reader and writer to one spelling.
 */
#include "platform/script/Scenario.h"
#include "platform/script/ScenarioSteps.h"

#include <gtest/gtest.h>

namespace furrow {
namespace {

// The checks go by index: frames is step 0, wait 1, call 2, send 3, expect 4 and release 5. The
// scene line sets a field of the scenario and adds no step, so six come out.
TEST(Scenario, ReadsStepsConditionsAndArguments) {
    std::string error;
    const auto scenario =
        parseScenario("# menu\nscene MainMenu\n\nframes 3\n"
                      "wait until field \"Main Camera\" Camera.fieldOfView 60 within 2\n"
                      "call Level GameManager.Game_Play 2\nsend Car OnHook object \"Yard/Hook 1\"\n"
                      "expect log contains \"Dont destroy\"\nrelease\n",
                      "a.scenario", error);
    // Stops the test on failure, because the lines below dereference the scenario.
    ASSERT_TRUE(scenario) << error;
    EXPECT_EQ(scenario->scene, "MainMenu");
    ASSERT_EQ(scenario->steps.size(), 6u);
    EXPECT_EQ(scenario->steps[0].frames, 3);
    EXPECT_EQ(scenario->steps[0].line, 4);
    const ScenarioStep& wait = scenario->steps[1];
    // The quotes keep the space inside the path and are not part of it.
    EXPECT_EQ(wait.condition.path, "Main Camera");
    EXPECT_EQ(wait.condition.member, "Camera.fieldOfView");
    EXPECT_DOUBLE_EQ(wait.seconds, 2);
    // The bare word 2 becomes an Int argument, while the word object before a quoted path makes
    // the next one an Object whose text is the path alone.
    EXPECT_EQ(scenario->steps[2].argument->kind, ParamKind::Int);
    EXPECT_EQ(scenario->steps[3].argument->kind, ParamKind::Object);
    EXPECT_EQ(scenario->steps[3].argument->text, "Yard/Hook 1");
    EXPECT_EQ(scenario->steps[4].condition.kind, ConditionKind::LogContains);
    // No coordinates follow this release; a later test has them and finds the flag set.
    EXPECT_FALSE(scenario->steps[5].atPoint);
}

TEST(Scenario, RefusesABadLineNamingFileAndLine) {
    // Each error is the start of the expected message, so an entry may leave out the tail, as the
    // 1e30 case does with the number found. The prefix is s, the name passed in, then the line: a
    // fault on the second line gives s:2. A script without steps has no line to name and gives s:
    // alone.
    const struct {
        const char* text;
        const char* error;
    } cases[] = {
        {"frames 1\nframes many\n", "s:2: the number of frames must be a whole number, found \"many\""},
        {"seconds -1\n", "s:1: the number of seconds lies between 0 and 1000000 seconds, found -1"},
        {"expect open Door\n", "s:1: unknown condition \"open\""},
        {"wait for active A\n", "s:1: expected \"until\", found \"for\""},
        {"expect field A count 3\n", "s:1: write the field as Class.field"},
        {"teleport A 1 2 3\n", "s:1: expected \"to\", found \"1\""},
        {"click\n", "s:1: missing the button's path"},
        {"frames 1 2\n", "s:1: unexpected \"2\" at the end of the line"},
        {"frames 1\nscene Late\n", "s:2: the scene is named once, before the first step"},
        {"expect text A \"open\n", "s:1: a quote is not closed"},
        {"hold axis Horizontal 2\n", "s:1: an axis value lies between -1 and 1"},
        {"hold Fire\n", "s:1: expected \"axis\", \"button\" or \"key\", found \"Fire\""},
        {"drive Car Parking\n", "s:1: expected \"to\", found \"Parking\""},
        {"mouse 10\n", "s:1: missing the screen y"},
        // Numbers that once hung the run, ran nothing without a word, or put NaN into the game.
        {"frames 2000000000\n", "s:1: the number of frames lies between 0 and 60000000, found 2000000000"},
        {"seconds 1e30\n", "s:1: the number of seconds lies between 0 and 1000000 seconds"},
        {"seconds inf\n", "s:1: the number of seconds must be a number, found \"inf\""},
        {"seconds nan\n", "s:1: the number of seconds must be a number, found \"nan\""},
        {"wait until active A within 1e9\n", "s:1: the time-out lies between 0 and 1000000 seconds"},
        {"wait until active A within -5\n", "s:1: the time-out lies between 0 and 1000000 seconds"},
        {"drive Car to Parking within inf\n", "s:1: the time-out must be a number, found \"inf\""},
        {"hold axis Vertical nan\n", "s:1: the axis value must be a number, found \"nan\""},
        {"teleport A to 0 -inf 0\n", "s:1: y must be a number, found \"-inf\""},
        {"tap nan 3\n", "s:1: the screen x must be a number, found \"nan\""},
        {"mouse 1 infinity down\n", "s:1: the screen y must be a number, found \"infinity\""},
        {"expect fill A NaN\n", "s:1: the fill amount must be a number, found \"NaN\""},
        {"expect field A B.c > many\n", "s:1: \">\" compares numbers, found \"many\""},
        {"set pref level high\n", "s:1: the value (a preference holds a whole number) must be a whole"},
        {"set field A count 3\n", "s:1: write the field as Class.field, found \"count\""},
        {"set field A B.c\n", "s:1: missing the value"},
        {"set colour A 1\n", "s:1: expected \"pref\" or \"field\", found \"colour\""},
        {"press 1 2 finger 12\n", "s:1: a finger is numbered 0 to 9, found 12"},
        {"release finger\n", "s:1: missing the finger number"},
        {"expect log count \"x\" some\n", "s:1: the number of lines must be a number, found \"some\""},
        {"expect param A Open > true\n", "s:1: \">\" compares numbers, found \"true\""},
        {"expect param A Speed fast\n", "s:1: a parameter is true, false or a number, found \"fast\""},
        {"expect near A 1 2\n", "s:1: missing z"},
        {"expect near A B distance -1\n", "s:1: a distance cannot be negative"},
        {"expect children A many\n", "s:1: the number of children must be a number"},
        {"mouse 1 2 down button 7\n", "s:1: a mouse button is numbered 0 to 6, found 7"},
        {"hold lever A\n", "s:1: expected \"axis\", \"button\" or \"key\", found \"lever\""},
        // Expected values that matched whatever was found (an infinite tolerance), and arguments
        // and field values that would put an infinity or a NaN into the game.
        {"expect field Cart CarController.speed inf\n", "s:1: numbers are finite, found \"inf\""},
        {"expect field Cart CarController.speed -Infinity\n", "s:1: numbers are finite, found \"-Infinity\""},
        {"expect field A Transform.position \"1 1 inf\"\n", "s:1: numbers are finite, found \"inf\""},
        {"expect field A B.c != nan\n", "s:1: numbers are finite, found \"nan\""},
        {"wait until field A B.c 1e999 within 2\n", "s:1: numbers are finite, found \"1e999\""},
        {"set field A B.c \"0, inf\"\n", "s:1: numbers are finite, found \"inf\""},
        {"send A TakeFloat nan\n", "s:1: numbers are finite, found \"nan\""},
        {"call A B.TakeFloat -inf\n", "s:1: numbers are finite, found \"-inf\""},
        // A script that runs no step would pass having checked nothing.
        {"", "s: has no step"},
        {"# only a comment\n\n", "s: has no step"},
        {"scene Menu\n", "s: has no step"},
        // Control characters of the line quoted in the error keep it one line.
        {"\"jump\r\" high\n", "s:1: unknown command \"jump\\x0d\""},
        {"frames \"1\x01\"\n", "s:1: the number of frames must be a whole number, found \"1\\x01\""},
    };
    for (const auto& c : cases) {
        // A fresh string for each case, so that a message left by the one before cannot satisfy
        // the check.
        std::string error;
        EXPECT_FALSE(parseScenario(c.text, "s", error)) << c.text;
        EXPECT_TRUE(error.starts_with(c.error)) << c.text << " gave: " << error;
    }
}

TEST(Scenario, ReadsSettingStepsComparisonsAndFingers) {
    std::string error;
    const auto scenario = parseScenario("set pref levelUnlock 4\nset field Car CarController.maxspeed 40\n"
                                        "expect field Car CarController.speed >= 12.5\n"
                                        "press on Canvas/Stick finger 1\nrelease finger 1\nrelease 3 4\n",
                                        "s", error);
    ASSERT_TRUE(scenario) << error;
    ASSERT_EQ(scenario->steps.size(), 6u);
    // The two-word keyword has to be matched as a whole; otherwise pref would be taken for the
    // first argument.
    EXPECT_EQ(scenario->steps[0].type->keyword, "set pref");
    EXPECT_EQ(scenario->steps[0].path, "levelUnlock");
    // A preference's value is stored as a number, while the value of set field below stays text.
    EXPECT_EQ(scenario->steps[0].number, 4);
    EXPECT_EQ(scenario->steps[1].type->keyword, "set field");
    EXPECT_EQ(scenario->steps[1].name, "CarController.maxspeed");
    EXPECT_EQ(scenario->steps[1].text, "40");
    EXPECT_EQ(scenario->steps[2].condition.comparison, Comparison::GreaterOrEqual);
    // The operator goes into comparison and the value keeps its spelling, so 12.5 is checked as
    // text.
    EXPECT_EQ(scenario->steps[2].condition.value, "12.5");
    EXPECT_EQ(describeCondition(scenario->steps[2].condition), "field Car CarController.speed >= 12.5");
    EXPECT_EQ(scenario->steps[3].path, "Canvas/Stick");
    EXPECT_EQ(scenario->steps[3].finger, 1);
    EXPECT_EQ(scenario->steps[4].finger, 1);
    EXPECT_TRUE(scenario->steps[4].path.empty());
    // Without a finger in the line the number is 0, and the two coordinates set atPoint.
    EXPECT_EQ(scenario->steps[5].finger, 0);
    EXPECT_TRUE(scenario->steps[5].atPoint);
}

// A round trip: each text is parsed and described, and must come back character for character. An
// entry therefore has to be spelled as describeCondition writes it, with log texts, links and
// sounds in quotes and these object paths bare.
TEST(Scenario, ReadsTheConditionsAsWrittenBack) {
    const char* conditions[] = {
        "log count \"Unlock1\" 0",
        "log count contains \"ad\" >= 2",
        "param Gate Open true",
        "param Gate Speed < 1.5",
        "state Gate Opening",
        "near Car 1 2 3 distance 0.5",
        "near Car Parking distance 2",
        "children Content 12",
        "tweens 0",
        "timescale != 1",
        "link \"https://a.example\"",
        "link contains \"market:\"",
        "sound \"horn\" on Truck",
    };
    for (const char* text : conditions) {
        std::string error;
        const auto scenario = parseScenario(std::string("expect ") + text, "s", error);
        ASSERT_TRUE(scenario) << text << ": " << error;
        EXPECT_EQ(describeCondition(scenario->steps[0].condition), text);
    }
}

TEST(Scenario, IgnoresAByteOrderMarkCarriageReturnsAndBlankLinesOfSpacesAndTabs) {
    std::string error;
    // The text opens with the three bytes of a UTF-8 byte order mark. A hex escape takes in as
    // many hex digits as follow it and ends here because s is not one; a first word starting with
    // a to f would be swallowed into the last byte.
    const auto scenario =
        parseScenario("\xEF\xBB\xBFscene Menu\r\n \t \r\n\t\nframes 2\r\nsend A Go twelve\r\n", "s", error);
    ASSERT_TRUE(scenario) << error;
    // Neither the mark before the word scene nor the carriage return after Menu has got into the
    // values.
    EXPECT_EQ(scenario->scene, "Menu");
    ASSERT_EQ(scenario->steps.size(), 2u);
    EXPECT_EQ(scenario->steps[0].frames, 2);
    // The source text is kept without its carriage return.
    EXPECT_EQ(scenario->steps[0].source, "frames 2");
    // A word that is no number is passed on as text.
    EXPECT_EQ(scenario->steps[1].argument->kind, ParamKind::String);
}

} // namespace
} // namespace furrow
