/*
 * Checks a tree of bounding boxes against a plain loop over the same boxes, which gives the
 * expected answer for each random probe. The tests keep the leaf number that an insert or a build
 * returns, since it is the handle for moving and removing, and mark a removed one with -1. Fixed
 * seeds make a failure repeatable. Other tests cover the tree's height, rays, reuse of nodes and
 * queries that begin below the root.
 */
#include "platform/physics/AabbTree.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <set>

namespace furrow::testing {
namespace {

Aabb boxAt(Vec3 low, Vec3 size) {
    return {low, low + size};
}

// Collects the items in a set, and the inner check fails if the tree reports one twice, which the
// set alone would hide.
std::set<std::uint32_t> queried(const AabbTree& tree, const Aabb& box) {
    std::set<std::uint32_t> found;
    tree.query(box, [&](std::uint32_t item) { EXPECT_TRUE(found.insert(item).second); });
    return found;
}

TEST(AabbTree, QueriesFindExactlyTheOverlappingBoxesThroughInsertsMovesAndRemoves) {
    for (const unsigned seed : {1u, 2u, 3u}) {
        SCOPED_TRACE(seed);
        std::mt19937 random(seed);
        std::uniform_real_distribution<float> place(-50, 50);
        std::uniform_real_distribution<float> extent(0.1f, 4);
        AabbTree tree;
        std::vector<std::pair<std::int32_t, Aabb>> live; // leaf and box, by item number
        // Squeezing y to a tenth, -5 to 5, packs the boxes into a flat layer so that probes
        // overlap some of them more often.
        const auto randomBox = [&] {
            return boxAt({place(random), place(random) * 0.1f, place(random)},
                         {extent(random), extent(random), extent(random)});
        };
        for (std::uint32_t i = 0; i < 400; ++i) {
            const Aabb box = randomBox();
            live.emplace_back(tree.insert(box, i), box);
        }
        for (int round = 0; round < 600; ++round) {
            const std::uint32_t item = static_cast<std::uint32_t>(random() % live.size());
            // References into the list, so the branches below update it. A removed item is
            // inserted again under its old number; a live one is removed every third round and
            // moved otherwise. A move returns no new leaf, so the number has to stay valid.
            auto& [leaf, box] = live[item];
            if (leaf < 0) {
                box = randomBox();
                leaf = tree.insert(box, item);
                continue;
            }
            if (round % 3 == 0) {
                tree.remove(leaf);
                leaf = -1;
            } else {
                box = randomBox();
                tree.move(leaf, box);
            }
        }
        for (int q = 0; q < 50; ++q) {
            const Aabb probe = randomBox();
            std::set<std::uint32_t> expected;
            for (std::uint32_t i = 0; i < live.size(); ++i) {
                if (live[i].first >= 0 && live[i].second.overlaps(probe)) {
                    // Asks the tree for the item instead of using i, which also checks that a leaf
                    // still carries its own item.
                    expected.insert(tree.item(live[i].first));
                }
            }
            EXPECT_EQ(queried(tree, probe), expected);
        }
    }
}

TEST(AabbTree, StaysShallowWhenBoxesArriveSortedAlongALine) {
    AabbTree tree;
    for (std::uint32_t i = 0; i < 4096; ++i) {
        tree.insert(boxAt({static_cast<float>(i) * 2, 0, 0}, {1, 1, 1}), i);
    }
    // A balanced tree of 4096 leaves is 13 levels; a list would be 4096.
    EXPECT_LE(tree.height(), 20);
    // The probe spans x from 100.5 to 103.5. Box i starts at 2i and is 1 wide, so box 50 covers
    // 100 to 101, box 51 covers 102 to 103, and box 52 begins only at 104.
    EXPECT_EQ(queried(tree, boxAt({100.5f, 0, 0}, {3, 1, 1})), (std::set<std::uint32_t>{50, 51}));
}

TEST(AabbTree, ABuiltTreeIsBalancedFindsExactlyTheOverlappingBoxesAndTakesChangesAfter) {
    std::mt19937 random(5);
    std::uniform_real_distribution<float> place(-50, 50);
    std::uniform_real_distribution<float> extent(0.1f, 4);
    const auto randomBox = [&] {
        return boxAt({place(random), place(random) * 0.1f, place(random)},
                     {extent(random), extent(random), extent(random)});
    };
    std::vector<Aabb> boxes;
    for (int i = 0; i < 1000; ++i) {
        boxes.push_back(randomBox());
    }
    boxes.push_back(boxes[10]); // the same box twice
    AabbTree tree;
    tree.insert(randomBox(), 9999); // replaced by the build
    std::vector<std::int32_t> leaves = tree.build(boxes);
    EXPECT_EQ(tree.height(), 11); // 1001 leaves halved at every level: 2^10 < 1001 <= 2^11
    // Captures by reference, so the second call compares against the boxes and leaves as changed
    // below.
    const auto check = [&] {
        for (int q = 0; q < 50; ++q) {
            const Aabb probe = randomBox();
            std::set<std::uint32_t> expected;
            for (std::uint32_t i = 0; i < boxes.size(); ++i) {
                if (leaves[i] >= 0 && boxes[i].overlaps(probe)) {
                    expected.insert(i);
                }
            }
            EXPECT_EQ(queried(tree, probe), expected);
        }
    };
    check();
    // This removes box 10 but not its twin at index 1000, so the tree has to tell two leaves with
    // equal boxes apart.
    for (std::uint32_t i = 0; i < 300; ++i) {
        tree.remove(leaves[i]);
        leaves[i] = -1;
    }
    for (std::uint32_t i = 300; i < 400; ++i) {
        boxes[i] = randomBox();
        tree.move(leaves[i], boxes[i]);
    }
    check();
    // Building from nothing has to drop the 701 leaves still in the tree.
    EXPECT_TRUE(tree.build({}).empty());
    EXPECT_TRUE(tree.empty());
}

TEST(AabbTree, RayQueriesFindTheBoxesAlongTheRayWithinItsLength) {
    AabbTree tree;
    tree.insert(boxAt({-1, -1, 5}, {2, 2, 1}), 0);  // ahead
    tree.insert(boxAt({-1, -1, 20}, {2, 2, 1}), 1); // ahead, beyond 10
    tree.insert(boxAt({5, -1, 5}, {2, 2, 1}), 2);   // beside
    tree.insert(boxAt({-1, -1, -6}, {2, 2, 1}), 3); // behind
    tree.insert(boxAt({0, -1, 8}, {2, 2, 1}), 4);   // its face on the ray's line, parallel to it
    std::set<std::uint32_t> found;
    // The ray runs along x = 0, exactly on a face of box 4, and its x direction is 0. A test that
    // divides by the direction meets 0 / 0 there, and the box must still count as hit.
    tree.queryRay(Ray({0, 0, 0}, {0, 0, 1}), 10, [&](std::uint32_t item) { found.insert(item); });
    EXPECT_EQ(found, (std::set<std::uint32_t>{0, 4}));
}

TEST(AabbTree, RemovingEveryLeafEmptiesItAndNodesAreReused) {
    AabbTree tree;
    std::vector<std::int32_t> leaves;
    for (std::uint32_t i = 0; i < 64; ++i) {
        leaves.push_back(tree.insert(boxAt({static_cast<float>(i), 0, 0}, {1, 1, 1}), i));
    }
    for (const std::int32_t leaf : leaves) {
        tree.remove(leaf);
    }
    EXPECT_TRUE(tree.empty());
    EXPECT_EQ(tree.height(), 0);
    // 64 leaves need 63 inner nodes, 127 in all with numbers 0 to 126. A lower number than 127
    // shows that the storage did not grow.
    const std::int32_t again = tree.insert(boxAt({0, 0, 0}, {1, 1, 1}), 7);
    EXPECT_LT(again, 127); // from the freed nodes
    EXPECT_EQ(queried(tree, boxAt({0, 0, 0}, {1, 1, 1})), (std::set<std::uint32_t>{7}));
}

// A query begun where startFor points finds the same items in the same order as one from the
// root, for every box within the start's area, until the tree changes in any way.
TEST(AabbTree, AQueryFromAStartFindsWhatOneFromTheRootFindsUntilTheTreeChanges) {
    std::mt19937 random(11);
    std::uniform_real_distribution<float> place(-60, 60);
    std::uniform_real_distribution<float> extent(0.2f, 3);
    AabbTree tree;
    std::vector<std::int32_t> leaves;
    for (std::uint32_t i = 0; i < 600; ++i) {
        leaves.push_back(
            tree.insert(boxAt({place(random), 0, place(random)}, {extent(random), 1, extent(random)}), i));
    }
    const auto inOrder = [](auto&& query) {
        std::vector<std::uint32_t> items;
        query([&](std::uint32_t item) { items.push_back(item); });
        return items;
    };
    int found = 0;
    for (int round = 0; round < 40; ++round) {
        const Aabb area = boxAt({place(random), -1, place(random)}, {20, 3, 20});
        const AabbTree::Start start = tree.startFor(area);
        for (int q = 0; q < 20; ++q) {
            std::uniform_real_distribution<float> within(0, 14);
            // The offset is below 14 and the probe is 6 wide, so it ends within the area's 20; in
            // y it covers -0.5 to 1.5 of -1 to 2.
            const Aabb probe = boxAt(area.min + Vec3(within(random), 0.5f, within(random)), {6, 2, 6});
            ASSERT_TRUE(tree.serves(start, probe));
            const auto fromRoot = inOrder([&](auto visit) { tree.query(probe, visit); });
            EXPECT_EQ(inOrder([&](auto visit) { tree.query(start, probe, visit); }), fromRoot);
            found += static_cast<int>(fromRoot.size());
        }
        EXPECT_FALSE(tree.serves(start, boxAt(area.min - Vec3(1), {2, 2, 2})))
            << "a box reaching out of the area";
        // Every kind of change makes the start stale.
        switch (round % 3) {
        case 0:
            // Each round takes a different early leaf, so no leaf removed in one round is touched
            // again in a later one.
            tree.move(leaves[round], boxAt(area.min, {1, 1, 1}));
            break;
        case 1:
            leaves.push_back(tree.insert(boxAt(area.min, {1, 1, 1}), 1000 + round));
            break;
        default:
            tree.remove(leaves[round]);
            break;
        }
        // This box lies wholly inside the area, so only the change to the tree can be the reason
        // for refusing it.
        EXPECT_FALSE(tree.serves(start, boxAt(area.min + Vec3(1), {1, 1, 1})));
    }
    EXPECT_GT(found, 100); // the probes met boxes often enough to prove something
}

} // namespace
} // namespace furrow::testing
