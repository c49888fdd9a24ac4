#pragma once
// How web downloads behave; a field of WebRequests that a program or test sets before starting any.

#include <cstddef>
#include <string>

namespace furrow {

struct WebSettings {
    /// On: a download completes after `simulatedLatency` of unscaled simulated time, the frame
    /// waiting for the real transfer if it is still running, so every run traces the same frames.
    /// Off: a download completes on the first frame after the real transfer ended; no frame waits.
    bool deterministic = true;
    double simulatedLatency = 0.1; // seconds
    long connectTimeoutMs = 5000;
    long totalTimeoutMs = 20000;
    std::size_t textLimit = 1024 * 1024;
    std::size_t pictureLimit = 8 * 1024 * 1024;
    /// When set ("127.0.0.1:8123"), every download connects there whatever host and port its
    /// address names (the address itself is sent unchanged): a scripted run's stand-in server
    /// answers for every host, and nothing leaves the machine.
    std::string routeEverythingTo;
};

} // namespace furrow
