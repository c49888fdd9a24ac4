#pragma once
// A stand-in web server for scripted runs: it listens on 127.0.0.1 and answers each path with what
// it was told (a file's bytes, or an empty answer with a status); any other path gets 404. While
// it is in use every download of the engine connects to it, whatever host the address names (the
// address is sent as it is, so the paths stay the game's), and nothing leaves the machine.
// Stopping it leaves nothing listening there, so downloads fail to connect, as with a server that
// is down. Each answer closes its connection, so a stop never waits on one kept open. It answers
// on a thread of its own; the table of answers is shared under a lock.

#include "platform/core/Service.h"

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace httplib {
class Server;
}

namespace furrow {

class LocalServer final : public Service {
public:
    explicit LocalServer(Engine& engine);
    ~LocalServer() override;

    /// Answers `path` ("/feeds/games.xml") with `body` from now on.
    void answer(const std::string& path, std::string body, std::string contentType);
    /// Answers `path` with an empty body and this HTTP status.
    void answerStatus(const std::string& path, int status);
    /// Listens (again) and routes the engine's downloads here; false, with one error line, when no
    /// port can be had.
    bool start();
    /// Nothing listens any more; downloads keep being routed here and fail to connect.
    void stop();
    [[nodiscard]] bool listening() const noexcept { return server_ != nullptr; }
    /// The port, once started (the same one after a stop and a start).
    [[nodiscard]] int port() const noexcept { return port_; }

private:
    struct Answer {
        int status = 200;
        std::string body;
        std::string contentType;
    };

    std::mutex mutex_;
    std::map<std::string, Answer> answers_;
    std::unique_ptr<httplib::Server> server_;
    std::thread thread_;
    int port_ = 0;
};

} // namespace furrow
