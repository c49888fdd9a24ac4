/*
 * Checks what a station for loading items does in its first frame: the left hand reaches for the
 * door if the station knows the hands and the handle, and the markers after the first hide in
 * either case. The fixture builds the station without those two references, and the test sets them
 * or leaves them out before it runs the frame. Each variant gets a world of its own, since the
 * frame changes the markers.
 */
#include "support/EngineFixture.h"

#include "platform/ik/InteractionObject.h"
#include "platform/ik/InteractionSystem.h"
#include "stations/ItemLoading.h"

#include <gtest/gtest.h>

namespace furrow::testing {
namespace {

/// A drag-phase station with three items and their markers, and a driver whose left hand can
/// reach for a door.
struct Loading : EngineFixture {
    ItemLoading* station = nullptr;
    GameObject* driver = nullptr;
    GameObject* door = nullptr;
    std::vector<GameObject*> markers;

    Loading() {
        GameObject* holder = engine.CreateGameObject("Station");
        station = holder->AddComponent<ItemLoading>();
        driver = engine.CreateGameObject("Driver");
        door = engine.CreateGameObject("Door");
        for (int k = 0; k < 3; ++k) {
            GameObject* item = engine.CreateGameObject("D" + std::to_string(k), &holder->transform());
            item->transform().setPosition({-10, static_cast<float>(k), 0});
            station->itemsToPick2.emplace_back(item);
            // Marker k goes with item k. The station gets the transform, while the list keeps the
            // object itself, whose active state the test reads later.
            GameObject* marker = engine.CreateGameObject("M" + std::to_string(k), &holder->transform());
            station->itemPos2.emplace_back(&marker->transform());
            markers.push_back(marker);
        }
    }
};

TEST(ItemLoadingStart, TheLeftHandReachesAndTheMarkersAfterTheFirstHideWithOrWithoutTheHand) {
    for (const bool withHand : {true, false}) {
        SCOPED_TRACE(withHand ? "with the hand" : "without the hand");
        Loading world;
        // Both components exist in either variant and only the station's references differ, so an
        // idle hand is due to the missing references.
        auto* hands = world.driver->AddComponent<InteractionSystem>();
        auto* handle = world.door->AddComponent<InteractionObject>();
        if (withHand) {
            world.station->isystem = hands;
            world.station->button = handle;
        }
        world.engine.runFrame();
        EXPECT_EQ(hands->interactionObject(IkEffector::LeftHand), withHand ? handle : nullptr);
        EXPECT_EQ(world.traced("ik").size(), withHand ? 1u : 0u);
        EXPECT_TRUE(world.markers[0]->activeSelf());
        EXPECT_FALSE(world.markers[1]->activeSelf());
        EXPECT_FALSE(world.markers[2]->activeSelf());
        EXPECT_EQ(world.log.count("Number0"), 0u); // the drag phase waits to be started
    }
}

} // namespace
} // namespace furrow::testing
