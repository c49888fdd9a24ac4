// Every `furrow` command and option given a bad value: a missing file, a directory, an empty file,
// binary junk, a FIFO nobody writes to, numbers out of range, unknown and conflicting flags. Each
// is refused with one clear line and exit 2, and nothing is written: not in the folder of the
// inputs, not in the user's data folder.
#include "support/RunFurrow.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

namespace {

namespace fs = std::filesystem;

// One row of the table: what follows `furrow` on the command line, and what the refusal has to
// mention. Both strings go through expand(), so a placeholder in `saying` stands for the same full
// path that the command was given.
struct BadCall {
    const char* arguments; // {missing} {dir} {empty} {junk} {fifo} {script} {scene} {out} are replaced
    const char* saying;    // a part of the one line printed
};

// clang-format off
const BadCall kBadCalls[] = {
    {"bogus", "bogus"},
    {"--bogus", "--bogus"},

    {"run", "--script is required"},
    {"run --script {missing}", "{missing}"},
    {"run --script {dir}", "{dir}"},
    {"run --script {junk}", "{junk}"},
    {"run --script {fifo}", "{fifo}"},
    {"run {missing} --script {script}", "{missing}"},
    {"run {dir} --script {script}", "{dir}"},
    {"run {empty} --script {script}", "{empty}"},
    {"run {junk} --script {script}", "{junk}"},
    {"run {fifo} --script {script}", "{fifo}"},
    {"run {scene} --script {script} --fps 0", "--fps"},
    {"run {scene} --script {script} --fps 1001", "--fps"},
    {"run {scene} --script {script} --fps 99999999999999999999", "--fps"},
    {"run {scene} --script {script} --fps sixty", "--fps"},
    {"run {scene} --script {script} --seed -1", "--seed"},
    {"run {scene} --script {script} --seed 99999999999999999999", "--seed"},
    {"run {scene} --script {script} --trace {dir}", "{dir}"},
    {"run {scene} --script {script} --trace {missing}/trace.txt", "{missing}"},
    {"run {scene} --script {script} --prefs {dir}", "{dir}"},
    {"run {scene} --script {script} --script {script}", "--script"},
    {"run {scene} --script {script} --bogus", "--bogus"},
    {"run {scene} --script {script} --max-seconds nan", "--max-seconds"},

    {"play --bogus", "--bogus"},
    {"play sandbox/no_such_sandbox --prefs {out}", "no_such_sandbox"},
    {"play sandbox/ --prefs {out}", "sandbox/"},
    {"play elsewhere --prefs {out}", "elsewhere"},
    {"play --autopilot --scripts {missing} --prefs {out}", "{missing}"},
    {"play --autopilot --scripts {empty} --prefs {out}", "{empty}"},
    {"play --autopilot --scripts {fifo} --prefs {out}", "{fifo}"},
    {"play --autopilot --prefs {dir}", "{dir}"},
    {"play --autopilot --fps 0 --prefs {out}", "--fps"},
    {"play --autopilot --seed -3 --prefs {out}", "--seed"},
    {"play --list --autopilot", "--autopilot"},
    {"play --list sandbox/CranController", "--list"},
    {"play sandbox/CranController --autopilot", "--autopilot"},
    {"play --autopilot --max-seconds nan --prefs {out}", "--max-seconds"},

    {"view --speed nan", "--speed"},

    {"monkey", "TARGET is required"},
    {"monkey 13", "\"13\""},
    {"monkey 0", "\"0\""},
    {"monkey level1", "level1"},
    {"monkey sandbox/no_such_sandbox", "no_such_sandbox"},
    {"monkey sandbox/", "sandbox/"},
    {"monkey sandbox/../Start", "sandbox/../Start"},
    {"monkey {missing}.json", "{missing}.json"},
    {"monkey {dir}", "{dir}"},
    {"monkey {junk}", "{junk}"},
    {"monkey {fifo}", "{fifo}"},
    {"monkey 1 --seed -1", "--seed"},
    {"monkey 1 --seed 99999999999999999999", "--seed"},
    {"monkey 1 --minutes -1", "--minutes"},
    {"monkey 1 --minutes 501", "--minutes"},
    {"monkey 1 --minutes nan", "--minutes"},
    {"monkey 1 --minutes ten", "--minutes"},
    {"monkey 1 --fps 0", "--fps"},
    {"monkey 1 --fps 1001", "--fps"},
    {"monkey 1 --script {dir}", "{dir}"},
    {"monkey 1 --script {missing}/monkey.scenario", "{missing}"},
    {"monkey 1 --bogus", "--bogus"},
    {"monkey 1 2", "2"},
    {"monkey 1 --seed 1 --seed 2", "--seed"},
    {"monkey 1 --unlocked 0", "--unlocked"},
    {"monkey 1 --unlocked 14", "--unlocked"},
    {"monkey 5 --unlocked 4", "--unlocked 4"},
    {"monkey 1 --development yes", "yes"},
    {"monkey sandbox/touch_driving --done", "--done"},
    {"monkey 1 --done --data {empty}", "{empty}"},

    {"view {scene} --script {script} --record {out}", "the scene is the script's"},
    {"check {missing}", "{missing}"},
    {"check {dir}", "{dir}"},
    {"check {empty}", "{empty}"},
    {"check {junk}", "{junk}"},
    {"check {fifo}", "{fifo}"},
    {"check --scenes {missing}", "{missing}"},
    {"check --scenes {empty}", "{empty}"},
    {"check --tags {missing} {scene}", "{missing}"},
    {"check --tags {junk} {scene}", "{junk}"},
    {"check --tags {fifo} {scene}", "{fifo}"},

    {"prefs", "A subcommand is required"},
    {"prefs bogus", "subcommand"},
    {"prefs --prefs {dir} show", "{dir}"},
    {"prefs --prefs {fifo} show", "{fifo}"},
    {"prefs --prefs {fifo} set level 3", "{fifo}"},
    {"prefs --prefs {dir} reset", "{dir}"},
    {"prefs --prefs {out} set", "KEY"},
    {"prefs --prefs {out} set level", "VALUE"},
    {"prefs --prefs {out} set level three", "three"},
    {"prefs --prefs {out} set level 99999999999", "99999999999"},
    {"prefs --prefs {out} set \"\" 3", "key"},
    {"prefs --prefs {out} show reset", "reset"},

    {"schema extra", "extra"},
    {"schema --bogus", "--bogus"},
};
// clang-format on

/// Every file below `root` with its size and modification time, to see that nothing was written.
std::map<std::string, std::pair<std::uintmax_t, fs::file_time_type>> contents(const fs::path& root) {
    // Keyed by path, so two snapshots are equal only if the same entries exist with the same sizes
    // and times; a created, deleted, renamed or rewritten file makes them differ.
    std::map<std::string, std::pair<std::uintmax_t, fs::file_time_type>> found;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        // A size is asked for regular files only, because file_size() can throw on a folder or a
        // FIFO; those get 0. Their times still count: a file created and deleted again inside
        // `inputs` leaves no entry but changes the time of `inputs`. `root` itself is not among
        // the entries.
        const bool regular = entry.is_regular_file();
        found[entry.path().string()] = {regular ? entry.file_size() : 0, entry.last_write_time()};
    }
    return found;
}

// Gives each case a folder of its own with one specimen per kind of bad input. `inputs/missing`
// and `out` are deliberately never created: the first has to be absent, and the second must still
// be absent after the command.
class BadCommandLine : public ::testing::TestWithParam<BadCall> {
protected:
    void SetUp() override {
        std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        // A parameterized test's name ends in its index, so "IsRefused.../17" becomes "17".
        // Without a slash, npos + 1 wraps to 0 and the whole name is kept.
        name = name.substr(name.rfind('/') + 1); // the case's number
        // The process id separates test runs going on at the same time, the case number separates
        // the cases within one run.
        dir = fs::temp_directory_path() /
              ("furrow_bad_command_line_" + std::to_string(::getpid()) + "_" + name);
        // Process ids are reused, and a run that was killed leaves its folder behind. mkfifo()
        // below fails if its path already exists, so the leftovers go first.
        fs::remove_all(dir);
        fs::create_directories(dir / "inputs" / "folder");
        // Exists before the snapshot is taken, so whatever a command puts into its default data
        // folder shows up as a new entry.
        fs::create_directories(dir / "data");
        // The temporary stream creates the file and closes it at the end of the statement, leaving
        // 0 bytes.
        std::ofstream(dir / "inputs" / "empty");
        std::ofstream junk(dir / "inputs" / "junk", std::ios::binary);
        // 197 is odd, so the products run through all 256 byte values before repeating, and 512
        // bytes hold each value twice: 31, 228, 169 and so on. The junk is the same in every run
        // and includes zero bytes and line breaks.
        for (int i = 0; i < 512; ++i) {
            junk.put(static_cast<char>((i * 197 + 31) % 256));
        }
        junk.close();
        // The script for rows whose fault lies in another argument, so that the refusal has to be
        // about that argument.
        std::ofstream(dir / "inputs" / "good.scenario") << "frames 1\n";
        // Nobody opens the writing end, so a plain open for reading would block. If the FIFO can't
        // be made, the fatal failure skips the test body, but TearDown() still removes the folder.
        ASSERT_EQ(::mkfifo((dir / "inputs" / "fifo").c_str(), 0600), 0);
    }
    void TearDown() override { fs::remove_all(dir); }

    // Works on its own copy and returns it; text without placeholders comes back unchanged.
    // "{missing}/trace.txt" becomes the path of `inputs/missing` followed by "/trace.txt", a file
    // in a folder that does not exist.
    std::string expand(std::string text) const {
        const std::pair<const char*, fs::path> names[] = {
            {"{missing}", dir / "inputs" / "missing"}, {"{dir}", dir / "inputs" / "folder"},
            {"{empty}", dir / "inputs" / "empty"},     {"{junk}", dir / "inputs" / "junk"},
            {"{fifo}", dir / "inputs" / "fifo"},       {"{script}", dir / "inputs" / "good.scenario"},
            {"{scene}", "data/scenes/Start.json"},     {"{out}", dir / "out" / "prefs"},
        };
        for (const auto& [name, path] : names) {
            // Loops because a row may use a name twice, as the one with two `--script {script}`
            // does. Each search starts again at the front, so it ends only as long as no path
            // contains its own placeholder.
            for (std::size_t at = text.find(name); at != std::string::npos; at = text.find(name)) {
                text.replace(at, std::string_view(name).size(), path.string());
            }
        }
        return text;
    }

    // Root of all that a case creates; both snapshots cover everything below it.
    fs::path dir;
};

// Takes a snapshot, runs the real program once, then checks the exit code, the shape and content
// of the message, and the folder again.
TEST_P(BadCommandLine, IsRefusedInOneLineWithExitTwoAndWritesNothing) {
    const BadCall& call = GetParam();
    // Taken after SetUp() has made its files and before the command starts, so any difference is
    // the command's doing.
    const auto before = contents(dir);
    // The user's data folder is the test's own, so that a default store would show up in it; a
    // command that waited on the FIFO is stopped rather than left hanging.
    const auto result =
        furrow::testing::runCommand("XDG_DATA_HOME=" + (dir / "data").string() + " timeout -s KILL 60 " +
                                    furrow::testing::furrowBinary() + " " + expand(call.arguments));
    // A command that `timeout` had to kill does not end with 2 either, so a hang fails here.
    EXPECT_EQ(result.exitCode, 2) << result.output;
    std::string line = result.output;
    // Fatal, because back() and pop_back() below are undefined on an empty string.
    ASSERT_FALSE(line.empty());
    EXPECT_EQ(line.back(), '\n') << line;
    // Only the final line break is dropped, so one that is still found means a second line:
    // "a\nb\n" leaves "a\nb" and fails.
    line.pop_back();
    EXPECT_EQ(line.find('\n'), std::string::npos) << "more than one line:\n" << result.output;
    // A substring check: the wording around it may change, but the offending argument or path has
    // to appear as it was given.
    EXPECT_NE(line.find(expand(call.saying)), std::string::npos) << line;
    EXPECT_EQ(contents(dir), before) << "something was written";
    // A store at {out} would need the folder `out` made first. The snapshot would notice that too;
    // this check names the cause.
    EXPECT_FALSE(fs::exists(dir / "out")) << "the store was created";
}

// Makes one test per row, numbered from 0 in table order. A row inserted in the middle renumbers
// all the tests after it.
INSTANTIATE_TEST_SUITE_P(EveryCommand, BadCommandLine, ::testing::ValuesIn(kBadCalls));

} // namespace
