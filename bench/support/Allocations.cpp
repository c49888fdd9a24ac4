/*
 * Counts heap use by replacing the global operator new and delete. Single and array forms end in
 * one allocating function and in release(), which update shared counters with relaxed atomics. The
 * bench functions read those counters.
 */
#include "Allocations.h"

#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<long> allocations{0};
std::atomic<long> deletions{0};
std::atomic<long> liveBytes{0};

void release(void* p) noexcept {
    if (p != nullptr) {
        deletions.fetch_add(1, std::memory_order_relaxed);
        // The size must be read before the block is freed. Asking the allocator on both sides
        // makes the amounts cancel, whatever size was requested.
        liveBytes.fetch_sub(static_cast<long>(malloc_usable_size(p)), std::memory_order_relaxed);
        std::free(p);
    }
}
} // namespace

// GCC pairs the replaced operators with malloc/free as if they were the library's own.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, which would be taken for exhausted memory and throw, so an empty
    // request asks for one byte.
    if (void* p = std::malloc(size == 0 ? 1 : size)) {
        liveBytes.fetch_add(static_cast<long>(malloc_usable_size(p)), std::memory_order_relaxed);
        return p;
    }
    throw std::bad_alloc();
}

void* operator new[](std::size_t size) {
    return operator new(size);
}
void operator delete(void* p) noexcept {
    release(p);
}
void operator delete(void* p, std::size_t) noexcept {
    release(p);
}
void operator delete[](void* p) noexcept {
    release(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    release(p);
}

namespace furrow::bench {

long allocationCount() noexcept {
    return allocations.load(std::memory_order_relaxed);
}

long liveAllocationCount() noexcept {
    return allocations.load(std::memory_order_relaxed) - deletions.load(std::memory_order_relaxed);
}

long liveAllocationBytes() noexcept {
    return liveBytes.load(std::memory_order_relaxed);
}

} // namespace furrow::bench
