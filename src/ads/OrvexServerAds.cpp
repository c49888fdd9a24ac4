/*
 * Downloads an XML settings file once the object starts and works out from it whether ads are
 * enabled for the running application. Start launches Fetch, which waits for the download, parses
 * it, reads the count and then scans the game entries. The count caps the static counter pickGame,
 * and an entry is examined when its id equals that counter. The parsing and error messages come
 * from the helpers in PromoFeed.
 */
#include "ads/OrvexServerAds.h"

#include "ads/PromoFeed.h"
#include "ads/PromotionServer.h"
#include "platform/app/Application.h"
#include "platform/core/Engine.h"
#include "platform/net/WebRequests.h"
#include "platform/net/XmlDocument.h"

namespace furrow {

FURROW_REGISTER(OrvexServerAds)

OrvexServerAds* OrvexServerAds::_instance = nullptr;
// A double holds every 16-bit id exactly, so comparing the counter with an id for equality is
// reliable.
double OrvexServerAds::pickGame = 0;

void OrvexServerAds::declare(ClassBuilder<OrvexServerAds>& c) {
    c.fields<&OrvexServerAds::adsEnabling>();
}

OrvexServerAds* OrvexServerAds::Instance() {
    if (_instance == nullptr) {
        Engine* engine = Engine::current();
        _instance = engine != nullptr ? engine->FindObjectOfType<OrvexServerAds>() : nullptr;
        if (_instance != nullptr) {
            _instance->engine().DontDestroyOnLoad(_instance->gameObject());
        }
    }
    return _instance;
}

void OrvexServerAds::Awake() {
    if (_instance == nullptr) {
        _instance = this;
        engine().DontDestroyOnLoad(gameObject());
    } else if (_instance != this) {
        // A copy arriving with a later load of the scene: the first one has asked already.
        engine().Destroy(&gameObject());
    }
}

void OrvexServerAds::Start() {
    StartCoroutine(Fetch());
}

void OrvexServerAds::OnDestroy() {
    // A duplicate destroyed by Awake must not clear the pointer to the surviving object.
    if (_instance == this) {
        _instance = nullptr;
    }
}

Routine OrvexServerAds::Fetch() {
    const std::string file = engine().service<PromotionServer>().url(
        addressForPlatform(engine().service<Application>().platform(), crossPromoXMLUrlAndroid,
                           crossPromoXMLUrlIOS, crossPromoXMLUrlWeb));
    const auto download = engine().service<WebRequests>().get(file);
    co_await untilDone(*download);
    // On a failed download or unreadable XML the coroutine ends before any entry is read, and
    // adsEnabling keeps the value it had.
    if (!download->error().empty()) {
        engine().error("Orvex icon ERROR: {}", download->error());
        co_return;
    }
    const XmlDocument settings = XmlDocument::parse(download->text());
    if (!settings.ok()) {
        engine().error("OrvexServerAds on '{}': {}: {}", gameObject().path(), file, settings.error());
        co_return;
    }
    // The count must be read first, because ProcessGames stops its counter there. An unreadable
    // count skips the scan altogether.
    if (ProcessGamesCount(settings.select("games/count"), file)) {
        ProcessGames(settings.select("games/game"), file);
    }
}

bool OrvexServerAds::ProcessGamesCount(const std::vector<XmlNode>& nodes, const std::string& file) {
    // countAds is passed by reference and overwritten by each count entry. A file without one
    // still succeeds and leaves the default of 3 in force.
    return readGamesCount(*this, file, nodes, countAds);
}

void OrvexServerAds::ProcessGames(const std::vector<XmlNode>& nodes, const std::string& file) {
    const std::string& identifier = engine().service<Application>().identifier();
    for (const XmlNode& node : nodes) {
        // The counter stops at the count; entries past it are compared against the count itself.
        if (pickGame < countAds) {
            pickGame += 1;
        }
        engine().log("id : {}", pickGame);
        const std::optional<std::int16_t> id = entryId(*this, file, node, "game");
        if (!id) {
            return;
        }
        if (*id != pickGame) {
            continue;
        }
        const std::optional<std::string> bundleId =
            entryText(*this, file, node, fmt::format("game {}", *id), "bundleId");
        // A matching entry without a bundleId ends the scan, and adsEnabling keeps whatever an
        // earlier entry set.
        if (!bundleId) {
            return;
        }
        promoText = *bundleId;
        if (namesApplication(promoText, identifier)) {
            engine().log("Bundle Identifier matched");
            const std::optional<std::string> enabled =
                entryText(*this, file, node, fmt::format("game {}", *id), "adsEnabled");
            if (!enabled) {
                return;
            }
            adsValue = *enabled;
            // The comparison is exact: the text false turns ads off, and other text, False
            // included, turns them on. The return that follows keeps later entries from changing
            // the answer.
            adsEnabling = adsValue != "false";
            return;
        }
        engine().log("finding next game id");
        engine().log("game not found so enablind default ads true");
        // An entry for another application enables ads for the time being. The scan goes on, so a
        // later entry for this application can still switch them off.
        adsEnabling = true;
    }
}

} // namespace furrow
