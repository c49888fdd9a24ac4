// Runs the `furrow` program on scripts that must fail or be refused, and checks the exit code and
// the one error line a designer would read.
#include "support/RunFurrow.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

using Result = furrow::testing::FurrowResult;
using furrow::testing::runFurrow;

// One script and how its run must end. The expected text is searched for anywhere in the output
// and may span several lines. In the table below, code 1 goes with an expectation, wait or drive
// that was not met, and code 2 with a script, scene or command that could not be carried out.
struct Case {
    const char* script;
    int exitCode;
    const char* expected;
};

class RunCommandRefuses : public ::testing::TestWithParam<Case> {};

TEST_P(RunCommandRefuses, WithTheExitCodeAndALineNamingFileAndLine) {
    // The path is given relative, and the messages in the table repeat it in that form.
    const Result result = runFurrow(std::string("run --script tests/scripts/") + GetParam().script);
    EXPECT_EQ(result.exitCode, GetParam().exitCode) << result.output;
    EXPECT_NE(result.output.find(GetParam().expected), std::string::npos) << result.output;
}

const Case kCases[] = {
    {"failing_field.scenario", 1,
     "tests/scripts/failing_field.scenario:3: expect field Canvas/Panel Image.fillAmount 0.75\n"
     "  expected: 0.75\n  found:    0.5"},
    {"wait_timeout.scenario", 1,
     "wait_timeout.scenario:2: wait until active Canvas/Panel within 0.5 (timed out after 0.5 s)\n"
     "  expected: active\n  found:    inactive"},
    {"drive_timeout.scenario", 1,
     "drive_timeout.scenario:2: drive Car to Parking within 0.2 (timed out after 0.2 s)\n"
     "  expected: a trigger contact with Parking"},
    {"unknown_command.scenario", 2, "tests/scripts/unknown_command.scenario:2: unknown command \"jump\""},
    {"missing_object.scenario", 2,
     "tests/scripts/missing_object.scenario:3: no object at path \"Canvas/Quit\""},
    {"broken_scene.scenario", 2,
     "tests/scripts/broken.json:3:23: malformed JSON: syntax error while parsing object"},
    {"bad_field_scene.scenario", 2,
     "tests/scripts/bad_field.json: Canvas/Bar: Image.fillAmount: expected a number, found \"full\""},
    {"failing_comparison.scenario", 1,
     "failing_comparison.scenario:3: expect field Canvas/Panel Image.fillAmount > 0.5\n"
     "  expected: > 0.5\n  found:    0.5"},
    {"bad_set_field.scenario", 2,
     "bad_set_field.scenario:2: Image.color cannot be set to \"red\": expected 4 numbers, found \"red\""},
    {"bad_comparison.scenario", 2, "bad_comparison.scenario:2: Text.text is no number to compare (Ready)"},
    {"failing_sound.scenario", 1,
     "failing_sound.scenario:3: expect sound horn on Car\n  expected: clip \"horn\" played on Car\n"
     "  found:    no sound played"},
    {"bad_ads.scenario", 2,
     "bad_ads.scenario:2: fillRate cannot be set to \"lots\": expected a number, found \"lots\""},
    {"unknown_ads.scenario", 2, "unknown_ads.scenario:3: no ad setting \"fill\" (one of loadLatencySeconds"},
    {"no_such_script.scenario", 2, "tests/scripts/no_such_script.scenario: cannot be read"},
};

INSTANTIATE_TEST_SUITE_P(Scripts, RunCommandRefuses, ::testing::ValuesIn(kCases));

// A whole command line and the text it must print. There is no exit code here because the test
// demands 2 for each row.
struct BadArguments {
    const char* arguments;
    const char* expected;
};

class CommandLineRefuses : public ::testing::TestWithParam<BadArguments> {};

// A directory where a file belongs once read as an empty script or scene, or was renamed away as
// an unreadable preference file.
TEST_P(CommandLineRefuses, ADirectoryWhereAFileBelongsWithExit2AndNothingMoved) {
    const Result result = runFurrow(GetParam().arguments);
    EXPECT_EQ(result.exitCode, 2) << result.output;
    EXPECT_NE(result.output.find(GetParam().expected), std::string::npos) << result.output;
    // The directory must still be in place, and no sibling with the name used for setting aside an
    // unreadable preference file may have appeared.
    EXPECT_TRUE(std::filesystem::is_directory(FURROW_SOURCE_DIR "/tests/scripts"));
    EXPECT_FALSE(std::filesystem::exists(FURROW_SOURCE_DIR "/tests/scripts.corrupt-1"));
}

// The same directory is handed to several commands, and the end of the message changes with the
// kind of file that was wanted. The row with --prefs names a real script, so the preference path
// is the only thing left to refuse.
const BadArguments kDirectoryArguments[] = {
    {"run --script tests/scripts", "tests/scripts: is a directory, not a scenario script"},
    {"run --script tests/scripts/pref_level.scenario --prefs tests/scripts",
     "tests/scripts: is a directory, not a preference file"},
    {"check tests/scripts", "tests/scripts: is a directory, not a JSON file"},
    {"prefs --prefs tests/scripts reset", "tests/scripts: is a directory, not a preference file"},
    // Not a directory, but as quietly misread: a tag table named on the command line that is not
    // there was skipped, and every tag reported as unknown.
    {"check --tags tests/scripts/no_such_tags.json", "tests/scripts/no_such_tags.json: cannot be read"},
};

INSTANTIATE_TEST_SUITE_P(Directories, CommandLineRefuses, ::testing::ValuesIn(kDirectoryArguments));

class PromoHostRefused : public ::testing::TestWithParam<const char*> {};

TEST_P(PromoHostRefused, WithExit2AndTheValueNamed) {
    // Both run and play accept the option and must refuse a bad value in the same words.
    for (const char* command : {"run --script tests/scripts/pref_level.scenario --fresh", "play --fresh"}) {
        SCOPED_TRACE(command);
        // The single quotes keep the parentheses in the javascript value from being read as shell
        // syntax, so a value added to the list must not contain a single quote itself.
        const Result result = runFurrow(std::string(command) + " --promo-host '" + GetParam() + "'");
        EXPECT_EQ(result.exitCode, 2) << result.output;
        EXPECT_NE(result.output.find(std::string("--promo-host: \"") + GetParam() +
                                     "\" is no server address; write http://HOST or http://HOST:PORT"),
                  std::string::npos)
            << result.output;
    }
}

INSTANTIATE_TEST_SUITE_P(Values, PromoHostRefused,
                         ::testing::Values("promo.example", "ftp://promo.example", "http://",
                                           "http://promo.example/feeds",
                                           "http://promo.example:", "http://promo.example:80x",
                                           "http://user@promo.example", "javascript:alert(1)"));

// A preference path the system refuses to look at (too long a name) once aborted `furrow play`
// with an uncaught exception; it is reported and the game plays on defaults.
TEST(CommandLine, APreferencePathTooLongToLookAtIsReportedAndThePlayGoesOn) {
    // A directory of its own with a single one-frame script, so the autopilot has next to nothing
    // to play and the test ends quickly.
    const std::filesystem::path scripts = std::filesystem::path(FURROW_BINARY_DIR) / "autopilot-one-frame";
    std::filesystem::create_directories(scripts);
    std::ofstream(scripts / "1.scenario") << "frames 1\n";
    // One path component of 5000 characters is far above the usual limit of 255, so the system
    // rejects the lookup itself instead of answering that the file does not exist.
    const std::string prefs = std::string(FURROW_BINARY_DIR) + "/" + std::string(5000, 'p');
    const Result result =
        runFurrow("play --autopilot --fresh --prefs " + prefs + " --scripts " + scripts.string());
    // Exit code 0 is the point here: the bad path is reported but does not stop play, unlike a
    // directory given as the preference file to run, which ends with 2.
    EXPECT_EQ(result.exitCode, 0) << result.output;
    // Cut to 300 characters because the path alone would fill the failure message with thousands.
    EXPECT_NE(result.output.find("prefs: cannot read " + prefs + ": File name too long"), std::string::npos)
        << result.output.substr(0, 300);
}

TEST(RunCommand, AFailedExpectationEndsTheRunAndIsTraced) {
    const Result result = runFurrow("run --script tests/scripts/failing_field.scenario");
    EXPECT_NE(
        result.output.find("expect failed line 3: field Canvas/Panel Image.fillAmount 0.75 (found 0.5)"),
        std::string::npos)
        << result.output;
    EXPECT_EQ(result.output.find("line 4"), std::string::npos) << "the run went on after the failure";
}

// Returns an empty string when the file cannot be opened, so a caller must check the content
// before relying on it.
std::string readFile(const std::string& path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(RunCommand, TheSameScriptGivesTheSameTraceEveryRun) {
    // Two separate files, so the second run cannot overwrite the trace it is compared with.
    const std::string first = std::string(FURROW_BINARY_DIR) + "/determinism-1.trace";
    const std::string second = std::string(FURROW_BINARY_DIR) + "/determinism-2.trace";
    ASSERT_EQ(runFurrow("run --script tests/scenarios/runner/menu.scenario --trace " + first).exitCode, 0);
    ASSERT_EQ(runFurrow("run --script tests/scenarios/runner/menu.scenario --trace " + second).exitCode, 0);
    const std::string trace = readFile(first);
    // These two checks come before the comparison for a reason: two missing or empty traces would
    // also be equal. They prove that the run loaded the scene and switched the panel on.
    EXPECT_NE(trace.find("scene load Menu"), std::string::npos) << trace;
    EXPECT_NE(trace.find("active Canvas/Panel on"), std::string::npos) << trace;
    EXPECT_EQ(trace, readFile(second));
}

} // namespace

namespace {

TEST(CheckCommand, TheGamesScenesPassAndABadFileIsReportedWithExit2) {
    const Result good = runFurrow("check");
    EXPECT_EQ(good.exitCode, 0) << good.output;
    // Two bad files in one call, with different faults: a value of the wrong type and JSON that
    // does not parse. Both must be reported, so the first must not end the check.
    const Result bad = runFurrow("check tests/scripts/bad_field.json tests/scripts/broken.json");
    EXPECT_EQ(bad.exitCode, 2);
    EXPECT_NE(
        bad.output.find("tests/scripts/bad_field.json: Canvas/Bar: Image.fillAmount: expected a number"),
        std::string::npos)
        << bad.output;
    EXPECT_NE(bad.output.find("tests/scripts/broken.json:3:23: malformed JSON"), std::string::npos)
        << bad.output;
}

} // namespace

#include "platform/prefs/PreferenceStore.h"

namespace {

TEST(RunCommand, ExpectsStoredPreferencesAndStartsFreshWhenAsked) {
    const std::string file = std::string(FURROW_BINARY_DIR) + "/run-command-prefs";
    // Clears what an interrupted earlier run may have left, so that the value read below can only
    // come from this test.
    std::filesystem::remove(file);
    {
        // The scope ends the store before the program starts, and Save has already put the value
        // in the file. The 3 matches what pref_level.scenario expects.
        furrow::PreferenceStore store(file);
        store.SetInt("level", 3);
        ASSERT_TRUE(store.Save());
    }
    const Result kept = runFurrow("run --script tests/scripts/pref_level.scenario --prefs " + file);
    EXPECT_EQ(kept.exitCode, 0) << kept.output;
    // The same file still holds 3, but --fresh makes the run start without it. The expectation
    // then finds no value and fails, hence code 1 and not 2.
    const Result fresh = runFurrow("run --script tests/scripts/pref_level.scenario --fresh --prefs " + file);
    EXPECT_EQ(fresh.exitCode, 1);
    EXPECT_NE(fresh.output.find("expected: 3\n  found:    no value stored"), std::string::npos)
        << fresh.output;
    std::filesystem::remove(file);
}

} // namespace
