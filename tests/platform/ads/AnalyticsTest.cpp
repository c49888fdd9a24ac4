/*
 * Exercises the Analytics service: custom events, the user's gender and the birth year. An
 * accepted call returns Ok and leaves a trace entry, while a refused one returns a specific
 * result, logs an error and stores nothing. The tests set limits and the current date through the
 * settings, so results do not depend on the real calendar.
 */
#include "platform/ads/Analytics.h"

#include "AdsFixture.h"

namespace furrow {
namespace {

using testing::AdsFixture;

class AnalyticsTest : public AdsFixture {
protected:
    // The engine lives in a base class, so it already exists when this reference is bound.
    Analytics& analytics = engine.service<Analytics>();
};

TEST_F(AnalyticsTest, CustomEventsAreTracedWithTheirParametersInNameOrder) {
    EXPECT_EQ(analytics.CustomEvent("Main Menu"), AnalyticsResult::Ok);
    EXPECT_EQ(
        analytics.CustomEvent("Level : 1", {{"stars", 3}, {"mode", std::string("easy")}, {"won", true}}),
        AnalyticsResult::Ok);
    // The parameters were passed as stars, mode, won but come out sorted by name, and strings are
    // quoted while numbers and booleans are not.
    EXPECT_EQ(
        traced("analytics"),
        (std::vector<std::string>{"event Main Menu", "event Level : 1 {mode=\"easy\", stars=3, won=true}"}));
    EXPECT_TRUE(log.contains("Analytics: event Main Menu"));
    ASSERT_EQ(analytics.events().size(), 2u);
    EXPECT_EQ(std::get<int>(analytics.events()[1].parameters.at("stars")), 3);
}

TEST_F(AnalyticsTest, GenderAndBirthYearAreKept) {
    EXPECT_EQ(analytics.SetUserGender(Gender::Male), AnalyticsResult::Ok);
    analytics.settings.today = {2026, 12, 23};
    // With today fixed in 2026 this passes 2026 - 28 = 1998.
    EXPECT_EQ(analytics.SetUserBirthYear(analytics.today().year - 28), AnalyticsResult::Ok);
    EXPECT_EQ(analytics.userGender(), Gender::Male);
    EXPECT_EQ(analytics.userBirthYear(), 1998);
    EXPECT_EQ(traced("analytics"), (std::vector<std::string>{"gender Male", "birth year 1998"}));
}

TEST_F(AnalyticsTest, BadCallsAreRefusedWithOneErrorAndRecordNothing) {
    analytics.settings.today = {2025, 6, 1};
    // Makes three parameters one too many, which keeps that case short.
    analytics.settings.maxParameters = 2;
    struct Case {
        const char* name;
        std::function<AnalyticsResult()> call;
        AnalyticsResult expected;
    };
    const std::vector<Case> cases{
        {"empty event name", [&] { return analytics.CustomEvent(""); }, AnalyticsResult::InvalidData},
        {"too many parameters",
         [&] {
             return analytics.CustomEvent("e", {{"a", 1}, {"b", 2}, {"c", 3}});
         },
         AnalyticsResult::TooManyItems},
        {"empty parameter name",
         [&] {
             return analytics.CustomEvent("e", {{"", 1}});
         },
         AnalyticsResult::InvalidData},
        {"birth year in the future", [&] { return analytics.SetUserBirthYear(2026); },
         AnalyticsResult::InvalidData},
        {"birth year too long ago", [&] { return analytics.SetUserBirthYear(1900); },
         AnalyticsResult::InvalidData},
        {"gender out of range", [&] { return analytics.SetUserGender(static_cast<Gender>(7)); },
         AnalyticsResult::InvalidData},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared for each case, so the count of one below covers just this call.
        log.clear();
        EXPECT_EQ(c.call(), c.expected);
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_EQ(log.lines()[0].level, LogLevel::Error);
    }
    // Switched off only after the loop, because the cases above expect their own result codes and
    // not AnalyticsDisabled. The empty checks that follow cover the refused calls of the loop as
    // well.
    analytics.settings.enabled = false;
    EXPECT_EQ(analytics.CustomEvent("e"), AnalyticsResult::AnalyticsDisabled);
    EXPECT_TRUE(analytics.events().empty());
    EXPECT_FALSE(analytics.userBirthYear().has_value());
    EXPECT_TRUE(traced("analytics").empty());
}

} // namespace
} // namespace furrow
