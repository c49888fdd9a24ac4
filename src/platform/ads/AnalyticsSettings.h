#pragma once
// How the simulated analytics service behaves, and the calendar date it is told is today (the
// simulation never reads the wall clock).

namespace furrow {

struct CalendarDate {
    int year = 2025;
    int month = 1;
    int day = 1;
};

struct AnalyticsSettings {
    /// When off, every call is refused with AnalyticsDisabled (a user who opted out).
    bool enabled = true;
    /// Most parameters one custom event may carry.
    int maxParameters = 10;
    /// Longest event or parameter name, in bytes.
    int maxNameLength = 100;
    /// Oldest user age accepted for a birth year.
    int maxAgeYears = 120;
    CalendarDate today;
};

} // namespace furrow
