/*
 * Plays the web for the engine's downloads: start() binds a loopback port, points the routing
 * setting of WebRequests at it and runs httplib on a thread, while stop() points the downloads at
 * a bound socket that never listens. Requests reach respond() on httplib's threads, which tries
 * the table of told answers first and the served directory second. The table, root_, host_ and
 * stopped_ are shared with those threads and so are touched under mutex_; the server, the thread
 * and both ports are managed by the calling thread without it.
 */
#include "platform/net/LocalServer.h"

#include "platform/core/Engine.h"
#include "platform/net/ContentType.h"
#include "platform/net/WebRequests.h"

#include <fmt/format.h>
#include <httplib.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <fstream>
#include <sstream>

namespace furrow {

namespace {

// After this long a stalled answer is sent anyway, as an empty 200, so its worker is not held
// until a stop that may never come.
constexpr auto kLongestStall = std::chrono::seconds(60);

/// The host a request names, without its port, in lower case.
std::string hostOf(const httplib::Request& request) {
    std::string host = request.get_header_value("Host");
    // A colon with a "]" after it belongs to an IPv6 address, not to a port: "[::1]" stays whole,
    // while "[::1]:80" becomes "[::1]" and "Example:8080" becomes "example".
    if (const auto colon = host.rfind(':');
        colon != std::string::npos && host.find(']', colon) == std::string::npos) {
        host.erase(colon);
    }
    std::transform(host.begin(), host.end(), host.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return host;
}

/// A decoded path that cannot name a file below the root: "..", NUL and backslashes.
bool isRefusedPath(const std::string& path) {
    if (path.empty() || path.front() != '/' || path.find('\0') != std::string::npos ||
        path.find('\\') != std::string::npos) {
        return true;
    }
    std::istringstream segments(path);
    std::string segment;
    // Whole segments are compared, so "/a/../b" is refused while "/a..b" passes.
    while (std::getline(segments, segment, '/')) {
        if (segment == "..") {
            return true;
        }
    }
    return false;
}

/// The root itself or a path below it (both canonical).
bool isWithin(const std::filesystem::path& file, const std::filesystem::path& root) {
    // Compares path components, not characters: with the root /srv/web, /srv/web/a.png is within,
    // but /srv/website is not, though its text begins the same.
    return std::mismatch(root.begin(), root.end(), file.begin(), file.end()).first == root.end();
}

} // namespace

LocalServer::LocalServer(Engine& engine)
    : Service(engine) {}

// The thread must be joined before thread_ is destroyed, since destroying a joinable std::thread
// ends the program.
LocalServer::~LocalServer() {
    stopListening();
    releaseRefusingPort();
}

void LocalServer::answer(const std::string& path, std::string body, std::string contentType) {
    const std::lock_guard lock(mutex_);
    answers_[path] = Answer{200, std::move(body), std::move(contentType), false};
}

void LocalServer::answerStatus(const std::string& path, int status) {
    const std::lock_guard lock(mutex_);
    answers_[path] = Answer{status, {}, "text/plain", false};
}

void LocalServer::answerStall(const std::string& path) {
    const std::lock_guard lock(mutex_);
    answers_[path] = Answer{200, {}, "text/plain", true};
}

// Nothing is stored until the directory has been checked, so a failed call leaves the previous
// root and host in use. Give `host` without a port: hostOf() strips the port from the request, and
// the two are compared for equality.
bool LocalServer::serveDirectory(const std::filesystem::path& root, std::string host) {
    std::error_code error;
    const std::filesystem::path canonical = std::filesystem::canonical(root, error);
    if (error || !std::filesystem::is_directory(canonical, error)) {
        engine().error("Local server: {} is no directory to serve", root.string());
        return false;
    }
    std::transform(host.begin(), host.end(), host.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    const std::lock_guard lock(mutex_);
    root_ = canonical;
    host_ = std::move(host);
    return true;
}

void LocalServer::respond(const httplib::Request& request, httplib::Response& response) {
    std::unique_lock lock(mutex_);
    if (const auto found = answers_.find(request.path); found != answers_.end()) {
        // A copy, because waiting below releases the lock, and answer() may then replace the entry
        // in the table.
        const Answer answer = found->second;
        if (answer.stall) {
            stopping_.wait_for(lock, kLongestStall, [this] { return stopped_; });
        }
        response.status = answer.status;
        response.set_content(answer.body, answer.contentType);
        return;
    }
    if (root_.empty()) {
        response.status = 404;
        return;
    }
    if (hostOf(request) != host_) {
        response.status = 502; // this stand-in reaches no other server
        return;
    }
    respondFromDirectory(request.path, response);
}

// Reads root_ and so relies on the lock respond() holds; that lock also covers the reading of the
// file.
void LocalServer::respondFromDirectory(const std::string& path, httplib::Response& response) const {
    if (isRefusedPath(path)) {
        response.status = 400;
        return;
    }
    std::error_code error;
    // canonical() resolves links and fails for a name that does not exist, hence the 404. A path
    // like "//etc" leaves "/etc" after substr, and joining an absolute path discards root_; the
    // isWithin() check then answers it with 403.
    const std::filesystem::path file = std::filesystem::canonical(root_ / path.substr(1), error);
    if (error) {
        response.status = 404;
        return;
    }
    if (!isWithin(file, root_)) {
        response.status = 403;
        return;
    }
    std::ifstream in(file, std::ios::binary);
    // The type is checked as well as the stream, because opening a directory for reading can
    // succeed on some systems.
    if (!std::filesystem::is_regular_file(file, error) || !in) {
        response.status = 404;
        return;
    }
    std::ostringstream body;
    body << in.rdbuf();
    response.status = 200;
    response.set_content(body.str(), std::string(contentTypeOf(file)));
}

bool LocalServer::start() {
    if (server_ != nullptr) {
        return true;
    }
    auto server = std::make_unique<httplib::Server>();
    // Each answer closes its connection. A connection the downloads keep open for reuse would hold
    // a worker of the server until its idle time runs out, and stopping waits for every worker.
    server->set_keep_alive_max_count(1);
    // Runs before routing, so other methods get 405 here; this includes HEAD, which httplib would
    // otherwise pass to the Get handler.
    server->set_pre_routing_handler([](const httplib::Request& request, httplib::Response& response) {
        if (request.method == "GET") {
            return httplib::Server::HandlerResponse::Unhandled;
        }
        response.status = 405;
        response.set_header("Allow", "GET");
        return httplib::Server::HandlerResponse::Handled;
    });
    server->Get(R"(.*)", [this](const httplib::Request& request, httplib::Response& response) {
        respond(request, response);
    });
    // Binding here rather than on the thread makes the port known before the downloads are routed
    // to it. The server stays in a local until this succeeds, so listening() remains false on
    // failure.
    port_ = server->bind_to_any_port("127.0.0.1");
    if (port_ <= 0) {
        engine().error("Local server: no port on 127.0.0.1 could be had");
        return false;
    }
    {
        const std::lock_guard lock(mutex_);
        stopped_ = false;
    }
    // Released only after the new port is bound, so the system cannot hand out the same port for
    // both uses.
    releaseRefusingPort();
    engine().service<WebRequests>().settings().routeEverythingTo = fmt::format("127.0.0.1:{}", port_);
    server_ = std::move(server);
    // The thread borrows the server by raw pointer; stopListening() joins it before the server is
    // destroyed.
    thread_ = std::thread([server = server_.get()] { server->listen_after_bind(); });
    // Listening begins on the thread; a server that never gets there is given up after a while.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!server_->is_running()) {
        if (std::chrono::steady_clock::now() > deadline) {
            engine().error("Local server: port {} on 127.0.0.1 does not listen", port_);
            stopListening();
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// Also works without an earlier start, and a second call changes nothing because the refusing
// socket is already held.
void LocalServer::stop() {
    stopListening();
    if (refusing_ >= 0) {
        return;
    }
    refusing_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // sin_port is still 0, which asks the system for a free port; getsockname then reports which
    // one it chose, in network byte order. Without a listen() call, connections to it are refused.
    socklen_t length = sizeof address;
    if (refusing_ < 0 || ::bind(refusing_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::getsockname(refusing_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        releaseRefusingPort();
        engine().error("Local server: no port on 127.0.0.1 could be held while stopped; downloads still "
                       "go to port {}, given up",
                       port_);
        return;
    }
    engine().service<WebRequests>().settings().routeEverythingTo =
        fmt::format("127.0.0.1:{}", ntohs(address.sin_port));
}

void LocalServer::stopListening() {
    if (server_ == nullptr) {
        return;
    }
    {
        // Set under the lock so that a stalled answer cannot check stopped_, find it false and
        // miss the notification before it sleeps. Waking those answers must come before the join,
        // which would otherwise wait for them to time out.
        const std::lock_guard lock(mutex_);
        stopped_ = true;
    }
    stopping_.notify_all();
    server_->stop();
    thread_.join();
    server_.reset();
}

void LocalServer::releaseRefusingPort() noexcept {
    // The value -1 means no socket is held, which makes repeated calls harmless.
    if (refusing_ >= 0) {
        ::close(refusing_);
        refusing_ = -1;
    }
}

} // namespace furrow
