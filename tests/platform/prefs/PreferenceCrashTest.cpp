// A writer process saves in a loop and is killed with SIGKILL at random moments; after every kill
// the file must read back as one whole save that the writer made, never a mix of two.
#include "platform/prefs/PreferenceStore.h"

#include "support/TempDirectory.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace furrow {
namespace {

constexpr int kKeys = 10;
// Small, so that the killed writer is caught both appending and rewriting the whole file.
constexpr std::size_t kCompactBytes = 700;

PreferenceStore::Options quietOptions(std::string* lastProblem = nullptr) {
    PreferenceStore::Options options;
    options.compactBytes = kCompactBytes;
    options.report = [lastProblem](LogLevel level, std::string_view text) {
        if (lastProblem != nullptr && level == LogLevel::Error) {
            *lastProblem = text;
        }
    };
    return options;
}

// Runs in the child: continues from what the file holds and reports each durable save on `acks`.
[[noreturn]] void writeForever(const std::filesystem::path& file, int acks) {
    PreferenceStore store(file, quietOptions());
    for (int round = store.GetInt("round", 0) + 1;; ++round) {
        store.SetInt("round", round);
        for (int k = 0; k < kKeys; ++k) {
            store.SetInt("key" + std::to_string(k), round * (k + 1));
        }
        if (!store.Save()) {
            ::_exit(3);
        }
        if (::write(acks, &round, sizeof round) != sizeof round) {
            ::_exit(4);
        }
    }
}

TEST(PreferenceCrash, AKilledWriterLeavesOneWholeSaveItMade) {
    testing::TempDirectory dir;
    const std::filesystem::path file = dir / "prefs";
    // A new seed each run finds new moments; FURROW_SEED=N replays run N.
    const char* given = std::getenv("FURROW_SEED");
    const unsigned seed =
        given != nullptr ? static_cast<unsigned>(std::strtoul(given, nullptr, 10)) : std::random_device{}();
    std::printf("seed %u (replay with FURROW_SEED=%u)\n", seed, seed);
    SCOPED_TRACE("seed " + std::to_string(seed) + " (replay with FURROW_SEED=" + std::to_string(seed) + ")");
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> lifetimeMicros(200, 25000);

    int acknowledged = 0;
    for (int kill = 0; kill < 40; ++kill) {
        int pipeEnds[2];
        ASSERT_EQ(::pipe(pipeEnds), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(pipeEnds[0]);
            writeForever(file, pipeEnds[1]);
        }
        ::close(pipeEnds[1]);
        ::usleep(static_cast<useconds_t>(lifetimeMicros(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself, status " << status;
        int round = 0;
        while (::read(pipeEnds[0], &round, sizeof round) == sizeof round) {
            acknowledged = round;
        }
        ::close(pipeEnds[0]);

        std::string problem;
        PreferenceStore store(file, quietOptions(&problem));
        ASSERT_EQ(problem, "") << "after kill " << kill;
        const int stored = store.GetInt("round", 0);
        // Every acknowledged save is durable; the save in flight at the kill may or may not be.
        ASSERT_GE(stored, acknowledged) << "after kill " << kill;
        ASSERT_LE(stored, acknowledged + 1) << "after kill " << kill;
        if (stored == 0) {
            ASSERT_TRUE(store.entries().empty()) << "after kill " << kill; // killed before its first save
        }
        for (int k = 0; k < kKeys && stored > 0; ++k) {
            ASSERT_EQ(store.GetInt("key" + std::to_string(k), -1), stored * (k + 1))
                << "key" << k << " after kill " << kill;
        }
        acknowledged = stored;
    }
}

} // namespace
} // namespace furrow
