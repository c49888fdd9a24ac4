#pragma once
// Loops over many objects that lie far apart in memory (the components of a crowd, their
// transforms, their tweens) ask for the objects a few turns ahead, so that reading each one does
// not wait for memory: with thousands of objects, that wait is most of such a loop's time.

#include <cstddef>

namespace furrow {

/// How many turns ahead a loop asks for an object.
inline constexpr std::size_t kPrefetchAhead = 8;

/// Starts reading the memory at `address` into the cache; nothing else (null is fine).
inline void prefetch(const void* address) noexcept {
    __builtin_prefetch(address);
}

} // namespace furrow
