// The include check on a small planted tree: each forbidden include (an engine module reaching a
// module it does not name, engine code including game code, game code including an engine
// internal, a game folder including a folder it does not name, which is how a loop between folders
// would start), and each game declaration that writes a member's name beside it, is found with its
// file and line, and the tree passes once it is removed.

#include "support/RunFurrow.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace furrow::testing {
namespace {

namespace fs = std::filesystem;

// Each test gets its own tree of small sources plus a rules file, and runs the real CMake script
// on it. The tests change the tree through write() and append(), then judge the exit code and the
// printed text of check().
class IncludeCheck : public ::testing::Test {
protected:
    // The starting tree obeys the rules, yet holds the permitted neighbour of several refusals: ui
    // includes its own detail header, shell includes a public ui header, and level includes both
    // folders that its rule names.
    void SetUp() override {
        root_ = fs::temp_directory_path() /
                ("furrow-include-check-" +
                 std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
                 std::to_string(::getpid())); // checkouts running this test at once keep apart
        // A run that died before TearDown may have left a directory of this name, and its stray
        // files would add findings.
        fs::remove_all(root_);
        // A line names a module or game folder and what it may include besides itself; "render:
        // core" therefore allows render and core, and "game task:" allows task alone.
        write("rules.txt", "core: \nrender: core\nphysics: core render\nui: core\n"
                           "game task: \ngame shell: \ngame level: task shell\n");
        write("src/platform/core/Log.h", "#pragma once\n#include <string>\n");
        write("src/platform/render/Camera.h", "#pragma once\n#include \"platform/core/Log.h\"\n");
        write("src/platform/physics/Ray.h", "#pragma once\n#include \"platform/render/Camera.h\"\n");
        write("src/platform/ui/detail/Hits.h", "#pragma once\n");
        write("src/platform/ui/Button.h", "#pragma once\n#include \"platform/ui/detail/Hits.h\"\n");
        write("src/shell/Menu.cpp", "#include \"platform/ui/Button.h\"\n#include \"shell/Menu.h\"\n");
        write("src/shell/Menu.h", "#pragma once\n");
        write("src/task/Report.h", "#pragma once\n");
        write("src/level/Manager.h", "#pragma once\n#include \"task/Report.h\"\n");
        write("src/level/Manager.cpp", "#include \"level/Manager.h\"\n#include \"shell/Menu.h\"\n");
    }
    void TearDown() override { fs::remove_all(root_); }

    // Replaces the whole file. The folders come first because a stream does not create them, and
    // the temporary stream closes at the end of its statement, so the text is written out before a
    // check starts.
    void write(const std::string& file, const std::string& text) {
        fs::create_directories((root_ / file).parent_path());
        std::ofstream(root_ / file) << text;
    }
    // Adds at the end, so lines already in the file keep their numbers and the planted line gets
    // the next one.
    void append(const std::string& file, const std::string& text) {
        std::ofstream(root_ / file, std::ios::app) << text;
    }
    // The script path is relative because runCommand starts in the source directory; the tree to
    // examine is passed separately as SOURCE_DIR.
    [[nodiscard]] FurrowResult check() const {
        return runCommand(std::string(FURROW_CMAKE_COMMAND) + " -DSOURCE_DIR=" + root_.string() +
                          " -DRULES=" + (root_ / "rules.txt").string() + " -P tools/check_includes.cmake");
    }

    fs::path root_;
};

// The refusals in the other tests mean something only because the untouched tree passes.
TEST_F(IncludeCheck, ACleanTreePasses) {
    const FurrowResult result = check();
    EXPECT_EQ(result.exitCode, 0) << result.output;
    EXPECT_NE(result.output.find("include check: ok"), std::string::npos) << result.output;
}

TEST_F(IncludeCheck, EachFindingIsReportedWhereItStandsAndGoneOnceRemoved) {
    struct Case {
        const char* file;
        const char* planted;
        const char* finding;
    };
    // The line number in a finding is the file's length plus one: Camera.h has two lines, so its
    // planted include is reported at 3, while Menu.h has one and reports at 2.
    const Case cases[] = {
        {"src/platform/render/Camera.h", "#include \"platform/physics/Ray.h\"",
         "src/platform/render/Camera.h:3: includes \"platform/physics/Ray.h\", but platform/render may "
         "include "
         "only render, core"},
        {"src/platform/core/Log.h", "#include \"shell/Menu.h\"",
         "src/platform/core/Log.h:3: engine code includes \"shell/Menu.h\", which is not an engine header"},
        {"src/shell/Menu.h", "#include \"platform/ui/detail/Hits.h\"",
         "src/shell/Menu.h:2: game code includes the engine internal \"platform/ui/detail/Hits.h\""},
        // A loop between game folders: the level manager's folder includes the task report, so the
        // task report may not include the level manager.
        {"src/task/Report.h", "#include \"level/Manager.h\"",
         "src/task/Report.h:2: includes \"level/Manager.h\", but task/ may include only task"},
        {"src/shell/Menu.h", "#include \"level/Manager.h\"",
         "src/shell/Menu.h:2: includes \"level/Manager.h\", but shell/ may include only shell"},
        {"src/shell/Menu.cpp", "    c.fields<&Menu::a>().field<&Menu::title>(\"title\");",
         "src/shell/Menu.cpp:3: game code writes a name beside its member"},
        {"src/shell/Menu.h", "        .method<&Menu::Open>(\"Open\")",
         "src/shell/Menu.h:2: game code writes a name beside its member"},
    };
    for (const Case& planted : cases) {
        SCOPED_TRACE(planted.planted);
        const fs::path file = root_ / planted.file;
        // Kept so the file can be put back exactly; the inner block closes the reader before the
        // file is changed.
        std::string original;
        {
            std::ifstream in(file);
            original.assign(std::istreambuf_iterator<char>(in), {});
        }
        append(planted.file, std::string(planted.planted) + "\n");
        const FurrowResult refused = check();
        // EXPECT lets the loop go on after a failure, so the file is still restored for the next
        // case.
        EXPECT_NE(refused.exitCode, 0);
        EXPECT_NE(refused.output.find(planted.finding), std::string::npos) << refused.output;
        // A count of one shows that the planted line caused no second finding elsewhere in the
        // tree.
        EXPECT_NE(refused.output.find("include check: 1 finding(s)"), std::string::npos) << refused.output;

        // Without this, later cases would count earlier plants too: Menu.h is used by three of
        // them.
        write(planted.file, original);
        const FurrowResult passed = check();
        EXPECT_EQ(passed.exitCode, 0) << passed.output;
    }
}

// The second planted line has the form that is refused in src/shell/Menu.cpp; under src/platform
// it must pass.
TEST_F(IncludeCheck, EngineCodeMayDeclareAMemberUnderAnotherName) {
    write("src/platform/ui/Toggle.cpp", "    detail::Renamed::field<&Toggle::isOn_>(c, \"isOn\");\n"
                                        "    c.field<&Toggle::value_>(\"value\");\n");
    const FurrowResult result = check();
    EXPECT_EQ(result.exitCode, 0) << result.output;
}

// The header includes nothing, so the finding comes from the folder alone, which rules.txt does
// not list. It names the file without a line number.
TEST_F(IncludeCheck, AGameFolderWithoutATargetIsReported) {
    write("src/casino/Wheel.h", "#pragma once\n");
    const FurrowResult result = check();
    EXPECT_NE(result.exitCode, 0);
    EXPECT_NE(result.output.find("src/casino/Wheel.h: casino/ is not a game folder"), std::string::npos)
        << result.output;
}

// The same for a folder under src/platform: sound has no line in the rules.
TEST_F(IncludeCheck, AnEngineFolderWithoutATargetIsReported) {
    write("src/platform/sound/Mixer.h", "#pragma once\n");
    const FurrowResult result = check();
    EXPECT_NE(result.exitCode, 0);
    EXPECT_NE(result.output.find("src/platform/sound/Mixer.h: platform/sound is not an engine module"),
              std::string::npos)
        << result.output;
}

} // namespace
} // namespace furrow::testing
