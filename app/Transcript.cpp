#include "Transcript.h"

#include "platform/core/Clock.h"

#include <fmt/format.h>

#include <algorithm>
#include <string_view>

namespace furrow {

namespace {

/// A root object or a direct child of one: the panels, level roots and services of a scene.
bool isPanelPath(std::string_view path) {
    return std::count(path.begin(), path.end(), '/') <= 1;
}

/// The simulated SDKs log each event and trace it as "ad" or "analytics" too; one line is enough.
bool isSdkLine(std::string_view line) {
    for (const std::string_view prefix : {"MobileAds: ", "VideoAds: ", "Analytics: "}) {
        if (line.starts_with(prefix)) {
            return true;
        }
    }
    return false;
}

std::optional<std::string> text(const TraceEvent& event) {
    const std::string_view kind = event.kind;
    const std::string_view what = event.text;
    if (kind == "scene") {
        return fmt::format("scene    {}", what);
    }
    if (kind == "active") {
        const std::size_t space = what.rfind(' ');
        const std::string_view path = what.substr(0, space);
        if (space == std::string_view::npos || !isPanelPath(path)) {
            return std::nullopt;
        }
        return fmt::format("{}     {}", what.substr(space + 1) == "on" ? "show" : "hide", path);
    }
    if (kind == "click") {
        return fmt::format("press    {}", what);
    }
    if (kind == "click-ignored") {
        return fmt::format("press    {} (nothing happens)", what);
    }
    if (kind == "touch" || kind == "drive") {
        return fmt::format("{:<8} {}", kind, what);
    }
    if (kind == "link") {
        return fmt::format("link     {}", what);
    }
    if (kind == "ad" || kind == "analytics" || kind == "promo" || kind == "quit") {
        return fmt::format("{:<8} {}", kind, what);
    }
    if (kind == "expect") {
        return fmt::format("check    {}", what);
    }
    if (kind == "runner") {
        return fmt::format("autopilot {}", what);
    }
    if (kind == "log" && isSdkLine(what)) {
        return std::nullopt;
    }
    if (kind == "log" || kind == "warning" || kind == "error") {
        return fmt::format("{:<8} {}", kind == "log" ? "game" : kind, what);
    }
    return std::nullopt;
}

} // namespace

std::optional<std::string> Transcript::describe(const TraceEvent& event) {
    const std::optional<std::string> line = text(event);
    if (!line) {
        return std::nullopt;
    }
    const double seconds = ticksToSeconds(event.ticks);
    const int minutes = static_cast<int>(seconds / 60);
    return fmt::format("[{:02d}:{:06.3f}] {}", minutes, seconds - minutes * 60.0, *line);
}

void Transcript::record(const TraceEvent& event) {
    if (const std::optional<std::string> line = describe(event)) {
        out_ << *line << '\n';
        // A person (or a test) watching a long run sees each line as it happens.
        out_.flush();
    }
}

} // namespace furrow
