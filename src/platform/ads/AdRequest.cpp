/*
 * Writes a request as a suffix for the load report; the leading space lets callers append it
 * directly, and a request with both lists empty adds nothing.
 */
#include "platform/ads/AdRequest.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

namespace furrow {

std::string AdRequest::describe() const {
    std::vector<std::string> parts;
    if (!keywords_.empty()) {
        parts.push_back(fmt::format("keywords {}", fmt::join(keywords_, ",")));
    }
    if (!testDevices_.empty()) {
        parts.push_back(fmt::format("test devices {}", testDevices_.size()));
    }
    return parts.empty() ? std::string() : fmt::format(" ({})", fmt::join(parts, "; "));
}

} // namespace furrow
