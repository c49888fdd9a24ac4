/*
 * Hands one piece of debris to a BildozerControls that has no target set, and checks the bar, the
 * scene objects and the level report that follow. The level probe comes before the dozer, so a
 * manager already exists when the dozer wakes.
 */
#include "vehicles/BildozerControls.h"

#include "platform/ui/Image.h"
#include "support/EngineFixture.h"
#include "support/LevelManagerProbe.h"

#include <gtest/gtest.h>

namespace furrow {
namespace {

TEST(BildozerControlsTest, ATargetOfNothingFillsTheBarAndCompletesOnTheFirstPiece) {
    testing::EngineFixture world;
    testing::LevelManagerProbe level{world.engine, world.log};
    Engine& engine = world.engine;
    GameObject* dozer = engine.CreateGameObject("Dozer");
    dozer->SetActive(false);
    auto* controls = dozer->AddComponent<BildozerControls>();
    controls->startPos = &engine.CreateGameObject("Start")->transform();
    controls->progressBar = engine.CreateGameObject("Panel");
    controls->veh_UI = engine.CreateGameObject("Driving");
    auto* bar = engine.CreateGameObject("Bar")->AddComponent<Image>();
    controls->progress = bar;
    GameObject* pile = engine.CreateGameObject("Pile");
    pile->SetActive(false);
    controls->objOnBlade = pile;
    // Activated only after its references are assigned.
    dozer->SetActive(true);
    engine.runFrame();

    GameObject* piece = engine.CreateGameObject("Debris");
    controls->OnTrigger(piece);
    // A target of zero gives no usable ratio, so the bar must still read exactly full.
    EXPECT_FLOAT_EQ(bar->fillAmount(), 1);
    EXPECT_FALSE(piece->activeSelf());
    EXPECT_TRUE(pile->activeSelf());
    EXPECT_EQ(world.log.count("Here"), 1U);
    // The probe re-arms itself on construction, so this first completion is counted.
    EXPECT_EQ(level.reports(), 1U);
}

} // namespace
} // namespace furrow
