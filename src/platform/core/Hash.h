#pragma once

#include <cstdint>
#include <string_view>

namespace furrow {

/// FNV-1a hash of a name. Names are hashed once where they are declared; dispatch compares hashes.
[[nodiscard]] constexpr std::uint64_t hashName(std::string_view name) noexcept {
    std::uint64_t hash = 14695981039346656037ull;
    for (const char c : name) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ull;
    }
    return hash;
}

} // namespace furrow
