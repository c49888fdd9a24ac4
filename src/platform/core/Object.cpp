#include "platform/core/Object.h"

#include <vector>

namespace furrow {

namespace {

struct Slot {
    Object* object = nullptr;
    std::uint32_t generation = 1;
};

// One table for the whole program: ids stay unique across engines that a test creates one after
// another, so a stale id from an earlier engine can never resolve to a new object.
struct SlotTable {
    std::vector<Slot> slots{Slot{}}; // slot 0 is never used, so index 0 reads as null
    std::vector<std::uint32_t> freeSlots;
    std::uint64_t removals = 0;

    ObjectId acquire(Object* object) {
        std::uint32_t index = 0;
        if (!freeSlots.empty()) {
            index = freeSlots.back();
            freeSlots.pop_back();
        } else {
            index = static_cast<std::uint32_t>(slots.size());
            slots.push_back(Slot{});
        }
        slots[index].object = object;
        return ObjectId{index, slots[index].generation};
    }

    void release(ObjectId id) {
        Slot& slot = slots[id.index];
        slot.object = nullptr;
        if (++slot.generation == 0) {
            slot.generation = 1;
        }
        freeSlots.push_back(id.index);
        ++removals;
    }
};

SlotTable& table() {
    static SlotTable instance;
    return instance;
}

} // namespace

Object::Object()
    : id_(table().acquire(this)) {}

Object::~Object() {
    table().release(id_);
}

Object* Object::resolve(ObjectId id) noexcept {
    if (id.isNull()) {
        return nullptr;
    }
    const auto& slots = table().slots;
    if (id.index >= slots.size() || slots[id.index].generation != id.generation) {
        return nullptr;
    }
    return slots[id.index].object;
}

std::uint64_t Object::removals() noexcept {
    return table().removals;
}

} // namespace furrow
