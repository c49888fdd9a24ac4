#pragma once
// What `furrow play` and `furrow run` do about the promotion server: by default its feeds and
// pictures (data/feeds/) are served from a loopback server of the run's own, under the promotion
// server's own host name, so nothing leaves the machine and traces never name a port; with
// --promo-host the game asks that server instead.

#include <string>

namespace furrow {

class Engine;

/// Sets the run up as above. `promoHost` is empty or "http[s]://HOST[:PORT]"; false, with the
/// reason on standard error, when it is not such an address or the loopback server cannot start.
[[nodiscard]] bool setUpPromotionServer(Engine& engine, const std::string& promoHost);

} // namespace furrow
