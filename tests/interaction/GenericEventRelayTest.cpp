/*
 * Checks a relay that adds counts to a running total, shows the total as a share of its target on
 * a bar and reports the task to the level manager. Most cases are sequences of counts with the
 * bar's fill and the report expected after each call, which shows how landing on the target
 * differs from passing it. The other tests cover the relay's event lists and a relay without a
 * bar.
 */
#include "interaction/GenericEventRelay.h"

#include "InteractionWorld.h"

#include "platform/ui/Image.h"

#include <gmock/gmock.h>

namespace furrow::testing {
namespace {

using GenericEventRelayTest = InteractionWorld;

struct CountCase {
    std::string_view name;
    int numToDo;
    std::vector<int> counts;
    std::vector<float> fills;  // the bar after each call
    std::vector<bool> reports; // whether that call reported the task
};

// GoogleTest finds this by its name and prints the case's name in messages, instead of the
// struct's raw bytes.
void PrintTo(const CountCase& c, std::ostream* os) {
    *os << c.name;
}

class GenericEventRelayCountTest : public InteractionWorld,
                                   public ::testing::WithParamInterface<CountCase> {};

TEST_P(GenericEventRelayCountTest, FillsTheBarAndReportsOnTheTargetOrTheFirstPassBeyondIt) {
    const CountCase& c = GetParam();
    levelManager();
    GameObject* hud = engine.CreateGameObject("Bar");
    auto* bar = hud->AddComponent<Image>();
    auto* relay = hud->AddComponent<GenericEventRelay>();
    relay->progressBar = bar;
    relay->numToDo = c.numToDo;

    std::vector<float> fills;
    std::vector<bool> reports;
    for (const int count : c.counts) {
        relay->OnProgressBar(count);
        fills.push_back(bar->fillAmount());
        // The log is cleared after each call, so a count of one means that this very call
        // reported.
        reports.push_back(log.count("Level Complete") == 1);
        log.clear();
        GameManager::call_Once = false; // so that every report shows, not only the first
    }
    EXPECT_THAT(fills, ::testing::Pointwise(::testing::FloatNear(1e-6f), c.fills));
    EXPECT_EQ(reports, c.reports);
}

constexpr float kThird = 1.0f / 3;

// Counts add up: {2, 2, 1} runs 2, 4, 5, so the second call passes 3 and reports, and the third
// does not. {4, -1} passes 3, then lands on it, and both report. With a target of 0, {0, 2}
// reports the landing but not the later pass, whereas {1} passes at once and reports.
INSTANTIATE_TEST_SUITE_P(
    Counts, GenericEventRelayCountTest,
    ::testing::Values(CountCase{"OneAtATime", 3, {1, 1, 1}, {kThird, 2 * kThird, 1}, {false, false, true}},
                      // 4 of 3: the bar reads full, the pass beyond the target reports once.
                      CountCase{"TwoAtATime", 3, {2, 2}, {2 * kThird, 1}, {false, true}},
                      CountCase{
                          "OnlyTheFirstPassReports", 3, {2, 2, 1}, {2 * kThird, 1, 1}, {false, true, false}},
                      CountCase{"EveryExactLandingReports", 3, {3, 0}, {1, 1}, {true, true}},
                      CountCase{"PastThenBackOnTarget", 3, {4, -1}, {1, 1}, {true, true}},
                      // Nothing to do: the bar stays finite, empty before any count and full after.
                      CountCase{"NothingToDoLandsAtOnce", 0, {0}, {0}, {true}},
                      CountCase{"NothingToDoCountedPast", 0, {0, 2}, {0, 1}, {true, false}},
                      CountCase{"NothingToDoFirstCountPast", 0, {1}, {1}, {true}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GenericEventRelayTest, TheLifeListsRunWhenTheRelayWakesStartsAndIsDisabled) {
    GameObject* holder = engine.CreateGameObject("Relay");
    // Inactive until the listeners are attached, because the awake list runs as soon as the object
    // wakes and a later listener would miss it.
    holder->SetActive(false);
    auto* relay = holder->AddComponent<GenericEventRelay>();
    std::vector<std::string> seen;
    relay->onAwake.AddListener([&] { seen.emplace_back("awake"); });
    relay->onStart.AddListener([&] { seen.emplace_back("start"); });
    relay->onDisAbled.AddListener([&] { seen.emplace_back("disabled"); });
    holder->SetActive(true);
    engine.runFrame();
    relay->setEnabled(false);
    EXPECT_THAT(seen, ::testing::ElementsAre("awake", "start", "disabled"));
}

TEST_F(GenericEventRelayTest, ACounterWithoutItsBarCountsButShowsAndReportsNothing) {
    levelManager();
    auto* relay = engine.CreateGameObject("Relay")->AddComponent<GenericEventRelay>();
    relay->numToDo = 1;
    // The count reaches the target of 1, so only the missing bar can hold the report back.
    relay->OnProgressBar(1);
    EXPECT_EQ(relay->counter, 1);
    EXPECT_FALSE(log.contains("Level Complete"));
    EXPECT_TRUE(log.contains("GenericEventRelay on 'Relay': progressBar is not set"));
}

} // namespace
} // namespace furrow::testing
