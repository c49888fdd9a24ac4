#pragma once

#include <string_view>

namespace furrow {

/// The version printed by `furrow --version`.
[[nodiscard]] std::string_view gameVersion() noexcept;

} // namespace furrow
