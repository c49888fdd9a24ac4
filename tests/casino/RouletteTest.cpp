/*
 * Taps a small roulette table through real touch input and checks what a tap does to the chips,
 * the balance and the buttons. A helper builds the scene with a camera looking straight down, so
 * that screen positions map to known objects. For each row the stored balance is set, a chip value
 * may be chosen, and one frame with one or two new touches is run. The results are read from the
 * table's fields, the shared preference store, the log and the scene's root objects.
 */
#include "casino/Roulette.h"

#include "platform/input/InputService.h"
#include "platform/physics/BoxCollider.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/render/Camera.h"
#include "platform/ui/Text.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>

namespace furrow {
namespace {

/// A table seen from straight above: the board object under the screen's centre, a second number
/// to its right, chips 1, 10 and 100, and the balance label.
struct RouletteTable {
    testing::EngineFixture world;
    Engine& engine = world.engine;
    Roulette* roulette = nullptr;
    GameObject* chipValues = nullptr;

    RouletteTable(std::string_view centreName, std::string_view centreTag) {
        GameObject* camera = engine.CreateGameObject("Cam");
        camera->transform().setPosition({0, 10, 0});
        camera->transform().setEulerAngles({90, 0, 0});
        GameObject* table = engine.CreateGameObject("Table");
        // The table stays inactive while its fields are filled in, so its start-up code first runs
        // with the references set. Activating it before the last field is assigned would let it
        // run on null ones.
        table->SetActive(false);
        roulette = table->AddComponent<Roulette>();
        roulette->myCam = camera->AddComponent<Camera>();
        // Pairs each chip's name with a pointer to the matching member, so one loop creates the
        // three templates and stores them.
        for (auto [name, field] :
             {std::pair{"Coin1", &Roulette::coin_1}, std::pair{"Coin10", &Roulette::coin_10},
              std::pair{"Coin100", &Roulette::coin_100}}) {
            GameObject* chip = engine.CreateGameObject(name);
            chip->SetActive(false);
            roulette->*field = chip;
        }
        roulette->playerCoinStack = &engine.CreateGameObject("PlayerStack")->transform();
        roulette->totalCash = engine.CreateGameObject("TotalCash")->AddComponent<Text>();
        roulette->spinBtn = engine.CreateGameObject("Spin");
        chipValues = engine.CreateGameObject("ChipValues");
        roulette->selectCashBtns = chipValues;
        roulette->boardHighlighter = engine.CreateGameObject("Highlight");
        number(centreName, centreTag, {0, 0, 0});
        number("8", "Untagged", {2, 0, 0});
        table->SetActive(true);
        engine.runFrame();
    }

    void number(std::string_view name, std::string_view tag, Vec3 at) {
        GameObject* object = engine.CreateGameObject(std::string(name));
        object->setTag(std::string(tag));
        object->transform().setPosition(at);
        // A collider is what makes the object reachable by a tap. The box is one unit wide, so
        // "8", centred at x = 2, covers 1.5 to 2.5 and does not touch the centre object, which
        // ends at 0.5.
        object->AddComponent<BoxCollider>()->size = {1, 0.1f, 1};
    }

    /// Fingers 0 and 1 touch down in one frame: on the centre object and on "8".
    void touch(int fingers) {
        InputService& input = engine.service<InputService>();
        input.beginTouch(0, {640, 360});
        if (fingers > 1) {
            input.beginTouch(1, {765, 360});
        }
        engine.runFrame();
    }

    // Counts placed chips by the suffix that instantiated copies carry. The three templates have
    // no such suffix and are left out.
    [[nodiscard]] long chips() const {
        const auto roots = engine.roots();
        return std::ranges::count_if(roots, [](GameObject* o) { return o->name().ends_with("(Clone)"); });
    }
};

struct TapCase {
    std::string_view what;
    std::string_view name; // of the object under the tap
    std::string_view tag;
    int cash = 500;
    int chip = 10; // chosen with BetAmount; 0: no chip value chosen (10 stays stored from before)
    int fingers = 1;
    bool placed = false;
    int numSelect = 0;
    int cashAfter = 500;
    int outOfCash = 0; // "Out Of Cash" lines
};

class RouletteBoardTap : public ::testing::TestWithParam<TapCase> {};

TEST_P(RouletteBoardTap, PlacesAChipOnlyOnANumberWhileOneIsChosenAndTheBalanceCoversIt) {
    const TapCase& c = GetParam();
    RouletteTable table(c.name, c.tag);
    // The store is shared by the whole process, so each row writes both values itself and does not
    // depend on the row before.
    PreferenceStore::shared().SetInt("TotalCash", c.cash);
    PreferenceStore::shared().SetInt("Bet", 10);
    // Without this call the stored "Bet" of 10 is still there, which shows that a value left from
    // earlier is not enough to place a chip.
    if (c.chip != 0) {
        table.roulette->BetAmount(c.chip);
    }
    table.touch(c.fingers);
    EXPECT_EQ(table.chips(), c.placed ? 1 : 0);
    EXPECT_EQ(table.roulette->once, c.placed);
    EXPECT_EQ(table.roulette->numSelect, c.numSelect);
    EXPECT_EQ(PreferenceStore::shared().GetInt("TotalCash"), c.cashAfter);
    EXPECT_EQ(table.world.log.count("Out Of Cash"), static_cast<std::size_t>(c.outOfCash));
    // Both the spin button and the chip values were created active. The rows that expect them
    // inactive therefore also check that the table hid them.
    EXPECT_EQ(table.roulette->spinBtn->activeSelf(), c.placed);
    EXPECT_EQ(table.chipValues->activeSelf(), c.outOfCash > 0);
}

// Two fingers on two numbers leave 490 and not 480, so only the first takes a chip. When the first
// finger misses, the second still counts and selects 8. A numSelect of 0 can mean the number zero
// or no choice at all, and the placed column tells them apart. OneWithOne is refused because a
// balance of 1 is below the minimum of two.
constexpr TapCase kTaps[] = {
    {"ChipOnANumber", "7", "Untagged", 500, 10, 1, true, 7, 490, 0},
    {"ChipOfOneOnZero", "0", "Untagged", 500, 1, 1, true, 0, 499, 0},
    {"TwoFingersInOneFrame", "7", "Untagged", 500, 10, 2, true, 7, 490, 0},
    {"SecondFingerOnANumber", "Frame", "Untagged", 500, 10, 2, true, 8, 490, 0},
    {"NoChipValueChosenYet", "7", "Untagged", 500, 0, 1, false, 0, 500, 0},
    {"OnAPocket", "7", "RouletteNum", 500, 10, 1, false, 0, 500, 0},
    {"OnSomethingElse", "Frame", "Untagged", 500, 10, 1, false, 0, 500, 0},
    {"OnANumberOffTheBoard", "37", "Untagged", 500, 10, 1, false, 0, 500, 0},
    {"HundredWithFive", "7", "Untagged", 5, 100, 1, false, 0, 5, 1},
    {"TenWithNine", "7", "Untagged", 9, 10, 1, false, 0, 9, 1},
    {"OneWithOne", "7", "Untagged", 1, 1, 1, false, 0, 1, 1},
    {"TenWithTen", "7", "Untagged", 10, 10, 1, true, 7, 0, 0},
};

INSTANTIATE_TEST_SUITE_P(Cases, RouletteBoardTap, ::testing::ValuesIn(kTaps),
                         [](const auto& info) { return std::string(info.param.what); });

} // namespace
} // namespace furrow
