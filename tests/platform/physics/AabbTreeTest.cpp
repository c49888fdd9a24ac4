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
    for (std::uint32_t i = 0; i < 300; ++i) {
        tree.remove(leaves[i]);
        leaves[i] = -1;
    }
    for (std::uint32_t i = 300; i < 400; ++i) {
        boxes[i] = randomBox();
        tree.move(leaves[i], boxes[i]);
    }
    check();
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
    const std::int32_t again = tree.insert(boxAt({0, 0, 0}, {1, 1, 1}), 7);
    EXPECT_LT(again, 127); // from the freed nodes
    EXPECT_EQ(queried(tree, boxAt({0, 0, 0}, {1, 1, 1})), (std::set<std::uint32_t>{7}));
}

} // namespace
} // namespace furrow::testing
