/*
 * Runs downloads against an HTTP server on the loopback interface and checks what a caller sees:
 * text, picture, error, progress and the traced start and end. A test prepares the server's
 * answers and the limits, makes the request, then runs engine frames until the download is done,
 * because results are delivered by frames and not by the request call. The fixture holds one
 * engine and recorder, but the latency test builds fresh ones for each server delay. The proxy
 * test also changes environment variables, which a scope guard puts back.
 */
#include "platform/net/WebRequests.h"

#include "LoopbackServer.h"
#include "platform/core/Engine.h"
#include "platform/net/XmlDocument.h"

#include "support/ClosedPort.h"
#include "support/PngBytes.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <optional>
#include <thread>

namespace furrow {
namespace {

using testing::closedPort;
using testing::LoopbackServer;

// A 3 x 2 picture whose every pixel differs, as PNG bytes.
const std::vector<std::uint8_t> kPixels = {
    255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 110, 0,
};
std::string pngOfPixels() {
    return testing::pngBytes(3, 2, kPixels);
}

class WebRequestsTest : public ::testing::Test {
protected:
    WebRequestsTest() { engine.logger().addTraceSink(&trace); }
    // The engine was given a pointer to the recorder, and members are destroyed in reverse order,
    // so the recorder dies before the engine. Detaching it here keeps the engine from writing to a
    // dead sink while it shuts down.
    ~WebRequestsTest() override { engine.logger().removeTraceSink(&trace); }

    /// Frames until the download is done; the number of frames run, or -1 after many.
    int runUntilDone(const Download& download, int maxFrames = 2000) {
        for (int frames = 1; frames <= maxFrames; ++frames) {
            engine.runFrame();
            if (download.isDone()) {
                return frames;
            }
            // A deterministic frame waits for a late transfer by itself. In the other mode frames
            // would rush past the server, so the pause gives it real time: 2000 frames last at
            // least 4 seconds.
            if (!web.settings().deterministic) {
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
            }
        }
        return -1;
    }
    std::vector<std::string> downloadTrace() const {
        std::vector<std::string> lines;
        for (const TraceEvent& event : trace.events()) {
            if (event.kind == "download") {
                lines.push_back(std::to_string(event.ticks) + " " + event.text);
            }
        }
        return lines;
    }

    // Declared first and so destroyed last: the server outlives the engine, which may still have
    // transfers open to it.
    LoopbackServer server;
    Engine engine;
    WebRequests& web = engine.service<WebRequests>();
    TraceRecorder trace;
};

// The end is traced at the simulated latency of 0.1 s, not when the server happened to answer,
// which makes the whole line predictable. The start has tick 0 because no frame ran before the
// request.
TEST_F(WebRequestsTest, ATextDownloadDeliversItsBodyAndTracesStartAndEnd) {
    server.serve("/feed.xml", "<games><count id=\"3\"/></games>", "text/xml");
    const auto download = web.get(server.url("/feed.xml"));
    EXPECT_FALSE(download->isDone());
    ASSERT_GT(runUntilDone(*download), 0);
    EXPECT_EQ(download->error(), "");
    EXPECT_EQ(download->text(), "<games><count id=\"3\"/></games>");
    EXPECT_EQ(download->progress(), 1.0f);
    EXPECT_EQ(download->picture(), nullptr);
    const std::vector<std::string> expected = {
        "0 start " + server.url("/feed.xml"),
        std::to_string(secondsToTicks(0.1)) + " done " + server.url("/feed.xml") + " (30 bytes)",
    };
    EXPECT_EQ(downloadTrace(), expected);
    EXPECT_EQ(web.running(), 0u);
}

TEST_F(WebRequestsTest, EveryFailureEndsAsAnErrorText) {
    // Small limits keep the test short and put both large bodies over the top: 5000 bytes at once,
    // and 5 chunks of 400, of which the third brings the sum to 1200.
    web.settings().textLimit = 1000;
    web.settings().totalTimeoutMs = 300;
    server.serve("/big", std::string(5000, 'x'));
    // A chunked answer states no total length up front, so the limit can only be noticed while the
    // body arrives.
    server.server().Get("/big-chunked", [](const httplib::Request&, httplib::Response& response) {
        response.set_chunked_content_provider("text/plain", [](std::size_t, httplib::DataSink& sink) {
            const std::string chunk(400, 'y');
            for (int i = 0; i < 5; ++i) {
                sink.write(chunk.data(), chunk.size());
            }
            sink.done();
            return true;
        });
    });
    // The requested address is http and passes the check on the scheme. The refusal has to come
    // when the redirect is followed, hence a different error from the one for a direct file
    // address.
    server.server().Get("/to-file", [](const httplib::Request&, httplib::Response& response) {
        response.set_redirect("file:///etc/passwd");
    });

    struct Case {
        std::string url;
        std::string error;
    };
    // The expected text is searched for inside the error, so an entry may give just its telling
    // part. Nothing releases /hold here, so that request ends by the 300 ms limit.
    const std::vector<Case> cases = {
        {server.url("/missing"), "HTTP error 404"},
        {"http://127.0.0.1:" + std::to_string(closedPort()) + "/feed.xml", "Couldn't connect to server"},
        {server.url("/hold"), "Timeout was reached"},
        {server.url("/big"), "the body is larger than the limit of 1000 bytes"},
        {server.url("/big-chunked"), "the body is larger than the limit of 1000 bytes"},
        {server.url("/to-file"), "Unsupported protocol"},
        {"file:///etc/passwd", "only http and https addresses can be downloaded: \"file:///etc/passwd\""},
        {"ftp://127.0.0.1/feed.xml", "only http and https addresses can be downloaded"},
        {"javascript:alert(1)", "only http and https addresses can be downloaded"},
        {"", "only http and https addresses can be downloaded"},
        {"http://", "only http and https addresses can be downloaded"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        const auto download = web.get(c.url);
        ASSERT_GT(runUntilDone(*download), -1);
        EXPECT_NE(download->error().find(c.error), std::string::npos) << download->error();
        EXPECT_EQ(download->text(), "");
        EXPECT_EQ(download->progress(), 0.0f);
        ASSERT_FALSE(downloadTrace().empty());
        EXPECT_NE(downloadTrace().back().find("failed " + c.url + ": " + download->error()),
                  std::string::npos)
            << downloadTrace().back();
    }
}

TEST_F(WebRequestsTest, AFeedIsReadFromTheBodyAndABodyThatIsNotXmlSaysSo) {
    server.serve("/feed.xml", "<games><game id=\"1\"><Link>x</Link></game></games>", "text/xml");
    server.serve("/error-page.xml", "<html><body>Service unavailable", "text/html");
    const auto feed = web.get(server.url("/feed.xml"));
    const auto page = web.get(server.url("/error-page.xml"));
    ASSERT_GT(runUntilDone(*page), 0);
    ASSERT_TRUE(feed->isDone());

    const XmlDocument good = XmlDocument::parse(feed->text());
    ASSERT_TRUE(good.ok()) << good.error();
    ASSERT_EQ(good.select("games/game").size(), 1u);
    EXPECT_EQ(good.select("games/game").front().childText("Link"), "x");

    EXPECT_EQ(page->error(), ""); // the transfer itself succeeded
    // The html and body elements are not closed, so the parser has to reject the text. The failed
    // document must still answer a select, with nothing found.
    const XmlDocument bad = XmlDocument::parse(page->text());
    EXPECT_FALSE(bad.ok());
    EXPECT_TRUE(bad.error().starts_with("not XML: ")) << bad.error();
    EXPECT_TRUE(bad.select("games/game").empty());
}

TEST_F(WebRequestsTest, APictureIsDecodedAndABodyThatIsNoPictureGivesAnError) {
    server.serve("/thumb.png", pngOfPixels(), "image/png");
    server.serve("/thumb-not.png", "<html>gone</html>", "image/png");
    const auto picture = web.getPicture(server.url("/thumb.png"));
    const auto broken = web.getPicture(server.url("/thumb-not.png"));
    const auto asText = web.get(server.url("/thumb.png"));
    ASSERT_GT(runUntilDone(*broken), 0);
    ASSERT_TRUE(picture->isDone() && asText->isDone()); // same start frame, same latency

    ASSERT_NE(picture->picture(), nullptr) << picture->error();
    EXPECT_EQ(picture->picture()->width, 3);
    EXPECT_EQ(picture->picture()->height, 2);
    // The last pixel has alpha 0 but the colour 90, 100, 110, so this also fails if decoding
    // multiplies colours by alpha or clears transparent pixels.
    EXPECT_EQ(picture->picture()->rgba, kPixels);
    EXPECT_EQ(picture->error(), "");
    EXPECT_EQ(picture->progress(), 1.0f);

    EXPECT_EQ(broken->picture(), nullptr);
    EXPECT_TRUE(broken->error().starts_with("not a picture")) << broken->error();
    // The transfer finished, yet a body that cannot be decoded counts as a failure, and progress
    // reads 0.
    EXPECT_EQ(broken->progress(), 0.0f);

    EXPECT_EQ(asText->picture(), nullptr); // a text download is never decoded
    EXPECT_EQ(asText->text(), pngOfPixels());
}

TEST_F(WebRequestsTest, PictureDownloadsHaveTheirOwnLimit) {
    // Both requests fetch the same bytes, so only the limits tell them apart. A PNG easily passes
    // 10 bytes: its signature and header chunk alone take 33.
    web.settings().textLimit = 10;
    web.settings().pictureLimit = 1 << 20;
    server.serve("/thumb.png", pngOfPixels(), "image/png");
    const auto picture = web.getPicture(server.url("/thumb.png"));
    const auto text = web.get(server.url("/thumb.png"));
    ASSERT_GT(runUntilDone(*text), 0);
    EXPECT_NE(picture->picture(), nullptr) << picture->error();
    EXPECT_EQ(text->error(), "the body is larger than the limit of 10 bytes");
}

// The frame a result appears on depends on the simulated latency only, never on how fast the
// server answered: the frame waits for a late transfer.
TEST_F(WebRequestsTest, ADeterministicRunTracesTheSameFramesHoweverSlowTheServer) {
    std::vector<std::vector<std::string>> traces;
    for (const int delayMs : {0, 250}) {
        Engine run;
        TraceRecorder recorder;
        run.logger().addTraceSink(&recorder);
        WebRequests& requests = run.service<WebRequests>();
        requests.settings().simulatedLatency = 0.1;
        server.slowDelayMs = delayMs;
        // Begins the download away from tick 0, so that the latency has to be counted from the
        // request and not from the start of the run.
        run.runFrames(3);
        const auto download = requests.get(server.url("/slow"));
        std::vector<float> progress;
        for (int frame = 0; frame < 6; ++frame) {
            run.runFrame();
            progress.push_back(download->progress());
            EXPECT_FALSE(download->isDone()) << "frame " << frame;
        }
        run.runFrame(); // the seventh frame starts 0.1 s after the one the download began in
        EXPECT_TRUE(download->isDone());
        EXPECT_EQ(download->text(), "slow");
        // Progress has to rise on each waiting frame without reaching 1, even in the run whose
        // server answers at once, so it cannot simply report the bytes received.
        for (std::size_t i = 1; i < progress.size(); ++i) {
            EXPECT_GT(progress[i], progress[i - 1]);
            EXPECT_LT(progress[i], 1.0f);
        }
        std::vector<std::string> lines;
        for (const TraceEvent& event : recorder.events()) {
            lines.push_back(std::to_string(event.ticks) + " " + event.kind + " " + event.text);
        }
        traces.push_back(lines);
        run.logger().removeTraceSink(&recorder);
    }
    EXPECT_EQ(traces[0], traces[1]);
}

TEST_F(WebRequestsTest, OutsideDeterministicRunsNoFrameWaitsForTheServer) {
    web.settings().deterministic = false;
    const auto download = web.get(server.url("/hold"));
    engine.runFrames(5); // with a waiting frame these would not return before the server answers
    EXPECT_FALSE(download->isDone());
    server.release();
    ASSERT_GT(runUntilDone(*download), 0);
    EXPECT_EQ(download->text(), "held");
    EXPECT_EQ(download->progress(), 1.0f);
}

TEST_F(WebRequestsTest, ADownloadNobodyHoldsIsCancelledAndNeverReportedDone) {
    {
        // The handle is the caller's only hold on the download. Leaving the scope drops it, and
        // the next frame must end the transfer without a done or failed line.
        const auto dropped = web.get(server.url("/hold"));
        engine.runFrame();
    }
    engine.runFrame();
    EXPECT_EQ(web.running(), 0u);
    const std::vector<std::string> expected = {"0 start " + server.url("/hold")};
    EXPECT_EQ(downloadTrace(), expected);
}

// Sets an environment variable for one scope and puts back what was there.
class ScopedVariable {
public:
    // The old value is copied before setenv runs, since the pointer from getenv may no longer be
    // valid afterwards.
    ScopedVariable(std::string name, const std::string& value)
        : name_(std::move(name)) {
        if (const char* old = std::getenv(name_.c_str())) {
            old_ = old;
        }
        ::setenv(name_.c_str(), value.c_str(), 1);
    }
    ~ScopedVariable() {
        if (old_) {
            ::setenv(name_.c_str(), old_->c_str(), 1);
        } else {
            ::unsetenv(name_.c_str());
        }
    }
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

private:
    std::string name_;
    // Empty when the variable was not set at all, which differs from being set to an empty string:
    // the first is removed again, the second restored.
    std::optional<std::string> old_;
};

TEST_F(WebRequestsTest, ARoutedDownloadNeverGoesThroughAProxyOfTheEnvironment) {
    server.serve("/orvexads/feed.xml", "<games/>", "text/xml");
    // The .invalid host does not resolve and the proxy port is closed, so the body can only arrive
    // by the direct route to the loopback server.
    web.settings().routeEverythingTo = "127.0.0.1:" + std::to_string(server.port());
    const std::string proxy = "http://127.0.0.1:" + std::to_string(closedPort());
    for (const char* variable : {"http_proxy", "all_proxy", "ALL_PROXY"}) {
        SCOPED_TRACE(variable);
        const ScopedVariable set(variable, proxy);
        const auto download = web.get("http://promo.furrow.invalid/orvexads/feed.xml");
        ASSERT_GT(runUntilDone(*download), 0);
        EXPECT_EQ(download->error(), "");
        EXPECT_EQ(download->text(), "<games/>");
    }
}

} // namespace
} // namespace furrow
