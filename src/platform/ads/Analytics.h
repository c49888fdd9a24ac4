#pragma once
// The simulated analytics service: custom events with parameters, and the user's gender and birth
// year. Every accepted call is one log line and one "analytics" trace entry; a refused call is one
// error line naming what was wrong, and nothing is recorded.

#include "platform/ads/AnalyticsSettings.h"
#include "platform/core/Service.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace furrow {

enum class Gender { Male = 0, Female = 1, Unknown = 2 };
[[nodiscard]] std::string_view genderName(Gender gender) noexcept;

enum class AnalyticsResult { Ok, AnalyticsDisabled, InvalidData, TooManyItems };
[[nodiscard]] std::string_view analyticsResultName(AnalyticsResult result) noexcept;

using AnalyticsValue = std::variant<std::string, int, double, bool>;

struct AnalyticsEvent {
    std::string name;
    std::map<std::string, AnalyticsValue> parameters;
};

class Analytics final : public Service {
public:
    explicit Analytics(Engine& engine)
        : Service(engine) {}

    /// The service of the engine that runs now.
    [[nodiscard]] static Analytics& current();

    AnalyticsSettings settings;

    /// Sends a custom event; parameters are written in name order.
    AnalyticsResult CustomEvent(std::string_view name,
                                const std::map<std::string, AnalyticsValue>& parameters = {});
    AnalyticsResult SetUserGender(Gender gender);
    /// A year after today's or more than the oldest age before it is refused.
    AnalyticsResult SetUserBirthYear(int birthYear);

    /// Today's date as the analytics service sees it (a setting).
    [[nodiscard]] CalendarDate today() const noexcept { return settings.today; }
    [[nodiscard]] const std::vector<AnalyticsEvent>& events() const noexcept { return events_; }
    [[nodiscard]] std::optional<Gender> userGender() const noexcept { return gender_; }
    [[nodiscard]] std::optional<int> userBirthYear() const noexcept { return birthYear_; }

private:
    AnalyticsResult refuse(AnalyticsResult result, std::string_view what);
    void report(std::string_view text);

    std::vector<AnalyticsEvent> events_;
    std::optional<Gender> gender_;
    std::optional<int> birthYear_;
};

} // namespace furrow
