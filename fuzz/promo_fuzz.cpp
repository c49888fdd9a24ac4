// The promotion feed processing: the input is the body of every promotion feed as downloaded, read
// by the game's promotion panel (CrossPromo), menu icon (PromoIcon2) and ads switch (OrvexServerAds)
// through their own fetches, over one loopback server started once for the run (the shipped
// pictures under their own paths, every feed answered with the input). A fresh engine per input
// plays the fetches, shows what they picked, follows the shown panel's and icon's links and plays
// the next fetches. Whatever the feed holds: the downloads settle, every line logged is one line,
// no link opened is this application's own page, and nothing shows without its picture.

#include "Fuzzing.h"

#include "ads/CrossPromo.h"
#include "ads/OrvexServerAds.h"
#include "ads/PromoFeed.h"
#include "ads/PromoIcon2.h"
#include "ads/PromotionServer.h"
#include "platform/app/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/PrintableText.h"
#include "platform/net/ContentType.h"
#include "platform/net/LocalServer.h"
#include "platform/net/WebRequests.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/Text.h"

#include <fmt/format.h>

#include <fstream>
#include <iterator>
#include <set>

namespace {

using namespace furrow;

/// The loopback server of the run, on an engine of its own that outlives every input's engine.
struct Loopback {
    Engine engine;
    LocalServer& server = engine.service<LocalServer>();
    std::set<std::string> feeds; // addresses of the shipped feeds, each answered with the input
    std::string route;

    Loopback() {
        const std::filesystem::path root = FURROW_SOURCE_DIR "/data/feeds";
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
            if (!entry.is_regular_file()) {
                continue;
            }
            const std::string path = "/" + entry.path().lexically_relative(root).generic_string();
            if (entry.path().extension() == ".xml") {
                feeds.insert(engine.service<PromotionServer>().url(path));
                continue;
            }
            std::ifstream in(entry.path(), std::ios::binary);
            server.answer(path, std::string(std::istreambuf_iterator<char>(in), {}),
                          std::string(contentTypeOf(entry.path())));
        }
        if (feeds.empty() || !server.start()) {
            fuzz::fail("the loopback promotion server", "no shipped feeds, or it cannot listen");
        }
        route = engine.service<WebRequests>().settings().routeEverythingTo;
    }

    void answerFeeds(std::string_view body) {
        const std::string& prefix = engine.service<PromotionServer>().address;
        for (const std::string& feed : feeds) {
            server.answer(feed.substr(prefix.size()), std::string(body), "application/xml");
        }
    }
};

/// Every line logged or traced stays one line, whatever text of the feed it shows.
void expectUnbroken(std::string_view what, std::string_view line) {
    if (line.find_first_of("\n\r") != std::string_view::npos) {
        fuzz::fail(what, "a line breaks in two: " + printableText(line));
    }
}

struct Events final : LogSink, TraceSink {
    std::vector<std::string> startedFeeds; // downloads started in the first frame
    bool firstFrame = true;
    void write(LogLevel level, std::string_view text) override {
        expectUnbroken(fmt::format("a {} line", logLevelName(level)), text);
    }
    void record(const TraceEvent& event) override {
        expectUnbroken(fmt::format("a \"{}\" trace", event.kind), event.text);
        if (firstFrame && event.kind == "download" && event.text.starts_with("start ")) {
            startedFeeds.push_back(event.text.substr(6));
        }
    }
};

struct Promotions {
    Engine& engine;
    Canvas* layer = nullptr;
    CrossPromo* panel = nullptr;
    RawImage* panelPicture = nullptr;
    PromoIcon2* icon = nullptr;
    RawImage* iconPicture = nullptr;

    /// Built as the game's templates build them: the panel under a disabled layer with a hidden
    /// group, its picture and title found by name; the icon with its group and picture; the switch.
    explicit Promotions(Engine& e)
        : engine(e) {
        GameObject* root = engine.CreateGameObject("Promo");
        root->SetActive(false);
        layer = root->AddComponent<Canvas>();
        layer->setEnabled(false);
        GameObject* body = engine.CreateGameObject("Panel", &root->transform());
        body->AddComponent<CanvasGroup>()->setAlpha(0);
        panel = body->AddComponent<CrossPromo>();
        panelPicture = engine.CreateGameObject("_promo512", &body->transform())->AddComponent<RawImage>();
        engine.CreateGameObject("_t8t_title", &body->transform())->AddComponent<Text>();

        GameObject* menuIcon = engine.CreateGameObject("PromoIcon", &root->transform());
        menuIcon->AddComponent<CanvasGroup>()->setAlpha(0);
        iconPicture = menuIcon->AddComponent<RawImage>();
        icon = menuIcon->AddComponent<PromoIcon2>();
        icon->promoImage = iconPicture;

        engine.CreateGameObject("OrvexServerAds")->AddComponent<OrvexServerAds>();
        root->SetActive(true);
    }

    /// Frames until no download runs and no routine waits; a fetch that never ends fails the run.
    void settle(Events& events) {
        for (int frame = 0; frame < 600; ++frame) {
            engine.runFrame();
            events.firstFrame = false;
            if (engine.service<WebRequests>().running() == 0 && engine.scheduler().runningCount() == 0) {
                return;
            }
        }
        fuzz::fail("the promotion fetches", "still running after 600 frames");
    }

    void checkShown() const {
        if (panel->isShown() && panelPicture->texture == nullptr) {
            fuzz::fail("CrossPromo", "the panel shows without its picture");
        }
        if (icon->isShown() && iconPicture->texture == nullptr) {
            fuzz::fail("PromoIcon2", "the icon shows without its picture");
        }
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
    static Loopback loopback;
    loopback.answerFeeds(fuzz::text(data, size));
    CrossPromo::pickGame = 0;
    PromoIcon2::pickGame = 0;
    OrvexServerAds::pickGame = 0;

    Events events; // outlives the engine, so the lines of its end are checked too
    Engine engine;
    engine.logger().addSink(&events);
    engine.logger().addTraceSink(&events);
    WebSettings& web = engine.service<WebRequests>().settings();
    web.routeEverythingTo = loopback.route;
    web.simulatedLatency = 0;
    Promotions promotions(engine);
    promotions.settle(events);
    for (const std::string& started : events.startedFeeds) {
        if (!loopback.feeds.contains(started)) {
            fuzz::fail("the promotion fetches", "a feed not answered with the input: " + started);
        }
    }
    if (events.startedFeeds.size() != 3) {
        fuzz::fail("the promotion fetches",
                   fmt::format("{} feeds fetched, not 3", events.startedFeeds.size()));
    }

    // Two showings: the player follows what shows, or the game asks the panel again.
    for (int round = 0; round < 2; ++round) {
        promotions.panel->showOrvexAds();
        promotions.checkShown();
        if (promotions.panel->isShown()) {
            promotions.panel->goPromoGame();
        } else {
            promotions.panel->requestOrvexAds();
        }
        if (promotions.icon->isShown()) {
            promotions.icon->goPromoGame();
        }
        promotions.settle(events);
        promotions.checkShown();
    }

    const Application& application = engine.service<Application>();
    for (const std::string& link : application.openedLinks()) {
        if (namesApplication(link, application.identifier())) {
            fuzz::fail("the promotion links", "opened this application's own page: " + link);
        }
    }
    return 0;
}
