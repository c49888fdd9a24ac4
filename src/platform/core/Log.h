#pragma once
// Plain log lines (log, warning, error) and the time-stamped trace of observable events. The game's
// own log lines are part of its behaviour; tests read them back from a capture sink.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace furrow {

enum class LogLevel : std::uint8_t { Log, Warning, Error };

[[nodiscard]] std::string_view logLevelName(LogLevel level) noexcept;

struct LogLine {
    LogLevel level = LogLevel::Log;
    std::string text;
};

/// Receives every log line of an engine.
class LogSink {
public:
    virtual ~LogSink() = default;
    virtual void write(LogLevel level, std::string_view text) = 0;
};

/// Keeps every line, for tests.
class CaptureSink final : public LogSink {
public:
    void write(LogLevel level, std::string_view text) override;
    [[nodiscard]] const std::vector<LogLine>& lines() const noexcept { return lines_; }
    [[nodiscard]] bool contains(std::string_view text) const;
    [[nodiscard]] std::size_t count(std::string_view text) const;
    /// The texts of the error lines, in order.
    [[nodiscard]] std::vector<std::string> errors() const;
    void clear() noexcept { lines_.clear(); }

private:
    std::vector<LogLine> lines_;
};

/// One observable event: scene loads, activations, log lines, ads, analytics, links, downloads...
struct TraceEvent {
    std::int64_t ticks = 0; // simulated time of the event, in engine ticks
    std::string kind;
    std::string text;
};

class TraceSink {
public:
    virtual ~TraceSink() = default;
    virtual void record(const TraceEvent& event) = 0;
};

/// Keeps every event, for the runner and tests.
class TraceRecorder final : public TraceSink {
public:
    void record(const TraceEvent& event) override { events_.push_back(event); }
    [[nodiscard]] const std::vector<TraceEvent>& events() const noexcept { return events_; }

private:
    std::vector<TraceEvent> events_;
};

/// Fans log lines and trace events out to the attached sinks. Log lines are traced too.
class Logger {
public:
    explicit Logger(std::function<std::int64_t()> now)
        : now_(std::move(now)) {}

    void addSink(LogSink* sink);
    void removeSink(LogSink* sink);
    void addTraceSink(TraceSink* sink);
    void removeTraceSink(TraceSink* sink);

    void write(LogLevel level, std::string_view text);
    void trace(std::string_view kind, std::string_view text);

private:
    std::function<std::int64_t()> now_;
    std::vector<LogSink*> sinks_;
    std::vector<TraceSink*> traceSinks_;
};

/// Keeps a trace sink attached to a logger for as long as it lives, so that no way out of a run
/// leaves the logger writing to a sink that has gone.
class AttachedTraceSink {
public:
    AttachedTraceSink(Logger& logger, TraceSink& sink)
        : logger_(logger)
        , sink_(sink) {
        logger_.addTraceSink(&sink_);
    }
    ~AttachedTraceSink() { logger_.removeTraceSink(&sink_); }
    AttachedTraceSink(const AttachedTraceSink&) = delete;
    AttachedTraceSink& operator=(const AttachedTraceSink&) = delete;

private:
    Logger& logger_;
    TraceSink& sink_;
};

} // namespace furrow
