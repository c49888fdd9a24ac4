// `serve` steps: the stand-in web server answers every download of the run, whatever its host.

#include "platform/core/Engine.h"
#include "platform/net/LocalServer.h"
#include "platform/net/WebRequests.h"
#include "platform/script/Scenario.h"
#include "platform/script/ScenarioRunner.h"
#include "support/TempDirectory.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>

namespace furrow {
namespace {

class ServeStepTest : public ::testing::Test {
protected:
    ServeStepTest() {
        // The test's name and the process id keep tests that run side by side in separate
        // processes from writing over each other's feed.
        feed =
            std::filesystem::temp_directory_path() /
            ("furrow_serve_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
             "-" + std::to_string(::getpid()) + ".xml");
        // The stream is a temporary, so the file is complete and closed at the end of this
        // statement, before a script can serve it.
        std::ofstream(feed, std::ios::binary) << "<games count=\"3\"/>";
        engine.logger().addSink(&log);
    }
    // log is declared after engine and so destroyed before it; without this the logger would keep
    // a sink that is gone.
    ~ServeStepTest() override { engine.logger().removeSink(&log); }

    /// Plays script lines; the exit code.
    int play(const std::string& lines) {
        std::string error;
        scenario = parseScenario(lines, "serve.scenario", error);
        EXPECT_TRUE(scenario) << error;
        ScenarioRunner runner(engine, *scenario);
        const RunOutcome outcome = runner.run();
        message = outcome.message;
        return outcome.exitCode;
    }

    /// Downloads the address and runs frames until it is done.
    std::shared_ptr<Download> fetch(const std::string& url) {
        auto download = engine.service<WebRequests>().get(url);
        // The limit of 600 frames keeps a stuck download from hanging the test; it is then
        // returned unfinished.
        for (int frame = 0; frame < 600 && !download->isDone(); ++frame) {
            engine.runFrame();
        }
        return download;
    }

    testing::TempDirectory temp;
    std::filesystem::path feed;
    Engine engine;
    CaptureSink log;
    std::optional<Scenario> scenario;
    std::string message;
};

TEST_F(ServeStepTest, TheStandInAnswersForAnyHostWhatTheScriptSays) {
    ASSERT_EQ(play("serve /orvexads/games.xml " + feed.string() + "\nserve /gone.xml status 404\n"), 0)
        << message;
    const auto served = fetch("http://promo.furrow.invalid/orvexads/games.xml");
    EXPECT_EQ(served->error(), "");
    EXPECT_EQ(served->text(), "<games count=\"3\"/>");
    EXPECT_EQ(fetch("http://other.example:8080/gone.xml")->error(), "HTTP error 404");
    // A path the script has not told of gets a 404 as well.
    EXPECT_EQ(fetch("http://promo.furrow.invalid/never-told.xml")->error(), "HTTP error 404");

    ASSERT_EQ(play("serve off\n"), 0) << message;
    EXPECT_NE(fetch("http://promo.furrow.invalid/orvexads/games.xml")->error().find("connect"),
              std::string::npos)
        << "nothing listens";
    // Switching on again brings back the answers told before, without naming the path once more.
    ASSERT_EQ(play("serve on\n"), 0) << message;
    EXPECT_EQ(fetch("http://promo.furrow.invalid/orvexads/games.xml")->text(), "<games count=\"3\"/>");
}

TEST_F(ServeStepTest, TheStandInClosesEachConnectionAfterItsAnswer) {
    // A connection left open for reuse would keep the stand-in's stop waiting for its idle time.
    ASSERT_EQ(play("serve /orvexads/games.xml " + feed.string() + "\n"), 0) << message;
    httplib::Client client("127.0.0.1", engine.service<LocalServer>().port());
    client.set_keep_alive(true); // asks to keep the connection, as the downloads do
    const auto first = client.Get("/orvexads/games.xml");
    ASSERT_TRUE(first);
    EXPECT_EQ(first->get_header_value("Connection"), "close");
    EXPECT_EQ(first->body, "<games count=\"3\"/>");
}

TEST_F(ServeStepTest, AFileThatCannotBeReadEndsTheRun) {
    // The script parses; the file is missed when the step runs, so the fault comes back as exit
    // code 2 with the script's name and line in the message.
    EXPECT_EQ(play("serve /feed.xml /no/such/feed.xml\n"), 2);
    EXPECT_EQ(message, "serve.scenario:1: /no/such/feed.xml: cannot be read");
}

// These faults are found while reading the text, so no engine is needed.
TEST(ServeStepParse, RefusesPathsAndStatusesThatCannotBeServed) {
    const struct {
        const char* text;
        const char* error;
    } cases[] = {
        {"serve feed.xml a.xml\n", "s:1: a served path starts with /, found \"feed.xml\""},
        {"serve /feed.xml status 99\n", "s:1: an HTTP status lies between 100 and 599, found 99"},
        {"serve /feed.xml\n", "s:1: missing the file to answer with"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(parseScenario(c.text, "s", error)) << c.text;
        EXPECT_TRUE(error.starts_with(c.error)) << c.text << " gave: " << error;
    }
}

} // namespace
} // namespace furrow
