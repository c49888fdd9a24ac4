#include "support/ClosedPort.h"

#include "platform/core/Engine.h"
#include "platform/net/WebRequests.h"

#include <netinet/in.h>
#include <sys/socket.h>

namespace furrow::testing {

int closedPort() {
    // Bound once and held, never listening, until the process ends: a connection to it is refused,
    // and no other program can start listening on it meanwhile.
    static const int port = [] {
        const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
        socklen_t length = sizeof address;
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
        return static_cast<int>(ntohs(address.sin_port));
    }();
    return port;
}

void routeDownloadsNowhere(Engine& engine) {
    engine.service<WebRequests>().settings().routeEverythingTo = "127.0.0.1:" + std::to_string(closedPort());
}

} // namespace furrow::testing
