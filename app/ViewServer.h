#pragma once
// The loopback HTTP server of `furrow view` (cpp-httplib): the page's own files, the frame state
// and the page's input and control bar. It answers on 127.0.0.1 only, serves exact paths only,
// and refuses any request whose path climbs out ("..", also percent-encoded) before routing. Its
// handlers run on the server's threads and only touch the ViewLink.

#include "ViewLink.h"

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <thread>

namespace httplib {
class Server;
}

namespace furrow {

class ViewServer {
public:
    /// The page's files: `pageDir` holds index.html and viewer.js, `threeDir` three.js's build.
    /// Nullopt, with `error` naming the missing file, when one cannot be read.
    static std::optional<std::map<std::string, std::string>>
    readPage(const std::filesystem::path& pageDir, const std::filesystem::path& threeDir, std::string& error);

    ViewServer(ViewLink& link, std::map<std::string, std::string> files);
    ~ViewServer();
    ViewServer(const ViewServer&) = delete;
    ViewServer& operator=(const ViewServer&) = delete;

    /// Binds 127.0.0.1:port (0: any free port) and serves on a thread of its own; the port bound,
    /// or nullopt.
    [[nodiscard]] std::optional<int> start(int port);
    void stop();

private:
    void route();

    ViewLink& link_;
    std::map<std::string, std::string> files_; // URL path -> content
    std::unique_ptr<httplib::Server> server_;
    std::thread thread_;
};

} // namespace furrow
