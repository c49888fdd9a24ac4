/*
 * Returns a view of a string literal, which stays valid for the whole run.
 */
#include "game.h"

namespace furrow {

std::string_view gameVersion() noexcept {
    return "0.1.0";
}

} // namespace furrow
