/*
 * Gives a touch phase as text; a value outside the enum falls past the switch and reads
 * "Canceled", like a default Touch.
 */
#include "platform/input/Touch.h"

namespace furrow {

std::string_view touchPhaseName(TouchPhase phase) noexcept {
    switch (phase) {
    case TouchPhase::Began:
        return "Began";
    case TouchPhase::Moved:
        return "Moved";
    case TouchPhase::Stationary:
        return "Stationary";
    case TouchPhase::Ended:
        return "Ended";
    case TouchPhase::Canceled:
        return "Canceled";
    }
    return "Canceled";
}

} // namespace furrow
