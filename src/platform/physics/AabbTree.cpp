/*
 * Keeps boxes in a binary tree so that a query can skip whole branches. Leaves hold an item each,
 * inner nodes the merged box of their two children, and all of them sit in one array, linked by
 * index, with freed slots chained for reuse. The tree is either built in one go or changed leaf by
 * leaf; single changes refit and rebalance the path up to the root. Every change to the contents
 * raises a version, which invalidates the starting points handed out for repeated queries in one
 * area.
 */
#include "platform/physics/AabbTree.h"

#include <algorithm>
#include <limits>

namespace furrow {

namespace {

Aabb merged(const Aabb& a, const Aabb& b) noexcept {
    return {glm::min(a.min, b.min), glm::max(a.max, b.max)};
}

/// Half the surface of the box: what a query pays for descending into it, in proportion.
float surface(const Aabb& box) noexcept {
    const Vec3 d = box.max - box.min;
    return d.x * d.y + d.y * d.z + d.z * d.x;
}

} // namespace

// A zero direction component gives an infinite inverse, which hits() relies on. Distances count in
// lengths of `direction`, so `maxDistance` is a true distance only for a unit vector.
AabbTree::RaySlabs::RaySlabs(const Ray& ray, float maxDistance) noexcept
    : origin(ray.origin)
    , inverse(1.0f / ray.direction.x, 1.0f / ray.direction.y, 1.0f / ray.direction.z)
    , maxDistance(maxDistance) {}

// Intersects the ray's intervals inside the three slabs; the box is hit while the common interval
// is not empty. With origin 0 and direction 2 on an axis, a slab from 4 to 6 is crossed from t = 2
// to 3. Starting `enter` at 0 rejects boxes behind the origin and accepts one that surrounds it; a
// mere touch counts as a hit.
bool AabbTree::RaySlabs::hits(const Aabb& box) const noexcept {
    float enter = 0;
    float leave = maxDistance;
    for (int axis = 0; axis < 3; ++axis) {
        float t0 = (box.min[axis] - origin[axis]) * inverse[axis];
        float t1 = (box.max[axis] - origin[axis]) * inverse[axis];
        if (t0 != t0 || t1 != t1) {
            // Parallel to this slab with the origin on its face (0 * inf): inside along this axis.
            if (origin[axis] < box.min[axis] || origin[axis] > box.max[axis]) {
                return false;
            }
            continue;
        }
        // A negative direction meets the max face first.
        if (t0 > t1) {
            std::swap(t0, t1);
        }
        enter = std::max(enter, t0);
        leave = std::min(leave, t1);
        if (enter > leave) {
            return false;
        }
    }
    return true;
}

// Takes the slot freed last, or grows the array. Growing can move the nodes, so no Node reference
// may be held across this call; callers keep indices.
std::int32_t AabbTree::allocate() {
    if (free_ != kNone) {
        const std::int32_t node = free_;
        free_ = nodes_[node].parent;
        nodes_[node] = Node{};
        return node;
    }
    nodes_.emplace_back();
    return static_cast<std::int32_t>(nodes_.size() - 1);
}

// While a slot is free, its `parent` is the link to the next free slot and its height is -1. The
// caller must have unlinked the node first.
void AabbTree::release(std::int32_t node) {
    nodes_[node] = Node{};
    nodes_[node].parent = free_;
    nodes_[node].height = -1;
    free_ = node;
}

std::int32_t AabbTree::insert(const Aabb& box, std::uint32_t item) {
    ++version_;
    const std::int32_t leaf = allocate();
    nodes_[leaf].box = box;
    nodes_[leaf].item = item;
    insertLeaf(leaf);
    return leaf;
}

void AabbTree::remove(std::int32_t leaf) {
    ++version_;
    removeLeaf(leaf);
    release(leaf);
}

// The leaf keeps its slot, so the caller's index stays valid. The parent slot that removeLeaf
// frees is the one insertLeaf takes again, so moving does not grow the array.
void AabbTree::move(std::int32_t leaf, const Aabb& box) {
    ++version_;
    removeLeaf(leaf);
    nodes_[leaf].box = box;
    insertLeaf(leaf);
}

void AabbTree::clear() noexcept {
    ++version_;
    nodes_.clear();
    root_ = kNone;
    free_ = kNone;
}

// Replaces the whole contents, so earlier leaf indices become void. Result `i` is the leaf of
// `boxes[i]`, whose item is `i`.
std::vector<std::int32_t> AabbTree::build(const std::vector<Aabb>& boxes) {
    clear();
    std::vector<std::int32_t> leaves(boxes.size(), kNone);
    if (boxes.empty()) {
        return leaves;
    }
    // A tree of n leaves has n - 1 inner nodes: 3 boxes need 5 slots.
    nodes_.reserve(2 * boxes.size() - 1);
    std::vector<std::uint32_t> order(boxes.size());
    for (std::uint32_t i = 0; i < order.size(); ++i) {
        order[i] = i;
    }
    root_ = buildRange(boxes, order, 0, order.size(), leaves);
    return leaves;
}

std::int32_t AabbTree::buildRange(const std::vector<Aabb>& boxes, std::vector<std::uint32_t>& order,
                                  std::size_t begin, std::size_t end, std::vector<std::int32_t>& leaves) {
    const std::int32_t node = allocate(); // a node before its subtree: the walk's order
    if (end - begin == 1) {
        const std::uint32_t item = order[begin];
        nodes_[node].box = boxes[item];
        nodes_[node].item = item;
        leaves[item] = node;
        return node;
    }
    // Works on min + max, twice the centre: halving would not change the order or the widest axis.
    Vec3 low{std::numeric_limits<float>::max()};
    Vec3 high{std::numeric_limits<float>::lowest()};
    for (std::size_t i = begin; i < end; ++i) {
        const Aabb& box = boxes[order[i]];
        low = glm::min(low, box.min + box.max);
        high = glm::max(high, box.min + box.max);
    }
    const Vec3 spread = high - low;
    const int axis = spread.x >= spread.y && spread.x >= spread.z ? 0 : spread.y >= spread.z ? 1 : 2;
    // Splits by count, so both halves are non-empty and their heights differ by at most one: 5
    // items become 2 and 3.
    const std::size_t middle = begin + (end - begin) / 2;
    // Ties go by item, so the same boxes always make the same tree.
    std::nth_element(order.begin() + static_cast<std::ptrdiff_t>(begin),
                     order.begin() + static_cast<std::ptrdiff_t>(middle),
                     order.begin() + static_cast<std::ptrdiff_t>(end), [&](std::uint32_t a, std::uint32_t b) {
                         const float ca = boxes[a].min[axis] + boxes[a].max[axis];
                         const float cb = boxes[b].min[axis] + boxes[b].max[axis];
                         return ca < cb || (ca == cb && a < b);
                     });
    const std::int32_t child1 = buildRange(boxes, order, begin, middle, leaves);
    const std::int32_t child2 = buildRange(boxes, order, middle, end, leaves);
    // Taken only after both recursive calls, since they allocate.
    Node& joined = nodes_[node];
    joined.child1 = child1;
    joined.child2 = child2;
    joined.box = merged(nodes_[child1].box, nodes_[child2].box);
    joined.height = 1 + std::max(nodes_[child1].height, nodes_[child2].height);
    nodes_[child1].parent = node;
    nodes_[child2].parent = node;
    return node;
}

// Descends while just one child overlaps `area`. The branches passed over cannot touch any box
// inside `area`, so queries for such boxes may begin at the returned node. An empty tree gives
// kNone.
AabbTree::Start AabbTree::startFor(const Aabb& area) const noexcept {
    std::int32_t node = root_;
    while (node != kNone && !nodes_[node].leaf()) {
        const Node& here = nodes_[node];
        const bool first = nodes_[here.child1].box.overlaps(area);
        const bool second = nodes_[here.child2].box.overlaps(area);
        if (first == second) {
            break; // a query may have to look down both branches (or neither)
        }
        node = first ? here.child1 : here.child2;
    }
    return {area, node, version_};
}

// Any change to the tree retires a start, because its node may have been freed or moved elsewhere.
bool AabbTree::serves(const Start& start, const Aabb& box) const noexcept {
    return start.version == version_ && start.area.contains(box);
}

void AabbTree::insertLeaf(std::int32_t leaf) {
    if (root_ == kNone) {
        root_ = leaf;
        nodes_[leaf].parent = kNone;
        return;
    }
    // Down to the sibling whose pairing with the new box adds the least surface, counting what
    // every ancestor grows by on the way.
    const Aabb box = nodes_[leaf].box;
    std::int32_t index = root_;
    while (!nodes_[index].leaf()) {
        const Node& node = nodes_[index];
        const float area = surface(node.box);
        const float combined = surface(merged(node.box, box));
        // Stopping here costs the new parent plus this node's growth above it. Going down costs
        // the growth here plus the child's own. If a surface of 10 grows to 12, stopping costs 24
        // and `inherited` is 4; an inner child growing from 6 to 7 then costs 5, so the walk
        // descends.
        const float here = 2 * combined;
        const float inherited = 2 * (combined - area);
        const auto descend = [&](std::int32_t child) {
            const Aabb& childBox = nodes_[child].box;
            const float grown = surface(merged(childBox, box));
            return (nodes_[child].leaf() ? grown : grown - surface(childBox)) + inherited;
        };
        const float cost1 = descend(node.child1);
        const float cost2 = descend(node.child2);
        if (here < cost1 && here < cost2) {
            break;
        }
        index = cost1 <= cost2 ? node.child1 : node.child2;
    }
    const std::int32_t sibling = index;
    const std::int32_t oldParent = nodes_[sibling].parent;
    // A leaf cannot take children, so a new inner node replaces the sibling and holds both.
    const std::int32_t newParent = allocate();
    Node& joined = nodes_[newParent];
    joined.parent = oldParent;
    joined.box = merged(box, nodes_[sibling].box);
    joined.height = nodes_[sibling].height + 1;
    joined.child1 = sibling;
    joined.child2 = leaf;
    if (oldParent != kNone) {
        replaceChild(oldParent, sibling, newParent);
    } else {
        root_ = newParent;
    }
    nodes_[sibling].parent = newParent;
    nodes_[leaf].parent = newParent;
    refitUpwards(newParent);
}

// Unlinks the leaf without freeing it, which is left to remove(); move() reuses it. The sibling
// takes the parent's place, as an inner node must have two children.
void AabbTree::removeLeaf(std::int32_t leaf) {
    if (leaf == root_) {
        root_ = kNone;
        return;
    }
    const std::int32_t parent = nodes_[leaf].parent;
    const std::int32_t grandParent = nodes_[parent].parent;
    const std::int32_t sibling =
        nodes_[parent].child1 == leaf ? nodes_[parent].child2 : nodes_[parent].child1;
    if (grandParent != kNone) {
        replaceChild(grandParent, parent, sibling);
        nodes_[sibling].parent = grandParent;
        release(parent);
        refitUpwards(grandParent);
    } else {
        // The sibling's subtree is unchanged and has nothing above it, so no refit is needed.
        root_ = sibling;
        nodes_[sibling].parent = kNone;
        release(parent);
    }
    nodes_[leaf].parent = kNone;
}

// Changes only the downward link; callers set the child's `parent` themselves. `oldChild` must be
// one of the two children, as the second is assumed without a check.
void AabbTree::replaceChild(std::int32_t parent, std::int32_t oldChild, std::int32_t newChild) {
    Node& node = nodes_[parent];
    if (node.child1 == oldChild) {
        node.child1 = newChild;
    } else {
        node.child2 = newChild;
    }
}

// Goes from the lowest changed node to the root, so the children's boxes and heights are already
// right when a node is recomputed. Balancing may put another node in this position, hence the
// reassigned index.
void AabbTree::refitUpwards(std::int32_t index) {
    while (index != kNone) {
        index = balance(index);
        Node& node = nodes_[index];
        const Node& c1 = nodes_[node.child1];
        const Node& c2 = nodes_[node.child2];
        node.height = 1 + std::max(c1.height, c2.height);
        node.box = merged(c1.box, c2.box);
        index = node.parent;
    }
}

// Returns the index of the node now at the top of this subtree. Only inner nodes are rewired, so
// leaf indices held by callers survive.
std::int32_t AabbTree::balance(std::int32_t a) {
    Node& A = nodes_[a];
    if (A.leaf() || A.height < 2) {
        return a;
    }
    const std::int32_t b = A.child1;
    const std::int32_t c = A.child2;
    const std::int32_t skew = nodes_[c].height - nodes_[b].height;
    // The taller child takes A's place; A keeps its other child and the shorter grandchild.
    const auto rotateUp = [&](std::int32_t up, std::int32_t stays) {
        // A child two levels taller than its sibling cannot be a leaf, so both grandchildren
        // exist.
        Node& U = nodes_[up];
        const std::int32_t g1 = U.child1;
        const std::int32_t g2 = U.child2;
        // Keeping the taller grandchild up is what lowers the subtree. With `stays` of height 1
        // and grandchildren of 2 and 1, A drops to height 2 and `up` ends at 3, where A stood at
        // 4.
        const bool firstTaller = nodes_[g1].height > nodes_[g2].height;
        const std::int32_t kept = firstTaller ? g1 : g2;  // stays under `up`
        const std::int32_t given = firstTaller ? g2 : g1; // goes under A
        U.child1 = a;
        U.child2 = kept;
        U.parent = A.parent;
        A.parent = up;
        if (U.parent != kNone) {
            replaceChild(U.parent, a, up);
        } else {
            root_ = up;
        }
        if (A.child1 == up) {
            A.child1 = given;
        } else {
            A.child2 = given;
        }
        nodes_[given].parent = a;
        // A comes first, since it is now a child of `up` and goes into its box and height.
        A.box = merged(nodes_[stays].box, nodes_[given].box);
        A.height = 1 + std::max(nodes_[stays].height, nodes_[given].height);
        U.box = merged(A.box, nodes_[kept].box);
        U.height = 1 + std::max(A.height, nodes_[kept].height);
        return up;
    };
    if (skew > 1) {
        return rotateUp(c, b);
    }
    if (skew < -1) {
        return rotateUp(b, c);
    }
    return a;
}

} // namespace furrow
