/*
 * Passes log lines to the attached sinks and repeats each one as a trace event, and keeps captured
 * lines for tests to query. Sinks are plain pointers in order of attachment: the caller owns them
 * and must remove one before it is destroyed. A sink must not add or remove sinks of its own kind
 * while it is being called, as that would upset the running loop.
 */
#include "platform/core/Log.h"

#include <algorithm>

namespace furrow {

std::string_view logLevelName(LogLevel level) noexcept {
    switch (level) {
    case LogLevel::Log:
        return "log";
    case LogLevel::Warning:
        return "warning";
    case LogLevel::Error:
        return "error";
    }
    // Reached only by a value outside the enumerators.
    return "log";
}

void CaptureSink::write(LogLevel level, std::string_view text) {
    lines_.push_back({level, std::string(text)});
}

// Looks for a line whose whole text is equal; part of a line does not match.
bool CaptureSink::contains(std::string_view text) const {
    return count(text) > 0;
}

std::size_t CaptureSink::count(std::string_view text) const {
    return static_cast<std::size_t>(
        std::count_if(lines_.begin(), lines_.end(), [&](const LogLine& line) { return line.text == text; }));
}

std::vector<std::string> CaptureSink::errors() const {
    std::vector<std::string> texts;
    for (const LogLine& line : lines_) {
        if (line.level == LogLevel::Error) {
            texts.push_back(line.text);
        }
    }
    return texts;
}

void Logger::addSink(LogSink* sink) {
    sinks_.push_back(sink);
}

void Logger::removeSink(LogSink* sink) {
    // Drops every entry for this sink, so one added twice is gone after a single call. An unknown
    // sink is ignored.
    std::erase(sinks_, sink);
}

void Logger::addTraceSink(TraceSink* sink) {
    traceSinks_.push_back(sink);
}

void Logger::removeTraceSink(TraceSink* sink) {
    std::erase(traceSinks_, sink);
}

void Logger::write(LogLevel level, std::string_view text) {
    for (LogSink* sink : sinks_) {
        sink->write(level, text);
    }
    trace(logLevelName(level), text);
}

void Logger::trace(std::string_view kind, std::string_view text) {
    // With no one listening, the clock is not read and no strings are copied.
    if (traceSinks_.empty()) {
        return;
    }
    const TraceEvent event{now_(), std::string(kind), std::string(text)};
    for (TraceSink* sink : traceSinks_) {
        sink->record(event);
    }
}

} // namespace furrow
