/*
 * Checks analytics calls, then records and reports the accepted ones. CustomEvent, SetUserGender
 * and SetUserBirthYear share one path: the enabled switch, the checks on the data, the stored
 * state, and last the log line and trace entry. A call that fails a check returns before anything
 * is stored, so the getters show accepted data only. Settings are read on each call, so a change
 * applies from the next one.
 */
#include "platform/ads/Analytics.h"

#include "platform/core/Engine.h"

#include <fmt/format.h>

namespace furrow {
namespace {

// Picks the format by the type the variant holds. Strings get quotes so that the text "5" and the
// number 5 stay distinct in the trace: "5" against 5.
std::string valueText(const AnalyticsValue& value) {
    return std::visit(
        [](const auto& v) -> std::string {
            using V = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<V, std::string>) {
                return fmt::format("\"{}\"", v);
            } else if constexpr (std::is_same_v<V, bool>) {
                return v ? "true" : "false";
            } else {
                return fmt::format("{}", v);
            }
        },
        value);
}

} // namespace

std::string_view genderName(Gender gender) noexcept {
    switch (gender) {
    case Gender::Male:
        return "Male";
    case Gender::Female:
        return "Female";
    case Gender::Unknown:
        return "Unknown";
    }
    // Reached only by a value outside the enumerators, which a cast from an integer can produce.
    return "Unknown";
}

std::string_view analyticsResultName(AnalyticsResult result) noexcept {
    switch (result) {
    case AnalyticsResult::Ok:
        return "Ok";
    case AnalyticsResult::AnalyticsDisabled:
        return "AnalyticsDisabled";
    case AnalyticsResult::InvalidData:
        return "InvalidData";
    case AnalyticsResult::TooManyItems:
        return "TooManyItems";
    }
    return "InvalidData";
}

Analytics& Analytics::current() {
    return Engine::running().service<Analytics>();
}

// Logs the error and hands the same result back, so a caller can refuse in a single return
// statement.
AnalyticsResult Analytics::refuse(AnalyticsResult result, std::string_view what) {
    engine().error("Analytics: {} refused ({}): {}", what, analyticsResultName(result),
                   result == AnalyticsResult::AnalyticsDisabled ? "analytics is switched off" : "");
    return result;
}

void Analytics::report(std::string_view text) {
    engine().log("Analytics: {}", text);
    engine().trace("analytics", text);
}

AnalyticsResult Analytics::CustomEvent(std::string_view name,
                                       const std::map<std::string, AnalyticsValue>& parameters) {
    const std::string what = fmt::format("custom event \"{}\"", name);
    if (!settings.enabled) {
        return refuse(AnalyticsResult::AnalyticsDisabled, what);
    }
    // The limit counts bytes, not characters, so a name in UTF-8 with accented letters reaches it
    // sooner. With the default of 100, a name of 100 bytes passes and one of 101 is refused.
    if (name.empty() || static_cast<int>(name.size()) > settings.maxNameLength) {
        engine().error("Analytics: {} refused (InvalidData): the name must be 1 to {} bytes long", what,
                       settings.maxNameLength);
        return AnalyticsResult::InvalidData;
    }
    if (static_cast<int>(parameters.size()) > settings.maxParameters) {
        engine().error("Analytics: {} refused (TooManyItems): {} parameters, at most {}", what,
                       parameters.size(), settings.maxParameters);
        return AnalyticsResult::TooManyItems;
    }
    // The text is built in full before the event is stored, because a bad parameter name can still
    // end the call halfway through the loop.
    std::string text = fmt::format("event {}", name);
    bool first = true;
    for (const auto& [key, value] : parameters) {
        if (key.empty() || static_cast<int>(key.size()) > settings.maxNameLength) {
            engine().error(
                "Analytics: {} refused (InvalidData): parameter name \"{}\" must be 1 to {} bytes long", what,
                key, settings.maxNameLength);
            return AnalyticsResult::InvalidData;
        }
        // An event "level" with coins 5 and mode "easy" becomes: event level {coins=5,
        // mode="easy"}. The map iterates in key order, so equal parameters give equal text
        // whatever order they were added in.
        text += fmt::format("{}{}={}", first ? " {" : ", ", key, valueText(value));
        first = false;
    }
    // If first is still true, there were no parameters and no brace was opened, so none is closed.
    if (!first) {
        text += "}";
    }
    events_.push_back({std::string(name), parameters});
    report(text);
    return AnalyticsResult::Ok;
}

AnalyticsResult Analytics::SetUserGender(Gender gender) {
    if (!settings.enabled) {
        return refuse(AnalyticsResult::AnalyticsDisabled, "gender");
    }
    // An enum class variable can hold a number with no enumerator, for instance after a cast from
    // game data, so the value is checked before it is stored.
    if (gender != Gender::Male && gender != Gender::Female && gender != Gender::Unknown) {
        engine().error("Analytics: gender refused (InvalidData): value {} is not Male, Female or Unknown",
                       static_cast<int>(gender));
        return AnalyticsResult::InvalidData;
    }
    gender_ = gender;
    report(fmt::format("gender {}", genderName(gender)));
    return AnalyticsResult::Ok;
}

AnalyticsResult Analytics::SetUserBirthYear(int birthYear) {
    if (!settings.enabled) {
        return refuse(AnalyticsResult::AnalyticsDisabled, "birth year");
    }
    // Both ends are accepted. With the default year 2025 and a maximum age of 120, the range is
    // 1905 to 2025, so 1904 and 2026 are refused.
    const int latest = settings.today.year;
    const int earliest = settings.today.year - settings.maxAgeYears;
    if (birthYear > latest || birthYear < earliest) {
        engine().error("Analytics: birth year {} refused (InvalidData): must be {} to {}", birthYear,
                       earliest, latest);
        return AnalyticsResult::InvalidData;
    }
    birthYear_ = birthYear;
    report(fmt::format("birth year {}", birthYear));
    return AnalyticsResult::Ok;
}

} // namespace furrow
