/*
 * Drives an ad rotation and its chain of fallbacks against a fake set of networks, checking which
 * networks are tried, in what order, and the exact log text. The rotation tests call request
 * repeatedly on one AdSequence, because its position and its first-request flag carry over from
 * call to call. The table cases call runFailover directly with a network that counts as failed.
 * Both routes ask the fake for a show, and its answer decides whether the next fallback gets a
 * turn.
 */
#include "ads/AdSequence.h"

#include "platform/core/Engine.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace furrow {
namespace {

/// Networks that have an ad ready; records every show attempt.
class FakeNetworks final : public AdNetworkShows {
public:
    std::set<AdNetwork> ready;
    std::vector<AdNetwork> attempts;
    // The attempt is recorded before the answer is known, so failed shows appear in `attempts`
    // too. EMPTY succeeds without being in `ready`, which ends a chain as if an ad had been shown.
    bool showAdNetwork(AdNetwork network) override {
        attempts.push_back(network);
        return network == AdNetwork::EMPTY || ready.contains(network);
    }
};

struct AdSequenceTest : ::testing::Test {
    Engine engine;
    CaptureSink log;
    FakeNetworks networks;
    AdSequenceTest() { engine.logger().addSink(&log); }
    // Members are destroyed in reverse order, so `log` goes before `engine`. Detaching the sink
    // here, while both still exist, keeps the logger from holding a pointer to a destroyed sink.
    ~AdSequenceTest() override { engine.logger().removeSink(&log); }

    std::vector<std::string> lines() const {
        std::vector<std::string> texts;
        for (const LogLine& line : log.lines()) {
            texts.push_back(line.text);
        }
        return texts;
    }
};

using enum AdNetwork;

TEST_F(AdSequenceTest, SkipFirstShowsNothingThenRotatesFromEntryZero) {
    AdSequence sequence;
    sequence.adSequence = {ADMOBINTERSTITIAL, ORVEXINTERSTITIAL};
    networks.ready = {ADMOBINTERSTITIAL, ORVEXINTERSTITIAL};

    sequence.request(networks, engine, 1);
    EXPECT_TRUE(networks.attempts.empty());
    EXPECT_EQ(sequence.Count(), 0);
    EXPECT_TRUE(log.lines().empty());

    for (int i = 0; i < 3; ++i) {
        sequence.request(networks, engine, 1);
    }
    EXPECT_EQ(networks.attempts, (std::vector{ADMOBINTERSTITIAL, ORVEXINTERSTITIAL, ADMOBINTERSTITIAL}));
    // Each request logs the count after it has moved, then the network it picked with the old
    // count: entry 0 logs 1, entry 1 wraps and logs 0, entry 0 logs 1 again.
    EXPECT_EQ(lines(), (std::vector<std::string>{"1", "ADMOBINTERSTITIAL", "0", "ORVEXINTERSTITIAL", "1",
                                                 "ADMOBINTERSTITIAL"}));
}

TEST_F(AdSequenceTest, WithoutSkipFirstTheFlagIsNeverConsumed) {
    AdSequence sequence;
    sequence.adSequence = {ORVEXINTERSTITIAL};
    sequence.skipFirst = false;
    networks.ready = {ORVEXINTERSTITIAL};

    sequence.request(networks, engine, 0);
    sequence.request(networks, engine, 0);
    EXPECT_EQ(networks.attempts, (std::vector{ORVEXINTERSTITIAL, ORVEXINTERSTITIAL}));
    EXPECT_EQ(sequence.Count(), 0) << "a rotation of one entry stays at 0";
    // Only a skipped request uses up the flag, so it still reads true after two shows.
    EXPECT_TRUE(sequence.IsFirst());
}

TEST_F(AdSequenceTest, CounterMovesEvenWhenTheChosenNetworkFails) {
    AdSequence sequence;
    sequence.adSequence = {ADMOBINTERSTITIAL, ADMOBHOUSEINTERSTITIAL, ADMOBREWARDEDVIDEO};
    sequence.skipFirst = false;
    sequence.failOver = ORVEXINTERSTITIAL;
    networks.ready = {ORVEXINTERSTITIAL};

    for (int i = 0; i < 4; ++i) {
        sequence.request(networks, engine, 2);
    }
    // Each request makes two attempts: the picked entry, which is not ready, then the fallback.
    // The count runs 0, 1, 2, 0 and ends at 1; if it waited for the picked network to succeed,
    // entry 0 would be tried four times.
    EXPECT_EQ(networks.attempts,
              (std::vector{ADMOBINTERSTITIAL, ORVEXINTERSTITIAL, ADMOBHOUSEINTERSTITIAL, ORVEXINTERSTITIAL,
                           ADMOBREWARDEDVIDEO, ORVEXINTERSTITIAL, ADMOBINTERSTITIAL, ORVEXINTERSTITIAL}));
    EXPECT_EQ(sequence.Count(), 1);
}

struct FailoverCase {
    const char* name;
    AdNetwork current;
    AdNetwork failOver;
    AdNetwork failOver2;
    std::set<AdNetwork> ready;
    std::vector<AdNetwork> attempts; // after the failed `current`
    std::vector<std::string> lines;
};

class FailoverTable : public AdSequenceTest, public ::testing::WithParamInterface<FailoverCase> {};

TEST_P(FailoverTable, TriesTheFallBacksInOrderAndLogsExactly) {
    const FailoverCase& c = GetParam();
    networks.ready = c.ready;
    runFailover(networks, engine, c.current, c.failOver, c.failOver2);
    EXPECT_EQ(networks.attempts, c.attempts);
    EXPECT_EQ(lines(), c.lines);
}

// The "fail over result" line speaks for the first fallback only: when that fails, the second is
// tried without a line of its own. A fallback equal to the network that just failed ends the chain
// before any attempt, even if the second one is ready.
INSTANTIATE_TEST_SUITE_P(
    Chains, FailoverTable,
    ::testing::Values(FailoverCase{"FirstFallBackShows",
                                   ADMOBINTERSTITIAL,
                                   ORVEXINTERSTITIAL,
                                   ADMOBHOUSEINTERSTITIAL,
                                   {ORVEXINTERSTITIAL},
                                   {ORVEXINTERSTITIAL},
                                   {"Failed: ADMOBINTERSTITIAL", "fail over result True"}},
                      FailoverCase{"SecondFallBackTriedUnreported",
                                   ADMOBINTERSTITIAL,
                                   ADMOBHOUSEINTERSTITIAL,
                                   VideoNetVideo,
                                   {},
                                   {ADMOBHOUSEINTERSTITIAL, VideoNetVideo},
                                   {"Failed: ADMOBINTERSTITIAL", "fail over result False"}},
                      FailoverCase{"CurrentEqualsFailOverStopsAtOnce",
                                   ADMOBINTERSTITIAL,
                                   ADMOBINTERSTITIAL,
                                   ORVEXINTERSTITIAL,
                                   {ORVEXINTERSTITIAL},
                                   {},
                                   {"Failed: ADMOBINTERSTITIAL"}},
                      FailoverCase{"SameFallBackTwiceIsTriedOnce",
                                   VideoNetVideo,
                                   ADMOBHOUSEINTERSTITIAL,
                                   ADMOBHOUSEINTERSTITIAL,
                                   {},
                                   {ADMOBHOUSEINTERSTITIAL},
                                   {"Failed: VideoNetVideo", "fail over result False"}},
                      FailoverCase{"EmptyFallBackCountsAsShown",
                                   ADMOBREWARDEDVIDEO,
                                   EMPTY,
                                   ORVEXINTERSTITIAL,
                                   {},
                                   {EMPTY},
                                   {"Failed: ADMOBREWARDEDVIDEO", "fail over result True"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdSequenceTest, EmptyRotationIsReportedNotRead) {
    AdSequence sequence;
    sequence.skipFirst = false;
    sequence.request(networks, engine, 3);
    EXPECT_TRUE(networks.attempts.empty());
    // ASSERT rather than EXPECT, because the next line indexes the first entry and must not run on
    // an empty log.
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].level, LogLevel::Error);
}

TEST(AdNetworkNames, PrintValueNamesAndNumbersOutsideTheSet) {
    EXPECT_EQ(adNetworkName(AdNetwork::VideoNetRewardedVideo), "VideoNetRewardedVideo");
    EXPECT_EQ(adNetworkName(static_cast<AdNetwork>(9)), "9");
}

} // namespace
} // namespace furrow
