#pragma once
// Downloads of a test engine that go nowhere: routed to a loopback port on which nothing listens,
// so a component that fetches from the promotion server fails to connect at once and no test ever
// looks a host name up.

#include <string>

namespace furrow {
class Engine;
}

namespace furrow::testing {

/// A port of 127.0.0.1 on which nothing listens: bound once, and held for as long as the test
/// program runs, so that connections to it are refused and nobody else takes it.
[[nodiscard]] int closedPort();

/// Routes every download of `engine` to closedPort().
void routeDownloadsNowhere(Engine& engine);

} // namespace furrow::testing
