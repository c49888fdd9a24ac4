#pragma once
// Where the maker's promotion server is: the host of the cross-promotion feeds and of the
// ads-settings file. The feeds' addresses are paths on it ("/orvexads/ox_android_interstitial.xml"),
// so a run can point every one of them at another server by changing this one setting.

#include "platform/core/Service.h"

#include <string>
#include <string_view>

namespace furrow {

class PromotionServer final : public Service {
public:
    /// The host name the shipped feeds and their pictures are on; it never resolves, so a run
    /// reaches it only through the loopback server that answers for it.
    static constexpr std::string_view defaultHost = "promo.furrow.invalid";

    explicit PromotionServer(Engine& engine)
        : Service(engine) {}

    /// Scheme and authority, no path: "http://promo.furrow.invalid".
    std::string address = "http://" + std::string(defaultHost);

    /// A path ("/orvexads/x.xml") on the server; a full address is kept as it is.
    [[nodiscard]] std::string url(std::string_view pathOrAddress) const {
        return pathOrAddress.starts_with('/') ? address + std::string(pathOrAddress)
                                              : std::string(pathOrAddress);
    }
};

} // namespace furrow
