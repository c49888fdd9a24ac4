#pragma once
// One guarded call for every place the engine calls game code (engine moments, contact events, UI
// handlers, tween and SDK callbacks, routines): whatever the call throws, std::exception or not, is
// one error line naming what was called, and the frame goes on.

#include "platform/core/Log.h"

#include <exception>
#include <string>
#include <string_view>

namespace furrow {

namespace detail {
/// The text of the exception being handled ("an unknown exception" for one not from std::exception).
[[nodiscard]] std::string currentExceptionText();
} // namespace detail

/// Calls `call`; a throw is logged as "<what> threw: <text>". False when it threw.
template <class F>
bool guardedCall(Logger& logger, std::string_view what, F&& call) noexcept {
    try {
        call();
        return true;
    } catch (...) {
        logger.write(LogLevel::Error, std::string(what) + " threw: " + detail::currentExceptionText());
        return false;
    }
}

} // namespace furrow
