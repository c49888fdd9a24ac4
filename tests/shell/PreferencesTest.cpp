/*
 * Checks how Preferences loads from and saves to the shared PreferenceStore. Each test opens a
 * Preferences::Scope first, which puts a store in place for as long as it lives, either an empty
 * one or one handed in. The tests then go through Preferences::Instance() and look at the store,
 * or reopen its file, to see what was really written.
 */
#include "shell/Preferences.h"

#include "platform/prefs/PreferenceStore.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <unistd.h>

namespace furrow {
namespace {

using Entries = std::map<std::string, int, std::less<>>;

// Reading a missing key returns its default without storing it. The check for an empty store
// therefore has to come after the reads.
TEST(Preferences, EmptyStoreGivesDefaultsAndWritesNothingUntilTheFirstWrite) {
    Preferences::Scope scope;
    const Preferences& prefs = Preferences::Instance();
    EXPECT_EQ(prefs.Level(), 1);
    EXPECT_EQ(prefs.LevelUnlock(), 1);
    EXPECT_EQ(prefs.Score(), 0);
    EXPECT_EQ(prefs.RateUs(), 1);
    EXPECT_EQ(prefs.Control(), 1);
    EXPECT_EQ(prefs.SwordSelected(), 1);
    EXPECT_EQ(prefs.Sword1Unlock(), 0);
    EXPECT_EQ(prefs.Sword2Unlock(), 0);
    EXPECT_TRUE(PreferenceStore::shared().entries().empty());
}

// Setting one value also stores the other seven with their defaults, so after the first write no
// key is missing.
TEST(Preferences, OneWriteSavesAllEightKeysAndLeavesNothingUnsaved) {
    Preferences::Scope scope;
    Preferences::Instance().LevelUnlock(4);
    const PreferenceStore& store = PreferenceStore::shared();
    EXPECT_EQ(store.entries(), (Entries{{"control", 1},
                                        {"level", 1},
                                        {"levelUnlock", 4},
                                        {"rateUs", 1},
                                        {"score", 0},
                                        {"sword1Unlock", 0},
                                        {"sword2Unlock", 0},
                                        {"swordSelected", 1}}));
    EXPECT_FALSE(store.hasUnsavedChanges());
}

TEST(Preferences, LoadsTheGivenStoreAndAFreshObjectSeesTheLastWrite) {
    // The store is filled before the scope takes ownership of it, because Preferences reads its
    // values when it loads.
    auto given = PreferenceStore::inMemory();
    given->SetInt("level", 7);
    given->SetInt("levelUnlock", 9);
    Preferences::Scope scope(std::move(given));
    EXPECT_EQ(Preferences::Instance().Level(), 7);
    EXPECT_EQ(Preferences::Instance().LevelUnlock(), 9);

    Preferences::Instance().Level(8);
    // Drops the loaded object, so the next Instance() has to read the store again. Without this
    // the check would see the value still held in memory.
    Preferences::forget();
    EXPECT_EQ(Preferences::Instance().Level(), 8);
    EXPECT_EQ(Preferences::Instance().LevelUnlock(), 9);
}

// The inner block ends the first scope before the second opens, so level 12 must vanish together
// with its store.
TEST(Preferences, ScopesDoNotLeakProgressIntoEachOther) {
    {
        Preferences::Scope scope;
        Preferences::Instance().Level(12);
    }
    Preferences::Scope scope;
    EXPECT_EQ(Preferences::Instance().Level(), 1);
}

TEST(Preferences, ResetRemovesOtherPartsKeysAndRestoresDefaults) {
    Preferences::Scope scope;
    // This key is not among the eight that Preferences writes, which shows that Reset() empties
    // the whole store.
    PreferenceStore::shared().SetInt("TotalCash", 500);
    Preferences::Instance().Level(5);
    Preferences::Instance().Reset();
    EXPECT_EQ(Preferences::Instance().Level(), 1);
    EXPECT_FALSE(PreferenceStore::shared().HasKey("TotalCash"));
    EXPECT_TRUE(PreferenceStore::shared().entries().empty());
}

TEST(Preferences, EveryWriteIsOnDiskAtOnce) {
    const auto file =
        std::filesystem::temp_directory_path() / ("furrow-preferences-test-" + std::to_string(::getpid()));
    std::filesystem::remove(file);
    {
        Preferences::Scope scope(std::make_unique<PreferenceStore>(file));
        Preferences::Instance().Level(3);
    }
    PreferenceStore reread(file);
    EXPECT_EQ(reread.GetInt("level"), 3);
    // This value was never set, so finding it shows that the defaults reached the file too.
    EXPECT_EQ(reread.GetInt("rateUs"), 1);
    std::filesystem::remove(file);
}

} // namespace
} // namespace furrow
