// Routines awaiting buttons: a station's "tap the three valves in order", and a wait that ends
// with its object.
#include "UiFixture.h"

#include "platform/tween/TweenService.h"
#include "support/LevelManagerProbe.h"
#include "task/TaskReport.h"

#include <string>
#include <vector>

namespace furrow::testing {
namespace {

/// Waits for three buttons tapped in order; a tap out of order starts the count again.
class Valves : public Behaviour {
    FURROW_CLASS(Valves, Behaviour)
    std::vector<Button*> valves;
    std::vector<std::string> heard;

    Task<bool> TapOf(Button& expected) {
        // Whichever valve is tapped first ends the wait; the other waits end with it.
        int tapped = -1;
        // The lambda and the tapped it captures by reference live in the frame of TapOf, so they
        // stay alive while TapOf is suspended. The losing watches end with the wait, so none of
        // them can write tapped later.
        auto watch = [&tapped](Button& valve, int index) -> Routine {
            co_await valve.onClick;
            tapped = index;
        };
        // The three indexes are fixed, so valves must hold at least three buttons.
        co_await WaitAny(watch(*valves[0], 0), watch(*valves[1], 1), watch(*valves[2], 2));
        co_return valves[static_cast<std::size_t>(tapped)] == &expected;
    }
    Routine OpenInOrder() {
        std::size_t next = 0;
        while (next < valves.size()) {
            // A wrong tap sends next back to 0 even when it is on the first valve. Tapping 0 and 0
            // again gives 1 and then 0: the second tap does not count as a new start.
            next = co_await TapOf(*valves[next]) ? next + 1 : 0;
            heard.push_back("next " + std::to_string(next));
        }
        heard.push_back("open");
    }
};
FURROW_REGISTER(Valves)

/// The example component of docs/engine.md ("Adding a component"), as written there.
class ValvePanel final : public Behaviour {
    FURROW_CLASS(ValvePanel, Behaviour)
    static void declare(ClassBuilder<ValvePanel>& c);

    std::vector<Ref<Button>> valves; // in the order they must be tapped
    Ref<Transform> water;
    float fillSeconds = 2;

    Routine OpenInOrder();
};

FURROW_REGISTER(ValvePanel)

void ValvePanel::declare(ClassBuilder<ValvePanel>& c) {
    c.fields<&ValvePanel::valves, &ValvePanel::fillSeconds>()
        .field<&ValvePanel::water>(FieldFlags::Required)
        .methods<&ValvePanel::OpenInOrder>();
}

Routine ValvePanel::OpenInOrder() {
    for (std::size_t i = 0; i < valves.size(); ++i) {
        Button* valve = required<&ValvePanel::valves>(i);
        if (valve == nullptr) {
            co_return;
        }
        co_await valve->onClick; // taps on the other valves meanwhile do nothing
    }
    if (Transform* tank = required<&ValvePanel::water>()) {
        co_await tweens(*this).scaleTo(*tank, 1.0f, fillSeconds); // resumes in the frame it ends
    }
    // Task code reaches the level manager only through the task report.
    if (LevelManager* manager = gameManagerByTag(*this)) {
        manager->Game_Play();
    }
}

class AwaitButton : public UiFixture {
protected:
    AwaitButton() {
        GameObject* root = layer("Canvas");
        for (int i = 0; i < 3; ++i) {
            valves.push_back(button("Valve" + std::to_string(i), root, {-200.0f + 200.0f * i, 0}));
        }
        station = engine.CreateGameObject("Station");
        panelValves = station->AddComponent<Valves>();
        panelValves->valves = valves;
        engine.runFrame();
    }
    // A click is only queued, so each tap runs a frame to deliver it. The routine is then back at
    // its next wait before another tap arrives.
    void tap(int index) {
        ui.click(*valves[static_cast<std::size_t>(index)]);
        engine.runFrame();
    }

    // Holds the same pointers in the same order as panelValves->valves, so tap(i) presses the
    // button that TapOf knows as i.
    std::vector<Button*> valves;
    GameObject* station = nullptr;
    Valves* panelValves = nullptr;
};

TEST_F(AwaitButton, ThreeTapsInOrderOpenAndAWrongTapStartsAgain) {
    panelValves->StartCoroutine(panelValves->OpenInOrder());
    tap(0);
    tap(2);
    tap(0);
    tap(1);
    EXPECT_EQ(panelValves->heard, (std::vector<std::string>{"next 1", "next 0", "next 1", "next 2"}));
    tap(2);
    EXPECT_EQ(panelValves->heard.back(), "open");
    EXPECT_EQ(engine.scheduler().runningCount(), 0u);
    for (Button* valve : valves) {
        // Awaiting onClick puts a listener on the button. A count of zero shows that the waits
        // that were beaten have taken theirs back, as well as the one that won.
        EXPECT_EQ(valve->onClick.listenerCount(), 0u);
    }
}

TEST_F(AwaitButton, AWaitEndsWithItsObjectAndALaterTapReachesNothingOfIt) {
    panelValves->StartCoroutine(panelValves->OpenInOrder());
    tap(0);
    station->SetActive(false);
    // Deactivating the station ends the outer routine together with the watches it was waiting on,
    // so the next two taps leave heard at "next 1".
    EXPECT_EQ(engine.scheduler().runningCount(), 0u);
    tap(1);
    tap(2);
    EXPECT_EQ(panelValves->heard, std::vector<std::string>{"next 1"});

    engine.Destroy(station);
    engine.runFrame();
    tap(0);
    EXPECT_TRUE(log.errors().empty());
}

TEST_F(AwaitButton, TheReadmeValvePanelFillsItsTankOnceTheValvesAreTappedInOrderAndReportsTheTask) {
    LevelManagerProbe level(engine, log);
    GameObject* tank = engine.CreateGameObject("Tank");
    tank->transform().setLocalScale(Vec3(0.1f));
    auto* panelOfValves = station->AddComponent<ValvePanel>();
    panelOfValves->valves = {valves[0], valves[1], valves[2]};
    panelOfValves->water = &tank->transform();
    panelOfValves->fillSeconds = 0.5f;
    EXPECT_FALSE(panelOfValves->StartCoroutine("OpenInOrder").isNull());
    tap(1);
    tap(0);
    tap(2);
    tap(1);
    EXPECT_EQ(tank->transform().localScale(), Vec3(0.1f));
    tap(2);
    engine.runFrames(10);
    EXPECT_EQ(level.reports(), 0u) << "the task is done when the tank is full, not before";
    engine.runFrames(30);
    EXPECT_EQ(tank->transform().localScale(), Vec3(1));
    EXPECT_EQ(level.reports(), 1u);
}

} // namespace
} // namespace furrow::testing
