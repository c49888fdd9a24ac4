/*
 * Checks a file-backed store of integer preferences: what survives reopening, how saves are laid
 * out, and what happens when the file is damaged, the disk refuses a call or the path is
 * unsuitable. The fixture gives each test its own directory and gathers the store's messages
 * through options(). A typical test prepares or damages the file, opens a store on it, then
 * compares the values read, the messages and the bytes left on disk. Disk failures are armed in
 * one global that the replaced system calls consume. The last tests turn to the process-wide
 * store.
 */
#include "platform/prefs/PreferenceStore.h"

#include "support/TempDirectory.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <sys/stat.h>

namespace furrow {
namespace {

using testing::TempDirectory;

struct Reported {
    LogLevel level;
    std::string text;
};

class PreferenceStoreTest : public ::testing::Test {
protected:
    // Must stay declared before `file`, whose initialiser uses it: members are initialised in
    // declaration order.
    TempDirectory dir;
    std::filesystem::path file = dir / "prefs";

    // The callback captures the fixture, so a store built from these options must not outlive the
    // test. Small values of compactBytes force the file to be rewritten often.
    PreferenceStore::Options options(std::size_t compactBytes = 64 * 1024) {
        PreferenceStore::Options o;
        o.compactBytes = compactBytes;
        o.report = [this](LogLevel level, std::string_view text) {
            // The text arrives as a view, so it is copied to stay valid after the callback
            // returns.
            reports.push_back({level, std::string(text)});
        };
        return o;
    }
    // Reads every byte, including the NULs that fill a file's free space. A path that cannot be
    // opened gives an empty string.
    static std::string contents(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream buffer;
        buffer << in.rdbuf();
        return buffer.str();
    }
    // Replaces the whole file. The temporary stream is closed at the end of the statement, so the
    // bytes are there for a store opened on the next line.
    static void write(const std::filesystem::path& path, const std::string& text) {
        std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
    }

    // Collects messages from every store opened with options(), so a test that loops over cases
    // clears it before each one.
    std::vector<Reported> reports;
};

TEST_F(PreferenceStoreTest, ValuesSurviveReopeningWithAnyKey) {
    // Both ends of the int range, and keys that could upset a line-based format: empty, with
    // spaces, tabs, line breaks, percent signs and non-ASCII bytes.
    const std::vector<std::pair<std::string, int>> values = {
        {"level", 3},     {"levelUnlock", 13},       {"TotalCash", INT_MAX},
        {"Bet", INT_MIN}, {"with space", -1},        {"100%", 7},
        {"", 42},         {"tab\there\nnewline", 5}, {"\xc3\xa9t\xc3\xa9", 9},
        {"%41", 11},
    };
    {
        PreferenceStore store(file, options());
        for (const auto& [key, value] : values) {
            store.SetInt(key, value);
        }
        ASSERT_TRUE(store.Save());
    }
    PreferenceStore reopened(file, options());
    // Ten keys in, ten out: equal counts show that no two keys were merged by the way they are
    // written.
    EXPECT_EQ(reopened.entries().size(), values.size());
    for (const auto& [key, value] : values) {
        EXPECT_TRUE(reopened.HasKey(key)) << key;
        // -99 is none of the stored values, so a lost key cannot pass by way of the default.
        EXPECT_EQ(reopened.GetInt(key, -99), value) << key;
    }
    EXPECT_FALSE(reopened.HasKey("A")); // "%41" stays a key of its own, not an escape
    EXPECT_TRUE(reports.empty());
}

TEST_F(PreferenceStoreTest, MissingKeysGiveTheDefaultAndDeletionsPersist) {
    {
        PreferenceStore store(file, options());
        EXPECT_EQ(store.GetInt("level", 1), 1);
        // Asking for a default must not create the key.
        EXPECT_FALSE(store.HasKey("level"));
        store.SetInt("level", 4);
        store.SetInt("score", 10);
        store.SetInt("Bet", 5);
        // Set and deleted before any save, so the file read below must not bring it back.
        store.DeleteKey("score");
        ASSERT_TRUE(store.Save());
    }
    {
        PreferenceStore store(file, options());
        EXPECT_EQ(store.GetInt("level", 1), 4);
        EXPECT_FALSE(store.HasKey("score"));
        EXPECT_EQ(store.GetInt("score", 77), 77);
        store.DeleteAll();
        ASSERT_TRUE(store.Save());
    }
    PreferenceStore store(file, options());
    // An emptied store is a valid save: it reopens with no entries and no message, unlike a file
    // that holds no save.
    EXPECT_TRUE(store.entries().empty());
    EXPECT_TRUE(reports.empty());
}

TEST_F(PreferenceStoreTest, ASaveThatChangesNothingLeavesTheFileAlone) {
    PreferenceStore store(file, options());
    store.SetInt("level", 2);
    ASSERT_TRUE(store.Save());
    const std::string before = contents(file);
    // Writing the value already held and deleting an absent key both count as no change, and
    // Save() then succeeds without touching the file.
    store.SetInt("level", 2);
    store.DeleteKey("absent");
    EXPECT_FALSE(store.hasUnsavedChanges());
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(contents(file), before);
}

TEST_F(PreferenceStoreTest, TheJournalIsCompactedAndKeepsTheLatestValues) {
    {
        // One save of these two keys takes at least 31 bytes even without its end line, so 200
        // saves need over 6000. They fit in 400 only if the file is rewritten again and again.
        PreferenceStore store(file, options(400));
        for (int i = 1; i <= 200; ++i) {
            store.SetInt("level", i);
            store.SetInt("levelUnlock", i + 1);
            ASSERT_TRUE(store.Save());
            ASSERT_EQ(std::filesystem::file_size(file), 400u); // saves fill the free space in place
        }
    }
    PreferenceStore store(file, options());
    EXPECT_EQ(store.GetInt("level"), 200);
    EXPECT_EQ(store.GetInt("levelUnlock"), 201);
    EXPECT_FALSE(std::filesystem::exists(file.string() + ".tmp"));
}

TEST_F(PreferenceStoreTest, TheFileIsPlainText) {
    PreferenceStore store(file, options());
    store.SetInt("level", 3);
    store.SetInt("levelUnlock", 4);
    ASSERT_TRUE(store.Save());
    const std::string text = contents(file);
    // After the header comes "save", its number and its count of keys, then one line for each key.
    // The check stops at "end " so that it does not depend on the checksum.
    EXPECT_TRUE(text.starts_with("furrow-prefs 1\nsave 1 2\nlevel 3\nlevelUnlock 4\nend ")) << text;
}

// A good file of two saves, for damaging in the tests below.
std::string twoSaves(const std::filesystem::path& file) {
    {
        PreferenceStore store(file);
        store.SetInt("level", 5);
        store.Save();
        store.SetInt("level", 6);
        store.SetInt("levelUnlock", 7);
        store.Save();
    }
    std::ifstream in(file, std::ios::binary);
    std::stringstream buffer;
    buffer << in.rdbuf();
    return buffer.str();
}

TEST_F(PreferenceStoreTest, UnreadableFilesAreReportedMovedAsideAndTheDefaultsUsed) {
    const std::string good = twoSaves(file);
    const std::size_t secondSave = good.find("save 2");
    std::string flipped = good;
    flipped[good.find("level 5") + 6] = '8'; // a changed digit under an intact checksum line
    const std::string doubled =
        "furrow-prefs 1\nsave 1 2\nlevel 1\nlevel 1\nend 00000000\n" + good.substr(secondSave);
    // Three saves whose middle one is damaged: only the last save can be torn by a kill, so this is
    // no torn write, and neither the first save nor the last is trusted.
    const std::string secondAndAfter = good.substr(secondSave, good.find('\0') - secondSave);
    // The free space is cut off so that another save can be appended directly behind the second.
    std::string damagedMiddle = good.substr(0, good.find('\0'));
    damagedMiddle[damagedMiddle.find("level 6") + 6] = '1';
    // Index 5 is the digit in "save 2", so the appended copy becomes save 3 and the numbering runs
    // on.
    damagedMiddle += std::string(secondAndAfter).replace(5, 1, "3");

    struct Case {
        const char* name;
        std::string content;
        const char* problem;
    };
    const std::vector<Case> cases = {
        {"not ours", "level=3\n", "not a preferences file"},
        {"empty", "", "not a preferences file"},
        {"binary", std::string("\x89PNG\r\n\x1a\n\0\0", 10), "not a preferences file"},
        {"newer format", "furrow-prefs 2\nsave 1 0\nend 00000000\n", "unknown format version"},
        {"header only", "furrow-prefs 1\n", "no complete save"},
        {"truncated in the first save", good.substr(0, secondSave - 12),
         "line 4: the last save is cut short"},
        {"damaged before a later save", flipped, "line 2: checksum mismatch"},
        {"a key twice", doubled, "line 4: key \"level\" appears twice"},
        // A key is shown escaped, so a line break in it cannot split the report.
        {"a key with a line break twice", "furrow-prefs 1\nsave 1 2\nlev\rel 1\nlev%0Del 2\nend 00000000\n",
         "line 4: key \"lev\\x0Del\" appears twice"},
        {"damaged between two sound saves", damagedMiddle, "line 5: checksum mismatch"},
    };
    int asides = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reports.clear();
        write(file, c.content);
        PreferenceStore store(file, options());
        // Files set aside by earlier cases stay in the directory, so the expected suffix grows by
        // one with each case, from 1 to 10.
        ++asides;
        const std::string aside = file.string() + ".corrupt-" + std::to_string(asides);
        ASSERT_EQ(reports.size(), 1u);
        EXPECT_EQ(reports[0].level, LogLevel::Error);
        EXPECT_NE(reports[0].text.find(file.string()), std::string::npos) << reports[0].text;
        EXPECT_NE(reports[0].text.find(c.problem), std::string::npos) << reports[0].text;
        EXPECT_NE(reports[0].text.find(aside), std::string::npos) << reports[0].text;
        EXPECT_EQ(contents(aside), c.content); // kept byte for byte, never overwritten by a later one
        // The bad file is moved, not copied, which leaves the path free for a new save.
        EXPECT_FALSE(std::filesystem::exists(file));
        EXPECT_TRUE(store.entries().empty());
        EXPECT_EQ(store.GetInt("level", 1), 1);
    }
}

TEST_F(PreferenceStoreTest, ATornLastSaveFallsBackToThePreviousOneAndIsHealed) {
    const std::string good = twoSaves(file);
    // A killed writer leaves the start of its snapshot in the free space after the last whole one.
    std::string torn = good;
    const std::string cut = "save 3 2\nlevel 9\nlevelUn";
    // Overwrites as many NULs as the fragment has bytes, so the file keeps its size and the
    // fragment sits right behind save 2.
    torn.replace(good.find('\0'), cut.size(), cut);
    write(file, torn);
    {
        PreferenceStore store(file, options());
        // Save 2 counts in full: level is 6, not the 9 of the unfinished save 3.
        EXPECT_EQ(store.GetInt("level"), 6);
        EXPECT_EQ(store.GetInt("levelUnlock"), 7);
        ASSERT_EQ(reports.size(), 1u);
        // Falling back to a whole save is a warning and the file stays in place; the errors above
        // cost all values and move the file aside.
        EXPECT_EQ(reports[0].level, LogLevel::Warning);
        EXPECT_NE(reports[0].text.find("incomplete last save"), std::string::npos) << reports[0].text;
        EXPECT_FALSE(std::filesystem::exists(file.string() + ".corrupt-1"));
        store.SetInt("score", 1);
        ASSERT_TRUE(store.Save());
    }
    reports.clear();
    PreferenceStore store(file, options());
    EXPECT_TRUE(reports.empty());
    EXPECT_EQ(store.GetInt("level"), 6);
    EXPECT_EQ(store.GetInt("score"), 1);
    // The fragment must not live on as a line of its own beside the new save.
    EXPECT_EQ(contents(file).find("levelUn\n"), std::string::npos);
}

TEST_F(PreferenceStoreTest, AFailedSaveIsReportedOnceAndKeepsTheValues) {
    write(dir / "blocker", "a file where a directory should be");
    // The parent of this path is a regular file, so neither the directory nor the file can be
    // created.
    PreferenceStore store(dir / "blocker" / "prefs", options());
    store.SetInt("level", 3);
    EXPECT_FALSE(store.Save());
    store.SetInt("level", 4);
    EXPECT_FALSE(store.Save());
    // Two failed saves but one message, so a game that saves often does not flood its log.
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].level, LogLevel::Error);
    EXPECT_NE(reports[0].text.find("cannot save"), std::string::npos) << reports[0].text;
    EXPECT_EQ(store.GetInt("level"), 4);
    // The changes stay pending, so a later Save() still has something to write.
    EXPECT_TRUE(store.hasUnsavedChanges());
}

// A directory given as the preference file was once renamed to "<dir>.corrupt-1" with all it held.
// The system calls of a save, made to fail once: the call of `kind` numbered `countdown` from now.
enum class Call { None, Write, Flush, DataFlush, Rename };
// A single planned failure. {Flush, 2} lets the next fsync pass and fails the one after it.
struct Injected {
    Call kind = Call::None;
    int countdown = 0;
};
// Shared by the replaced calls, which capture nothing, and the test that arms it.
Injected injected;

bool fails(Call kind) {
    // The kind is compared first, so calls of other kinds do not use up the countdown. From 2, the
    // first matching call brings it to 1 and passes; the second brings it to 0 and fails.
    if (injected.kind != kind || --injected.countdown > 0) {
        return false;
    }
    // Disarms itself, so later calls go through and the test can tell that the failure really
    // happened.
    injected.kind = Call::None;
    return true;
}

// Each replacement sets errno as the real call would, because the expected messages end in the
// text of that error. When no failure is due it passes its arguments to the real call.
PreferenceStore::FileCalls failingCalls() {
    PreferenceStore::FileCalls calls;
    calls.pwrite = [](int fd, const void* bytes, std::size_t count, off_t offset) -> ssize_t {
        if (fails(Call::Write)) {
            errno = ENOSPC;
            return -1;
        }
        return ::pwrite(fd, bytes, count, offset);
    };
    calls.fsync = [](int fd) {
        if (fails(Call::Flush)) {
            errno = EIO;
            return -1;
        }
        return ::fsync(fd);
    };
    calls.fdatasync = [](int fd) {
        if (fails(Call::DataFlush)) {
            errno = EIO;
            return -1;
        }
        return ::fdatasync(fd);
    };
    calls.rename = [](const char* from, const char* to) {
        if (fails(Call::Rename)) {
            errno = EXDEV;
            return -1;
        }
        return std::rename(from, to);
    };
    return calls;
}

TEST_F(PreferenceStoreTest, ASaveTheDiskRefusesLeavesTheLastSaveOnDiskAndTheNextSaveSucceeds) {
    const struct {
        const char* name;
        std::size_t compactBytes; // 0: every save writes a new file and renames it over the old one
        Call kind;
        int countdown;
        const char* report;
        int onDisk; // the value a reopened store reads after the failed save
    } cases[] = {
        {"writing in place", 64 * 1024, Call::Write, 1, ": No space left on device", 1},
        // The bytes reached the file, only their flush failed: the next save writes the file whole.
        {"flushing in place", 64 * 1024, Call::DataFlush, 1, ": Input/output error", 2},
        {"writing a new file", 0, Call::Write, 1, ": writing: No space left on device", 1},
        {"flushing a new file", 0, Call::Flush, 1, ": flushing: Input/output error", 1},
        {"renaming a new file", 0, Call::Rename, 1, ": renaming: Invalid cross-device link", 1},
        // The file's new content is in place already; only its name may not be durable yet.
        {"flushing the directory", 0, Call::Flush, 2, ": flushing the directory: Input/output error", 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts without a file, so its first save creates one holding level 1.
        std::filesystem::remove(file);
        reports.clear();
        PreferenceStore::Options failing = options(c.compactBytes);
        failing.calls = failingCalls();
        PreferenceStore store(file, failing);
        store.SetInt("level", 1);
        ASSERT_TRUE(store.Save());

        // Armed after the first save, so the countdown covers the calls of the second save alone.
        injected = {c.kind, c.countdown};
        store.SetInt("level", 2);
        EXPECT_FALSE(store.Save());
        EXPECT_EQ(injected.kind, Call::None) << "the call was never made";
        ASSERT_EQ(reports.size(), 1u);
        EXPECT_EQ(reports[0].level, LogLevel::Error);
        EXPECT_EQ(reports[0].text, "prefs: cannot save " + file.string() + c.report);
        // A separate store reads what is really on disk; the failing store still holds 2 in memory
        // whatever the file says.
        EXPECT_EQ(PreferenceStore(file, options()).GetInt("level"), c.onDisk);
        EXPECT_FALSE(std::filesystem::exists(file.string() + ".tmp"));
        EXPECT_EQ(store.GetInt("level"), 2);

        store.SetInt("level", 3);
        // The failure is spent, so this save must recover by itself from whatever state the failed
        // one left.
        EXPECT_TRUE(store.Save());
        EXPECT_EQ(PreferenceStore(file, options()).GetInt("level"), 3);
    }
}

TEST_F(PreferenceStoreTest, AReadOnlyStoreLeavesAnUnreadableOrTornFileAsItIs) {
    const std::string good = twoSaves(file);
    std::string torn = good;
    const std::string cut = "save 3 2\nlevel 9\nlevelUn";
    torn.replace(good.find('\0'), cut.size(), cut);
    const struct {
        const char* name;
        std::string content;
        LogLevel level;
        int level6; // the value of "level" read
    } cases[] = {
        {"torn", torn, LogLevel::Warning, 6},
        {"not ours", "level=3\n", LogLevel::Error, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        reports.clear();
        write(file, c.content);
        PreferenceStore::Options readOnly = options();
        readOnly.readOnly = true;
        {
            PreferenceStore store(file, readOnly);
            // Reading works as for a writable store: the torn file gives save 2's level 6, the
            // foreign one the default 0.
            EXPECT_EQ(store.GetInt("level"), c.level6);
            store.SetInt("level", 1);
            EXPECT_FALSE(store.Save());
        }
        // The one message comes from opening; the refused Save() adds none.
        ASSERT_EQ(reports.size(), 1u);
        EXPECT_EQ(reports[0].level, c.level);
        // Compared after the inner scope has closed the store, so a write on destruction would be
        // caught too.
        EXPECT_EQ(contents(file), c.content);
        EXPECT_FALSE(std::filesystem::exists(file.string() + ".corrupt-1"));
    }
}

TEST_F(PreferenceStoreTest, APathThatIsNoRegularFileIsLeftAloneAndNothingIsSavedThere) {
    const std::filesystem::path folder = dir / "folder";
    std::filesystem::create_directory(folder);
    write(folder / "keep", "the player's other files");
    const std::filesystem::path pipe = dir / "pipe";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0); // opening it to read would wait for a writer
    const struct {
        std::filesystem::path path;
        const char* kind;
    } cases[] = {{folder, "it is a directory"}, {pipe, "it is not a regular file"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.string());
        reports.clear();
        {
            PreferenceStore store(c.path, options());
            store.SetInt("level", 3);
            EXPECT_FALSE(store.Save());
            EXPECT_EQ(store.GetInt("level"), 3);
        }
        // One message from opening the path and a second from the refused save, in that order.
        ASSERT_EQ(reports.size(), 2u);
        EXPECT_EQ(reports[0].level, LogLevel::Error);
        EXPECT_NE(reports[0].text.find(c.path.string() + ": " + c.kind), std::string::npos)
            << reports[0].text;
        EXPECT_NE(reports[1].text.find("not saving " + c.path.string()), std::string::npos)
            << reports[1].text;
        // Neither a rename of the folder or pipe nor a leftover temporary file beside it is
        // allowed.
        EXPECT_FALSE(std::filesystem::exists(c.path.string() + ".corrupt-1"));
        EXPECT_FALSE(std::filesystem::exists(c.path.string() + ".tmp"));
    }
    EXPECT_EQ(contents(folder / "keep"), "the player's other files");
}

TEST_F(PreferenceStoreTest, AFileFarLargerThanAnySaveIsMovedAsideUnread) {
    // The header is a good one, so the message about size shows that the file was refused for its
    // length and not for its content.
    write(file, "furrow-prefs 1\n");
    std::filesystem::resize_file(file, std::uintmax_t{1} << 30); // sparse: costs no disk space
    PreferenceStore store(file, options());
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_NE(reports[0].text.find("far more than any preferences file"), std::string::npos)
        << reports[0].text;
    EXPECT_EQ(std::filesystem::file_size(file.string() + ".corrupt-1"), std::uintmax_t{1} << 30);
    EXPECT_TRUE(store.entries().empty());
}

TEST_F(PreferenceStoreTest, TheDefaultPathFollowsTheDataDirectory) {
    const char* savedData = std::getenv("XDG_DATA_HOME");
    const char* savedHome = std::getenv("HOME");
    // Copied because setenv may invalidate what getenv returned. The pointers are used below only
    // to tell an unset variable from an empty one.
    const std::string keptData = savedData ? savedData : "";
    const std::string keptHome = savedHome ? savedHome : "";

    ::setenv("XDG_DATA_HOME", "/data", 1);
    ::setenv("HOME", "/home/player", 1);
    // EXPECT rather than ASSERT: a failed check must not leave the test before the variables are
    // restored.
    EXPECT_EQ(PreferenceStore::defaultPath(), "/data/furrow/prefs");
    ::setenv("XDG_DATA_HOME", "relative/is/ignored", 1);
    EXPECT_EQ(PreferenceStore::defaultPath(), "/home/player/.local/share/furrow/prefs");
    ::unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(PreferenceStore::defaultPath(), "/home/player/.local/share/furrow/prefs");

    // A variable that was unset is unset again, not left as an empty string.
    savedData ? ::setenv("XDG_DATA_HOME", keptData.c_str(), 1) : ::unsetenv("XDG_DATA_HOME");
    savedHome ? ::setenv("HOME", keptHome.c_str(), 1) : ::unsetenv("HOME");
}

TEST(SharedPreferenceStore, AScopeInstallsAStoreAndPutsThePreviousOneBack) {
    // The in-memory store that the test listener installed for this test.
    PreferenceStore& outer = PreferenceStore::shared();
    outer.SetInt("level", 2);
    {
        PreferenceStore::SharedScope scope;
        EXPECT_NE(&PreferenceStore::shared(), &outer);
        EXPECT_FALSE(PreferenceStore::shared().HasKey("level"));
        PreferenceStore::shared().SetInt("level", 9);
    }
    // The same object is back with its own 2, so the scope kept it alive and the 9 went to the
    // inner store.
    EXPECT_EQ(&PreferenceStore::shared(), &outer);
    EXPECT_EQ(PreferenceStore::shared().GetInt("level"), 2);
}

// Whatever ran before and in whatever order: the process-wide store a test starts with is in
// memory (no test reaches the player's file) and nobody has written to it yet.
TEST(SharedPreferenceStore, EveryTestStartsOnAStoreInMemoryThatNobodyWrote) {
    EXPECT_TRUE(PreferenceStore::shared().file().empty());
    EXPECT_TRUE(PreferenceStore::shared().entries().empty());
    EXPECT_EQ(PreferenceStore::shared().changeCount(), 0u);
    // If the store were kept between tests, a repeated run of this test would fail at the checks
    // above.
    PreferenceStore::shared().SetInt("leak", 1); // for the tests that run after this one
}

} // namespace
} // namespace furrow
