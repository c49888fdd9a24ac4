#pragma once
// Heap allocations counted by the replaced global operator new of every benchmark program.

namespace furrow::bench {

/// Allocations made by the program so far.
[[nodiscard]] long allocationCount() noexcept;

} // namespace furrow::bench
