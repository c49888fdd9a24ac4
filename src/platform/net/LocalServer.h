#pragma once
// A stand-in web server for scripted and played runs: it listens on 127.0.0.1, and while it is in
// use every download of the engine connects to it, whatever host the address names (the address is
// sent as it is, so the paths and host names stay the game's), and nothing leaves the machine.
//
// It answers GET requests only. A path it was told about (answer, answerStatus, answerStall) is
// answered so for any host. Otherwise, with a directory served for a host, a request to that host
// (any port) gets the regular file under the directory at its percent-decoded path, a request to
// another host an error status, 502; without one, every other path gets 404.
//
// Stopping it routes the downloads to a port of its own on which nothing listens, so they fail to
// connect, as with a server that is down; starting again listens on a port the system chooses. No
// port is ever given up and taken again, so another program cannot take it in between. Each answer closes its
// connection, so a stop never waits on one kept open, and a stalled answer ends at the stop. It answers on a
// thread of its own; its tables are shared under a lock.

#include "platform/core/Service.h"

#include <condition_variable>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace httplib {
class Server;
struct Request;
struct Response;
} // namespace httplib

namespace furrow {

class LocalServer final : public Service {
public:
    explicit LocalServer(Engine& engine);
    ~LocalServer() override;

    /// Answers `path` ("/feeds/games.xml") with `body` from now on.
    void answer(const std::string& path, std::string body, std::string contentType);
    /// Answers `path` with an empty body and this HTTP status.
    void answerStatus(const std::string& path, int status);
    /// Answers `path` with nothing at all until the server stops (or a minute passes), so the
    /// download waits out its own time limit.
    void answerStall(const std::string& path);
    /// Serves the regular files below `root` for requests to `host` ("promo.furrow.invalid").
    /// A path naming "..", NUL or a backslash is refused (400), one whose file resolves outside
    /// `root` (through a link) too (403), and one naming no regular file gets 404. False, with one
    /// error line, when `root` is no directory.
    bool serveDirectory(const std::filesystem::path& root, std::string host);
    /// Listens (again) and routes the engine's downloads here; false, with one error line, when no
    /// port can be had.
    bool start();
    /// Nothing listens any more: downloads are routed to a port held (bound, never listening) for
    /// as long as the server is stopped, and fail to connect.
    void stop();
    [[nodiscard]] bool listening() const noexcept { return server_ != nullptr; }
    /// The port listened on since the last start (each start has one the system chose).
    [[nodiscard]] int port() const noexcept { return port_; }

private:
    struct Answer {
        int status = 200;
        std::string body;
        std::string contentType;
        bool stall = false;
    };

    void respond(const httplib::Request& request, httplib::Response& response);
    void respondFromDirectory(const std::string& path, httplib::Response& response) const;

    std::mutex mutex_;
    std::condition_variable stopping_;
    bool stopped_ = false;
    std::map<std::string, Answer> answers_;
    std::filesystem::path root_; // canonical; empty when no directory is served
    std::string host_;
    std::unique_ptr<httplib::Server> server_;
    std::thread thread_;
    int port_ = 0;
    int refusing_ = -1; // the socket holding the port downloads go to while stopped

    void stopListening();
    void releaseRefusingPort() noexcept;
};

} // namespace furrow
