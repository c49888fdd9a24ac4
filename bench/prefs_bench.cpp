// Preference store: one durable save of ten keys against one SQLite commit of the same ten rows in
// WAL mode with synchronous=FULL. Both reach the disk on every iteration.
#include "Figures.h"

#include "platform/prefs/PreferenceStore.h"

#include <sqlite3.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace furrow::bench {

constexpr int kKeys = 10;

const std::array<std::string, kKeys> kKeyNames = {
    "level",         "levelUnlock",  "score",        "rateUs",    "control",
    "swordSelected", "sword1Unlock", "sword2Unlock", "TotalCash", "Bet"};

/// A scratch directory on the same disk as the user's data, removed afterwards.
struct Scratch {
    std::filesystem::path path;
    Scratch() {
        std::string pattern = (std::filesystem::temp_directory_path() / "furrow-bench-XXXXXX").string();
        path = ::mkdtemp(pattern.data());
    }
    ~Scratch() { std::filesystem::remove_all(path); }
};

void saveTenKeys(benchmark::State& state, std::size_t compactBytes) {
    Scratch scratch;
    PreferenceStore::Options options;
    options.compactBytes = compactBytes;
    PreferenceStore store(scratch.path / "prefs", options);
    int round = 0;
    for (auto _ : state) {
        ++round;
        for (int k = 0; k < kKeys; ++k) {
            store.SetInt(kKeyNames[k], round + k);
        }
        if (!store.Save()) {
            state.SkipWithError("save failed");
            break;
        }
    }
}

/// The store as the game runs it: journal appends, rewritten whole when the journal is full.
void prefsSave(benchmark::State& state) {
    saveTenKeys(state, PreferenceStore::Options{}.compactBytes);
}
BENCHMARK(prefsSave)->UseRealTime();

/// Every save written whole: temporary file, flush, rename, directory flush.
void prefsRewrite(benchmark::State& state) {
    saveTenKeys(state, 0);
}
BENCHMARK(prefsRewrite)->UseRealTime();

void sqliteCommit(benchmark::State& state) {
    Scratch scratch;
    sqlite3* db = nullptr;
    sqlite3_open((scratch.path / "prefs.db").c_str(), &db);
    sqlite3_exec(db,
                 "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;"
                 "CREATE TABLE prefs(key TEXT PRIMARY KEY, value INTEGER NOT NULL);",
                 nullptr, nullptr, nullptr);
    sqlite3_stmt* upsert = nullptr;
    sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO prefs(key, value) VALUES(?, ?)", -1, &upsert, nullptr);
    int round = 0;
    for (auto _ : state) {
        ++round;
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        for (int k = 0; k < kKeys; ++k) {
            sqlite3_bind_text(upsert, 1, kKeyNames[k].c_str(), -1, SQLITE_STATIC);
            sqlite3_bind_int(upsert, 2, round + k);
            sqlite3_step(upsert);
            sqlite3_reset(upsert);
        }
        if (sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
            state.SkipWithError(sqlite3_errmsg(db));
            break;
        }
    }
    sqlite3_finalize(upsert);
    sqlite3_close(db);
}
BENCHMARK(sqliteCommit)->UseRealTime();

} // namespace furrow::bench

int main(int argc, char** argv) {
    using furrow::bench::Figure;
    // The disk is shared with whatever else runs; interleaving the repetitions of the store and of
    // SQLite lets both meet the same conditions.
    std::vector<char*> args(argv, argv + argc);
    std::string interleave = "--benchmark_enable_random_interleaving=true";
    args.push_back(interleave.data());
    return furrow::bench::runFigures(static_cast<int>(args.size()), args.data(),
                                     {
                                         Figure{"prefs-save-vs-sqlite-commit", "prefsSave/real_time",
                                                "sqliteCommit/real_time", "ratio", "<= 2"},
                                         Figure{"prefs-rewrite-vs-sqlite-commit", "prefsRewrite/real_time",
                                                "sqliteCommit/real_time", "ratio", ""},
                                         Figure{"prefs-save", "prefsSave/real_time", "", "us", ""},
                                     });
}
