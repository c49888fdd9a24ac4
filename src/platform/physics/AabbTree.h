#pragma once
// A dynamic bounding-volume tree of axis-aligned boxes: insert, remove and move are logarithmic,
// and a box or ray query visits only the branches it overlaps, whatever the boxes' layout (no
// axis is favoured, so a column of boxes costs no more than a row). Leaves carry an item number
// chosen by the owner. Insertion picks the sibling that grows the tree's surface least and the
// tree is kept balanced by rotations, so its height stays logarithmic whatever the order of
// insertion. Everything is deterministic: the same operations give the same tree.

#include "platform/core/Ray.h"
#include "platform/physics/Shape.h"

#include <cstdint>
#include <type_traits>
#include <vector>

namespace furrow {

class AabbTree {
public:
    static constexpr std::int32_t kNone = -1;

    /// A new leaf for `item` with `box`; returns its node, which stays valid until removed.
    std::int32_t insert(const Aabb& box, std::uint32_t item);
    void remove(std::int32_t leaf);
    /// Gives a leaf a new box (a remove and an insert, keeping the node number).
    void move(std::int32_t leaf, const Aabb& box);
    /// Removes every leaf at once.
    void clear() noexcept;
    /// Replaces the tree by one built at once from `boxes` (leaf i carries item i), halving the
    /// boxes along their longest spread at every level: balanced, and laid out in memory in the
    /// order a query walks it. Returns the leaf of each box.
    std::vector<std::int32_t> build(const std::vector<Aabb>& boxes);
    [[nodiscard]] const Aabb& box(std::int32_t leaf) const noexcept { return nodes_[leaf].box; }
    [[nodiscard]] std::uint32_t item(std::int32_t leaf) const noexcept { return nodes_[leaf].item; }
    [[nodiscard]] bool empty() const noexcept { return root_ == kNone; }
    /// Levels from the root to the deepest leaf (0 when empty); for tests of the balance.
    [[nodiscard]] int height() const noexcept { return root_ == kNone ? 0 : nodes_[root_].height + 1; }

    /// Calls `visit(item)`, or `visit(item, leafBox)`, for every leaf whose box overlaps `box`.
    template <class Visit>
    void query(const Aabb& box, Visit&& visit) const {
        walk(
            root_, [&](const Aabb& node) { return node.overlaps(box); }, visit);
    }

    /// Where queries for boxes within `area` can begin while the tree stays as it is: the
    /// deepest node on the way down from the root beside which no branch overlaps `area`. A query
    /// begun there visits what one from the root does, in the same order, only sooner.
    struct Start {
        Aabb area;
        std::int32_t node = kNone;
        std::uint64_t version = 0; // of the tree it was found in; 0: none
    };
    [[nodiscard]] Start startFor(const Aabb& area) const noexcept;
    /// Whether a query for `box` can begin at `start`.
    [[nodiscard]] bool serves(const Start& start, const Aabb& box) const noexcept;
    /// As query(box, visit), begun at `start`, which must serve `box`.
    template <class Visit>
    void query(const Start& start, const Aabb& box, Visit&& visit) const {
        walk(
            start.node, [&](const Aabb& node) { return node.overlaps(box); }, visit);
    }
    /// Calls `visit(item)` for every leaf whose box the ray enters within `maxDistance`.
    template <class Visit>
    void queryRay(const Ray& ray, float maxDistance, Visit&& visit) const {
        const RaySlabs slabs(ray, maxDistance);
        walk(
            root_, [&](const Aabb& node) { return slabs.hits(node); }, visit);
    }

private:
    struct Node {
        Aabb box;
        std::int32_t parent = kNone;
        std::int32_t child1 = kNone; // kNone for a leaf
        std::int32_t child2 = kNone;
        std::int32_t height = 0; // 0 for a leaf
        std::uint32_t item = 0;
        [[nodiscard]] bool leaf() const noexcept { return child1 == kNone; }
    };
    /// A ray prepared for box tests: the slab method with inverse directions.
    struct RaySlabs {
        RaySlabs(const Ray& ray, float maxDistance) noexcept;
        [[nodiscard]] bool hits(const Aabb& box) const noexcept;
        Vec3 origin;
        Vec3 inverse;
        float maxDistance;
    };

    template <class Overlaps, class Visit>
    void walk(std::int32_t from, Overlaps&& overlaps, Visit&& visit) const {
        if (from == kNone) {
            return;
        }
        stack_.clear();
        stack_.push_back(from);
        while (!stack_.empty()) {
            const Node& node = nodes_[stack_.back()];
            stack_.pop_back();
            if (!overlaps(node.box)) {
                continue;
            }
            if (node.leaf()) {
                if constexpr (std::is_invocable_v<Visit, std::uint32_t, const Aabb&>) {
                    visit(node.item, node.box);
                } else {
                    visit(node.item);
                }
            } else {
                stack_.push_back(node.child2);
                stack_.push_back(node.child1);
            }
        }
    }

    std::int32_t buildRange(const std::vector<Aabb>& boxes, std::vector<std::uint32_t>& order,
                            std::size_t begin, std::size_t end, std::vector<std::int32_t>& leaves);
    std::int32_t allocate();
    void release(std::int32_t node);
    void insertLeaf(std::int32_t leaf);
    void removeLeaf(std::int32_t leaf);
    /// Refits and rebalances every node from `node` up to the root.
    void refitUpwards(std::int32_t node);
    /// Rotates the subtree at `a` when one side is more than one level taller; returns its new root.
    std::int32_t balance(std::int32_t a);
    void replaceChild(std::int32_t parent, std::int32_t oldChild, std::int32_t newChild);

    std::vector<Node> nodes_;
    std::int32_t root_ = kNone;
    std::int32_t free_ = kNone; // free nodes chained through `parent`
    std::uint64_t version_ = 1; // moves on with every change of a box or of the tree's shape
    mutable std::vector<std::int32_t> stack_;
};

} // namespace furrow
