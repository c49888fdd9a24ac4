// The stand-in server's directory mode: what it serves, for which host, and what it refuses.

#include "platform/net/LocalServer.h"

#include "platform/core/Engine.h"
#include "platform/net/WebRequests.h"
#include "support/TempDirectory.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace furrow {
namespace {

// Creates missing parent directories first, since opening a file does not. Binary mode keeps the
// bytes as given, and the temporary stream is flushed and closed at the end of the statement.
void write(const std::filesystem::path& file, const std::string& bytes) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
}

class LocalServerTest : public ::testing::Test {
protected:
    LocalServerTest() {
        engine.logger().addSink(&log);
        // Lies beside the served root, not below it: it is the target that the dot paths and links
        // in the tests try to reach.
        write(temp / "secret.txt", "not to be served");
        write(root / "orvexads/feed.xml", "<games/>");
        write(root / "orvexads/with space.xml", "<games id=\"2\"/>");
        write(root / "img/icon.PNG", "png bytes");
        // Both links sit inside the root but lead out of it, one to a file and one to a directory,
        // so a check of the path's text alone would let them pass.
        std::filesystem::create_symlink(temp / "secret.txt", root / "escape.txt");
        std::filesystem::create_directory_symlink(temp.path(), root / "up");
    }
    // The log is declared after the engine and so destroyed before it; without this the engine's
    // logger would keep a pointer to a dead sink during its own destruction.
    ~LocalServerTest() override { engine.logger().removeSink(&log); }

    testing::TempDirectory temp;
    // Derived from temp, so it must be declared after it.
    std::filesystem::path root = temp / "feeds";
    Engine engine;
    CaptureSink log;
    LocalServer& server = engine.service<LocalServer>();
};

TEST_F(LocalServerTest, ServesRegularFilesBelowItsRootForItsHostAndRefusesTheRest) {
    ASSERT_TRUE(server.serveDirectory(root, "promo.furrow.invalid"));
    ASSERT_TRUE(server.start());
    httplib::Client client("127.0.0.1", server.port());
    client.set_url_encode(false); // the paths below go out exactly as written

    // An empty body is compared like any other, so refusals must send none. A null type means the
    // Content-Type is not checked.
    struct Case {
        const char* method;
        const char* host;
        const char* path;
        int status;
        const char* body;
        const char* type;
    };
    // The expected status tells the reason for a refusal: 404 for a missing file or a directory,
    // 400 for dot segments, NUL or backslash, also when percent-encoded, 403 for a link out of the
    // root, 502 for another host, 405 for a method other than GET. The host matches without regard
    // to case or port, but as a whole: a longer name that starts with it gets 502.
    const Case cases[] = {
        {"GET", "promo.furrow.invalid", "/orvexads/feed.xml", 200, "<games/>", "application/xml"},
        {"GET", "PROMO.furrow.invalid:8080", "/orvexads/feed.xml", 200, "<games/>", "application/xml"},
        {"GET", "promo.furrow.invalid", "/orvexads/with%20space.xml", 200, "<games id=\"2\"/>",
         "application/xml"},
        {"GET", "promo.furrow.invalid", "/img/icon.PNG", 200, "png bytes", "image/png"},
        {"GET", "promo.furrow.invalid", "/orvexads/missing.xml", 404, "", nullptr},
        {"GET", "promo.furrow.invalid", "/orvexads", 404, "", nullptr},
        {"GET", "promo.furrow.invalid", "/", 404, "", nullptr},
        {"GET", "promo.furrow.invalid", "/../secret.txt", 400, "", nullptr},
        {"GET", "promo.furrow.invalid", "/%2e%2e/secret.txt", 400, "", nullptr},
        {"GET", "promo.furrow.invalid", "/orvexads/..", 400, "", nullptr},
        {"GET", "promo.furrow.invalid", "/orvexads/feed.xml%00.png", 400, "", nullptr},
        {"GET", "promo.furrow.invalid", "/orvexads%5c..%5c..%5csecret.txt", 400, "", nullptr},
        {"GET", "promo.furrow.invalid", "/escape.txt", 403, "", nullptr},
        {"GET", "promo.furrow.invalid", "/up/secret.txt", 403, "", nullptr},
        {"GET", "other.example", "/orvexads/feed.xml", 502, "", nullptr},
        {"GET", "promo.furrow.invalid.example", "/orvexads/feed.xml", 502, "", nullptr},
        {"POST", "promo.furrow.invalid", "/orvexads/feed.xml", 405, "", nullptr},
        {"DELETE", "promo.furrow.invalid", "/orvexads/feed.xml", 405, "", nullptr},
        {"HEAD", "promo.furrow.invalid", "/orvexads/feed.xml", 405, "", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.method) + " " + c.host + c.path);
        const httplib::Headers headers = {{"Host", c.host}};
        const std::string method = c.method;
        // Whatever is not GET, POST or HEAD is sent as DELETE, so a new method in the table needs
        // a branch of its own here.
        const httplib::Result result = method == "GET"    ? client.Get(c.path, headers)
                                       : method == "POST" ? client.Post(c.path, headers, "x", "text/plain")
                                       : method == "HEAD" ? client.Head(c.path, headers)
                                                          : client.Delete(c.path, headers);
        // A result without a response means that no HTTP answer arrived; the lines below
        // dereference it, so the test has to end here.
        ASSERT_TRUE(result);
        EXPECT_EQ(result->status, c.status);
        EXPECT_EQ(result->body, c.body);
        if (c.type != nullptr) {
            EXPECT_EQ(result->get_header_value("Content-Type"), c.type);
        }
    }
}

TEST_F(LocalServerTest, SingleAnswersOverrideTheDirectoryForEveryHost) {
    ASSERT_TRUE(server.serveDirectory(root, "promo.furrow.invalid"));
    // The same path names a real file below the root, which would answer 200; the 500 expected
    // below shows that the single answer is looked up first.
    server.answerStatus("/orvexads/feed.xml", 500);
    server.answer("/elsewhere.xml", "<games id=\"9\"/>", "application/xml");
    ASSERT_TRUE(server.start());
    httplib::Client client("127.0.0.1", server.port());
    const auto overridden = client.Get("/orvexads/feed.xml", {{"Host", "promo.furrow.invalid"}});
    ASSERT_TRUE(overridden);
    EXPECT_EQ(overridden->status, 500);
    // In directory mode this host gets 502, so the 200 shows that single answers are not bound to
    // the served host.
    const auto other = client.Get("/elsewhere.xml", {{"Host", "other.example"}});
    ASSERT_TRUE(other);
    EXPECT_EQ(other->status, 200);
    EXPECT_EQ(other->body, "<games id=\"9\"/>");
}

TEST_F(LocalServerTest, AStalledAnswerRunsADownloadIntoItsTimeLimitAndEndsAtTheStop) {
    ASSERT_TRUE(server.serveDirectory(root, "promo.furrow.invalid"));
    server.answerStall("/orvexads/feed.xml");
    ASSERT_TRUE(server.start());
    WebRequests& web = engine.service<WebRequests>();
    // Far shorter than the stall, so the client's limit ends the download and not the server's
    // answer.
    web.settings().totalTimeoutMs = 300;
    const auto download = web.get("http://promo.furrow.invalid/orvexads/feed.xml");
    // The download is polled between frames; the cap of 600 turns a limit that does not work into
    // a failed check instead of an endless loop.
    for (int frame = 0; frame < 600 && !download->isDone(); ++frame) {
        engine.runFrame();
    }
    EXPECT_EQ(download->error(), "Timeout was reached");
    server.stop(); // returns although the stalled answer had a minute left
    EXPECT_FALSE(server.listening());
}

TEST_F(LocalServerTest, ARootThatIsNoDirectoryIsRefusedWithOneLine) {
    // Two ways of not being a directory: a regular file here, a path that does not exist in the
    // next line.
    EXPECT_FALSE(server.serveDirectory(temp / "secret.txt", "promo.furrow.invalid"));
    EXPECT_FALSE(server.serveDirectory(temp / "none", "promo.furrow.invalid"));
    const std::vector<std::string> expected = {
        "Local server: " + (temp / "secret.txt").string() + " is no directory to serve",
        "Local server: " + (temp / "none").string() + " is no directory to serve",
    };
    // The whole list is compared, so a second line for either refusal, or a different order, fails
    // as well.
    EXPECT_EQ(log.errors(), expected);
}

} // namespace
} // namespace furrow
