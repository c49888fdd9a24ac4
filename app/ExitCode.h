#pragma once

namespace furrow {

/// Exit codes shared by every `furrow` command.
inline constexpr int exitOk = 0;
inline constexpr int exitExpectationFailed = 1;
inline constexpr int exitBadInput = 2;

} // namespace furrow
