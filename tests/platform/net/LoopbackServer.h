#pragma once
// An HTTP server on 127.0.0.1 at a free port, for the duration of one test. "/hold" answers only
// once release() is called (or after a few seconds); "/slow" answers after `slowDelayMs`.

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

namespace furrow::testing {

class LoopbackServer {
public:
    LoopbackServer() {
        // One answer a connection: a connection kept open by the client would hold the server's
        // stop for its whole idle time.
        server_.set_keep_alive_max_count(1);
        server_.Get("/hold", [this](const httplib::Request&, httplib::Response& response) {
            std::unique_lock lock(mutex_);
            released_.wait_for(lock, std::chrono::seconds(5), [this] { return isReleased_; });
            response.set_content("held", "text/plain");
        });
        server_.Get("/slow", [this](const httplib::Request&, httplib::Response& response) {
            std::this_thread::sleep_for(std::chrono::milliseconds(slowDelayMs.load()));
            response.set_content("slow", "text/plain");
        });
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    ~LoopbackServer() {
        release();
        server_.stop();
        thread_.join();
    }
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    /// Serves `body` at `path`.
    void serve(const std::string& path, std::string body, std::string type = "text/plain") {
        server_.Get(path,
                    [body = std::move(body), type](const httplib::Request&, httplib::Response& response) {
                        response.set_content(body, type);
                    });
    }
    [[nodiscard]] httplib::Server& server() noexcept { return server_; }
    [[nodiscard]] int port() const noexcept { return port_; }
    [[nodiscard]] std::string url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }
    void release() {
        {
            std::lock_guard lock(mutex_);
            isReleased_ = true;
        }
        released_.notify_all();
    }

    std::atomic<int> slowDelayMs{0};

private:
    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
    std::mutex mutex_;
    std::condition_variable released_;
    bool isReleased_ = false;
};

} // namespace furrow::testing
