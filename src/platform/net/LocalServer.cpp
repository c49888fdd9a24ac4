#include "platform/net/LocalServer.h"

#include "platform/core/Engine.h"
#include "platform/net/WebRequests.h"

#include <fmt/format.h>
#include <httplib.h>

#include <chrono>

namespace furrow {

LocalServer::LocalServer(Engine& engine)
    : Service(engine) {}

LocalServer::~LocalServer() {
    stop();
}

void LocalServer::answer(const std::string& path, std::string body, std::string contentType) {
    const std::lock_guard lock(mutex_);
    answers_[path] = Answer{200, std::move(body), std::move(contentType)};
}

void LocalServer::answerStatus(const std::string& path, int status) {
    const std::lock_guard lock(mutex_);
    answers_[path] = Answer{status, {}, "text/plain"};
}

bool LocalServer::start() {
    if (server_ != nullptr) {
        return true;
    }
    auto server = std::make_unique<httplib::Server>();
    // Each answer closes its connection. A connection the downloads keep open for reuse would hold
    // a worker of the server until its idle time runs out, and stopping waits for every worker.
    server->set_keep_alive_max_count(1);
    server->Get(R"(.*)", [this](const httplib::Request& request, httplib::Response& response) {
        const std::lock_guard lock(mutex_);
        const auto found = answers_.find(request.path);
        if (found == answers_.end()) {
            response.status = 404;
            return;
        }
        response.status = found->second.status;
        response.set_content(found->second.body, found->second.contentType);
    });
    const bool bound = port_ == 0 ? (port_ = server->bind_to_any_port("127.0.0.1")) > 0
                                  : server->bind_to_port("127.0.0.1", port_);
    if (!bound) {
        engine().error("Local server: no port on 127.0.0.1 could be had{}",
                       port_ > 0 ? fmt::format(" (port {} is taken)", port_) : "");
        return false;
    }
    engine().service<WebRequests>().settings().routeEverythingTo = fmt::format("127.0.0.1:{}", port_);
    server_ = std::move(server);
    thread_ = std::thread([server = server_.get()] { server->listen_after_bind(); });
    // Listening begins on the thread; a server that never gets there is given up after a while.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!server_->is_running()) {
        if (std::chrono::steady_clock::now() > deadline) {
            engine().error("Local server: port {} on 127.0.0.1 does not listen", port_);
            stop();
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

void LocalServer::stop() {
    if (server_ == nullptr) {
        return;
    }
    server_->stop();
    thread_.join();
    server_.reset();
}

} // namespace furrow
