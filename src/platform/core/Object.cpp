#include "platform/core/Object.h"

#include <sys/mman.h>

#include <cstdint>
#include <memory_resource>
#include <new>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#define FURROW_OBJECT_MEMORY_CHECKED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define FURROW_OBJECT_MEMORY_CHECKED 1
#endif
#endif

namespace furrow {

namespace {

#ifndef FURROW_OBJECT_MEMORY_CHECKED
/// Memory mapped in whole large pages (2 MiB), which the kernel is asked to back with large pages.
class LargePages final : public std::pmr::memory_resource {
    static constexpr std::size_t kPage = std::size_t{2} << 20;

    void* do_allocate(std::size_t bytes, std::size_t /*alignment*/) override {
        const std::size_t size = (bytes + kPage - 1) / kPage * kPage;
        // One page more than asked, so that a page boundary can be chosen as the start.
        void* mapped =
            mmap(nullptr, size + kPage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (mapped == MAP_FAILED) {
            throw std::bad_alloc();
        }
        auto* first = static_cast<char*>(mapped);
        char* start = first + (kPage - reinterpret_cast<std::uintptr_t>(first) % kPage) % kPage;
        if (start != first) {
            munmap(first, static_cast<std::size_t>(start - first));
        }
        if (const std::size_t after = static_cast<std::size_t>(first + size + kPage - (start + size));
            after > 0) {
            munmap(start + size, after);
        }
        madvise(start, size, MADV_HUGEPAGE); // advice only: without large pages it still works
        return start;
    }
    void do_deallocate(void* memory, std::size_t bytes, std::size_t /*alignment*/) override {
        munmap(memory, (bytes + kPage - 1) / kPage * kPage);
    }
    [[nodiscard]] bool do_is_equal(const std::pmr::memory_resource& other) const noexcept override {
        return this == &other;
    }
};

/// Objects are a few hundred bytes; the rare large one has a block of its own.
constexpr std::size_t kLargestPooled = 4096;

/// Blocks by size class, refilled from ever larger runs of large pages. It lives as long as the
/// program (objects may be removed by static destructors), so it is never destroyed.
std::pmr::memory_resource& objectMemory() {
    static auto* const memory = [] {
        auto* pages = new LargePages();
        auto* runs = new std::pmr::monotonic_buffer_resource(std::size_t{2} << 20, pages);
        return new std::pmr::unsynchronized_pool_resource(std::pmr::pool_options{0, kLargestPooled}, runs);
    }();
    return *memory;
}
#endif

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

#ifndef FURROW_OBJECT_MEMORY_CHECKED
void* Object::operator new(std::size_t size) {
    return size <= kLargestPooled ? objectMemory().allocate(size, alignof(std::max_align_t))
                                  : ::operator new(size);
}

void Object::operator delete(void* memory, std::size_t size) noexcept {
    if (size <= kLargestPooled) {
        objectMemory().deallocate(memory, size, alignof(std::max_align_t));
    } else {
        ::operator delete(memory);
    }
}
#else
// Under the address sanitizer every object has a block of its own, so that it can catch a use
// of a removed object.
void* Object::operator new(std::size_t size) {
    return ::operator new(size);
}

void Object::operator delete(void* memory, std::size_t /*size*/) noexcept {
    ::operator delete(memory);
}
#endif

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
