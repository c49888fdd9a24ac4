#pragma once
// Heap allocations counted by the replaced global operator new of every benchmark program.

namespace furrow::bench {

/// Allocations made by the program so far.
[[nodiscard]] long allocationCount() noexcept;

/// Blocks allocated by operator new and not yet deleted, on every thread of the program.
[[nodiscard]] long liveAllocationCount() noexcept;

/// Bytes of those blocks, as the C library's allocator sized them.
[[nodiscard]] long liveAllocationBytes() noexcept;

} // namespace furrow::bench
