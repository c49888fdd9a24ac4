/*
 * Checks the application service's links, quit request, activity indicator, sleep timeout and
 * settings by calling it directly, without running a frame. Accepted links show up both in the
 * service's own list and in the trace, while refused input leaves the state as it was and writes
 * one log line. The tests read all three places, so a change to a message or trace text has to be
 * matched here.
 */
#include "platform/app/Application.h"
#include "platform/app/ExternalLink.h"

#include "platform/core/Engine.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace furrow {
namespace {

class ApplicationTest : public ::testing::Test, public testing::EngineFixture {
protected:
    // A reference to the service held by the fixture's engine, which is a base and therefore
    // already built at this point.
    Application& app = engine.service<Application>();
};

// Links must be kept character for character and in call order, since one list is compared with
// both records. The last entry shows that an upper-case scheme, a complete percent escape and a
// fragment are accepted and not rewritten.
TEST_F(ApplicationTest, StoreAndWebLinksAreRecordedAndTraced) {
    const std::vector<std::string> links = {
        "https://play.example.com/store/apps/details?id=com.furrow.farming",
        "http://www.example.com/gp/mas/dl/android?p=com.furrow.farming&showAll=1",
        "market://details?id=com.furrow.farming",
        "HTTPS://example.com/a%20b#top",
    };
    for (const std::string& link : links) {
        EXPECT_TRUE(app.OpenURL(link)) << link;
    }
    EXPECT_EQ(app.openedLinks(), links);
    EXPECT_EQ(traced("link"), links);
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(ApplicationTest, OtherLinksAreRefusedWithOneErrorEach) {
    // Covers schemes outside the permitted set, characters that are not allowed, incomplete or
    // non-hex percent escapes, a missing host, a market link without its slashes and an empty
    // string. The last entry puts 20 characters in front of kMaxLinkLength more, so it is over the
    // limit by its length alone.
    const std::vector<std::string> refused = {
        "javascript:alert(1)",
        "file:///etc/passwd",
        "ftp://example.com/x",
        "intent://scan/#Intent;scheme=zxing;end",
        "https://example.com/;rm -rf ~",
        "https://example.com/$(reboot)",
        "https://example.com/`id`",
        "https://example.com/a|b",
        "https://example.com/a'b",
        "https://example.com/a\nb",
        "https://example.com/a>b",
        "https://example.com/%zz",
        "https://example.com/%4",
        "http://",
        "https:///path",
        "market:details?id=x",
        "",
        "https://example.com/" + std::string(kMaxLinkLength, 'a'),
    };
    for (const std::string& link : refused) {
        // Cleared for each link so that the count below belongs to this refusal.
        log.clear();
        EXPECT_FALSE(app.OpenURL(link)) << link;
        // An ASSERT, because the checks that follow index the first line and need it to exist.
        ASSERT_EQ(log.lines().size(), 1u) << link;
        EXPECT_EQ(log.lines()[0].level, LogLevel::Error);
        // Matters for the entry containing a line feed: the message quotes the link, so the
        // character has to be escaped there.
        EXPECT_EQ(log.lines()[0].text.find('\n'), std::string::npos) << "the log line stays one line";
    }
    EXPECT_TRUE(app.openedLinks().empty());
    EXPECT_TRUE(traced("link").empty());
}

TEST_F(ApplicationTest, RefusalSaysWhatAndWhy) {
    app.OpenURL("javascript:alert(1)");
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].text,
              "Link refused: \"javascript:alert(1)\": only http, https and market links are opened");
    log.clear();
    // The semicolon ends the hex escape; a "b" placed directly after \x01 would be read as another
    // hex digit. Positions count from 0: the address up to its slash fills 0 to 19, "a" is 20 and
    // the control character 21. The semicolon at 22 is not allowed either, but only the first bad
    // character is named.
    app.OpenURL("https://example.com/a\x01;b");
    EXPECT_EQ(log.lines()[0].text, "Link refused: \"https://example.com/a\\x01;b\": character \\x01 at "
                                   "position 21 is not allowed in a link");
}

// The request is a flag that stays set, and a repeated call adds no second trace.
TEST_F(ApplicationTest, QuitIsRecordedAndTracedOnce) {
    EXPECT_FALSE(app.quitRequested());
    app.Quit();
    app.Quit();
    EXPECT_TRUE(app.quitRequested());
    EXPECT_EQ(traced("quit").size(), 1u);
}

// Running and shown are separate states. Under the initial style the indicator runs without being
// visible, and the trace words that start differently from a visible one.
TEST_F(ApplicationTest, ActivityIndicatorShowsOnlyWithAStyle) {
    app.startActivityIndicator();
    EXPECT_TRUE(app.isActivityIndicatorRunning());
    EXPECT_FALSE(app.isActivityIndicatorShown());
    app.stopActivityIndicator();
    app.setActivityIndicatorStyle(ActivityIndicatorStyle::Large);
    app.startActivityIndicator();
    EXPECT_TRUE(app.isActivityIndicatorShown());
    app.stopActivityIndicator();
    EXPECT_FALSE(app.isActivityIndicatorShown());
    EXPECT_EQ(traced("activity-indicator"),
              (std::vector<std::string>{"started, style shows nothing", "stopped", "shown", "stopped"}));
}

TEST_F(ApplicationTest, SleepTimeoutTakesSecondsOrTheTwoSpecialValues) {
    EXPECT_EQ(app.sleepTimeout(), kSleepTimeoutSystemSetting);
    app.setSleepTimeout(kSleepTimeoutNeverSleep);
    EXPECT_EQ(app.sleepTimeout(), kSleepTimeoutNeverSleep);
    app.setSleepTimeout(30);
    EXPECT_EQ(app.sleepTimeout(), 30);
    // Neither a usable number of seconds nor one of the two constants, so it is logged and the
    // earlier 30 stays.
    app.setSleepTimeout(-7);
    EXPECT_EQ(app.sleepTimeout(), 30);
    EXPECT_EQ(log.lines().size(), 1u);
}

TEST_F(ApplicationTest, SettingsGiveIdentifierPlatformAndDevelopmentFlag) {
    app.configure({"com.example.city", AppPlatform::IPhone, false});
    EXPECT_EQ(app.identifier(), "com.example.city");
    EXPECT_EQ(appPlatformName(app.platform()), "IPhone");
    EXPECT_FALSE(app.isDevelopmentBuild());
    // The flag can be changed after configure, replacing the value given there.
    app.setDevelopmentBuild(true);
    EXPECT_TRUE(app.isDevelopmentBuild());
}

} // namespace
} // namespace furrow
