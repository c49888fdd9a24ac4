/*
 * Runs SceneChecker over small scenes and compares its findings with the expected lines. The
 * fixture gives each test a directory of its own; check() writes the scene and a tag table there,
 * runs the checker and returns the findings as text. Most tests compare the whole list, so an
 * additional finding or a changed order fails as well as a lost one. The last test checks a build
 * list against the scene files beside it and bypasses check().
 */
#include "SceneTestClasses.h"

#include "platform/scene/SceneChecker.h"

#include <gtest/gtest.h>

#include <fstream>
#include <unistd.h>

namespace furrow::scenetest {
namespace {

class SceneCheckerTest : public ::testing::Test {
protected:
    // The directory name joins the test name and the process id, so tests running side by side in
    // separate processes do not share files.
    void SetUp() override {
        dir =
            std::filesystem::temp_directory_path() /
            ("furrow_check_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
             "-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    // Both files are rewritten on each call, so a test may call this several times. No test here
    // fills the templates folder, so scenes can use only the templates in their own text.
    std::vector<std::string> check(const std::string& text) {
        const auto file = dir / "scene.json";
        std::ofstream(file) << text;
        std::string error;
        // "numbered" lets a tag be the prefix followed by a number: S3 and S12 pass in the tests
        // below, while S0 and a bare S do not.
        std::ofstream(dir / "tags.json") << R"({"tags": ["Player", "GameManager"], "numbered": ["S"]})";
        const auto tags = TagTable::read(dir / "tags.json", error);
        return SceneChecker({dir / "templates"}, *tags).check(file);
    }

    std::filesystem::path dir;
};

// MainCamera is absent from the table file yet gives no finding, so a tag need not be listed there
// to be known. The sensor's SceneNeedy has its target filled, which is what keeps it quiet.
TEST_F(SceneCheckerTest, AGoodSceneHasNoFindings) {
    EXPECT_TRUE(check(R"({"objects": [{"name": "Car", "tag": "Player",
        "components": [{"class": "SceneProbe", "functionName": "Ping"}],
        "children": [{"name": "Sensor", "tag": "MainCamera",
                      "components": [{"class": "SceneProbe", "functionName": "Reset"},
                                     {"class": "SceneNeedy", "target": "Car"}]}]}]})")
                    .empty());
}

// Findings come in file order: an object's tag, its components, its children, then the templates,
// whose paths start with "template:". The SceneProbe's own empty target is not reported, since
// only fields that a component always uses count as missing.
TEST_F(SceneCheckerTest, FindsWhatTheGameWouldOnlyMeetWhilePlaying) {
    const auto findings = check(R"({"objects": [
        {"name": "Car", "tag": "Playr", "components": [{"class": "SceneNeedy"}],
         "children": [{"name": "Sensor", "components": [{"class": "SceneProbe", "functionName": "OnHook"}]}]}],
        "templates": [{"name": "Crate", "components": [{"class": "SceneNeedy"}]}]})");
    const std::string file = (dir / "scene.json").string();
    const std::vector<std::string> expected = {
        file + ": Car: tag \"Playr\" is not in the tag table",
        file + ": Car: SceneNeedy.target: is empty, and the component always uses it",
        file +
            ": Car/Sensor: SceneProbe.functionName: sends \"OnHook\" upwards, but no component on Car/Sensor "
            "or above has that method",
        file + ": template:Crate: SceneNeedy.target: is empty, and the component always uses it",
    };
    EXPECT_EQ(findings, expected);
}

TEST_F(SceneCheckerTest, AMeshRendererWithoutAMeshIsReportedAndOneWithAShapeIsNot) {
    struct Case {
        std::string renderer;
        bool reported;
    };
    // Leaving the mesh out and naming it "None" must count as the same empty field, while a named
    // shape is enough with or without boundsSize.
    const std::vector<Case> cases = {
        {R"({"class": "MeshRenderer"})", true},
        {R"({"class": "MeshRenderer", "mesh": "None"})", true},
        {R"({"class": "MeshRenderer", "mesh": "Cube"})", false},
        {R"({"class": "MeshRenderer", "mesh": "Capsule", "boundsSize": [0.6, 1.8, 0.6]})", false},
        {R"({"class": "MeshRenderer", "mesh": "Quad"})", false},
    };
    for (const Case& c : cases) {
        const auto findings =
            check(R"({"objects": [{"name": "Plough", "components": [)" + c.renderer + "]}]}");
        // The expectation is one line or an empty list, so for the shapes any finding at all fails
        // the case.
        const std::vector<std::string> expected =
            c.reported
                ? std::vector<
                      std::string>{(dir / "scene.json").string() +
                                   ": Plough: MeshRenderer.mesh: is empty, and the component always uses it"}
                : std::vector<std::string>{};
        EXPECT_EQ(findings, expected) << c.renderer;
    }
}

TEST_F(SceneCheckerTest, TagsInFieldsThatHoldTagsAreCheckedToo) {
    const auto findings = check(R"({"objects": [{"name": "Gate", "tag": "S12",
        "components": [{"class": "SceneProbe", "otherTags": ["Player", "", "S3", "Plyer", "S0", "S"]}]}]})");
    const std::string file = (dir / "scene.json").string();
    // Of the six entries, index 0 is listed, 1 is empty and allowed, and 2 is a numbered tag.
    // Indices 3 to 5 are refused, and the index in each message counts the accepted entries too.
    const std::vector<std::string> expected = {
        file + ": Gate: SceneProbe.otherTags[3]: tag \"Plyer\" is not in the tag table",
        file + ": Gate: SceneProbe.otherTags[4]: tag \"S0\" is not in the tag table",
        file + ": Gate: SceneProbe.otherTags[5]: tag \"S\" is not in the tag table",
    };
    EXPECT_EQ(findings, expected);
}

TEST_F(SceneCheckerTest, ARelayParentedUnderItsReceiverWhilePlayingIsNotReported) {
    // A load the crane hooks at run time: its relay's receiver is the crane, not in the template.
    const auto findings = check(R"({"templates": [
        {"name": "Load", "parentedAtRunTime": true,
         "children": [{"name": "Sensor", "components": [{"class": "SceneProbe", "functionName": "OnHook"}]}]},
        {"name": "Stray", "components": [{"class": "SceneProbe", "functionName": "OnHook"}]}]})");
    // The mark on Load's root also covers the Sensor below it. Stray sends the same method without
    // the mark, which shows that the check itself is still at work.
    const std::string file = (dir / "scene.json").string();
    const std::vector<std::string> expected = {
        file + ": template:Stray: SceneProbe.functionName: sends \"OnHook\" upwards, but no component on "
               "template:Stray or above has that method",
    };
    EXPECT_EQ(findings, expected);
}

TEST_F(SceneCheckerTest, ReportsWhatTheLoaderRefusesAndTheMalformedLine) {
    const auto refused = check(R"({"objects": [{"name": "Car", "components": [{"class": "SceneProbe",
        "onDone": [{"target": "Car", "component": "SceneProbe", "method": "Explode"}]}]}]})");
    ASSERT_EQ(refused.size(), 1u);
    EXPECT_NE(refused[0].find("SceneProbe has no by-name method Explode"), std::string::npos) << refused[0];
    // The closing brace on the third line comes where a list entry is expected, hence position
    // 3:1.
    const auto malformed = check("{\n\"objects\": [\n}\n");
    ASSERT_EQ(malformed.size(), 1u);
    EXPECT_NE(malformed[0].find("scene.json:3:1: malformed JSON"), std::string::npos) << malformed[0];
}

TEST_F(SceneCheckerTest, AnEntryOfTheBuildListWithoutASceneFileIsReported) {
    std::ofstream(dir / "build.json") << R"({"scenes": ["Start", "Level"]})";
    std::ofstream(dir / "Start.json") << R"({"objects": []})";
    // Build indices start at 0, so Start is index 0 and Level, which has no file, is index 1. An
    // empty tag table will do because this scene uses no tags.
    const auto findings = SceneChecker({}, TagTable()).checkBuildList(dir);
    ASSERT_EQ(findings.size(), 1u);
    EXPECT_NE(findings[0].find("/scenes/1: no scene file Level.json for build index 1"), std::string::npos);
}

} // namespace
} // namespace furrow::scenetest
