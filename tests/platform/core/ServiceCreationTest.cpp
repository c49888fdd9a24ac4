#include "support/Journal.h"

#include <gtest/gtest.h>

namespace furrow::testing {
namespace {

template <int N>
struct Late final : Service {
    explicit Late(Engine& engine)
        : Service(engine) {}
    void afterRoutines() override { journal().push_back("late." + std::to_string(N)); }
};

/// Creates further services from inside a frame phase, as a callback that first touches a service
/// does; the phase loop must survive the service list growing under it.
struct Creator final : Service {
    explicit Creator(Engine& engine)
        : Service(engine) {}
    void afterRoutines() override {
        engine().service<Late<1>>();
        engine().service<Late<2>>();
        engine().service<Late<3>>();
        engine().service<Late<4>>();
        engine().service<Late<5>>();
    }
};

TEST(ServiceCreation, AServiceCreatedDuringAPhaseJoinsItSafely) {
    JournalFixture fixture; // the journal starts empty, whatever ran before
    fixture.engine.service<Creator>();
    fixture.engine.runFrame();
    // Created in this phase, the new services already take part in it, in creation order.
    EXPECT_EQ(journal(), (std::vector<std::string>{"late.1", "late.2", "late.3", "late.4", "late.5"}));
}

} // namespace
} // namespace furrow::testing
