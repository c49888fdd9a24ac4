/*
 * Decides where a run's promotion feeds come from. With a host given, its text is checked for the
 * shape of an http or https address and stored on the PromotionServer service; with none, a
 * LocalServer serves the feed folder under the default host name. When either path fails, the
 * reason goes to standard error before false is returned.
 */
#include "PromotionFeeds.h"

#include "DataDirectory.h"

#include "ads/PromotionServer.h"
#include "platform/core/Engine.h"
#include "platform/net/LocalServer.h"

#include <algorithm>
#include <cctype>
#include <iostream>
#include <string_view>

namespace furrow {

namespace {

/// "http://HOST[:PORT]" or "https://...", with an optional trailing slash dropped; empty when the
/// text is no such address.
std::string serverAddress(std::string text) {
    if (text.ends_with('/')) {
        text.pop_back();
    }
    // Taken after the pop_back, since the view points into `text` and would otherwise keep the old
    // length.
    const std::string_view view = text;
    const std::size_t schemeEnd = view.find("://");
    if (schemeEnd == std::string_view::npos ||
        (view.substr(0, schemeEnd) != "http" && view.substr(0, schemeEnd) != "https")) {
        return {};
    }
    const std::string_view authority = view.substr(schemeEnd + 3);
    const std::size_t colon = authority.find(':');
    const std::string_view host = authority.substr(0, colon);
    const std::string_view port =
        colon == std::string_view::npos ? std::string_view("0") : authority.substr(colon + 1);
    const bool hostOk = !host.empty() && std::all_of(host.begin(), host.end(), [](unsigned char c) {
        return std::isalnum(c) != 0 || c == '.' || c == '-';
    });
    const bool portOk =
        !port.empty() && port.size() <= 5 &&
        std::all_of(port.begin(), port.end(), [](unsigned char c) { return std::isdigit(c) != 0; });
    return hostOk && portOk ? text : std::string();
}

} // namespace

bool setUpPromotionServer(Engine& engine, const std::string& promoHost) {
    PromotionServer& promotion = engine.service<PromotionServer>();
    if (!promoHost.empty()) {
        const std::string address = serverAddress(promoHost);
        if (address.empty()) {
            std::cerr << "--promo-host: \"" << promoHost
                      << "\" is no server address; write http://HOST or http://HOST:PORT\n";
            return false;
        }
        promotion.address = address;
        return true;
    }
    LocalServer& server = engine.service<LocalServer>();
    // Without the feed folder (a data directory without one) every feed is missing (404), and the
    // downloads still stay on the machine.
    static_cast<void>(
        server.serveDirectory(dataDirectory() / "feeds", std::string(PromotionServer::defaultHost)));
    if (!server.start()) {
        std::cerr << "the loopback promotion server cannot listen (see the error above)\n";
        return false;
    }
    return true;
}

} // namespace furrow
