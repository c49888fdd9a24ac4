#include "ads/CrossPromo.h"

#include "ads/PromoFeed.h"
#include "ads/PromoPicture.h"
#include "ads/PromotionServer.h"
#include "platform/app/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/PrintableText.h"
#include "platform/net/WebRequests.h"
#include "platform/net/XmlDocument.h"
#include "platform/render/RuntimeTextures.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/Text.h"

#include <algorithm>
#include <limits>
#include <optional>

namespace furrow {

FURROW_REGISTER(CrossPromo)

double CrossPromo::pickGame = 0;

void CrossPromo::declare(ClassBuilder<CrossPromo>& c) {
    c.fields<&CrossPromo::crossPromoXMLUrlIOS, &CrossPromo::crossPromoXMLUrlWeb,
             &CrossPromo::crossPromoXMLUrlAndroid, &CrossPromo::txtTitle, &CrossPromo::imgPromo512>()
        .methods<&CrossPromo::requestOrvexAds, &CrossPromo::showOrvexAds, &CrossPromo::goPromoGame,
                 &CrossPromo::closePromoGame, &CrossPromo::setThumb>();
}

void CrossPromo::Start() {
    startFetch();
}

void CrossPromo::requestOrvexAds() {
    startFetch();
}

// Resets the run of own-application picks, which the refetch in ProcessGames must not do: it
// starts Fetch directly so that its count carries over and can reach the limit.
void CrossPromo::startFetch() {
    selfPicks_ = 0;
    StartCoroutine(Fetch());
}

Routine CrossPromo::Fetch() {
    const Transform* parent = transform().parent();
    thisCanv = parent != nullptr ? parent->gameObject().GetComponent<Canvas>() : nullptr;
    if (thisCanv == nullptr) {
        engine().error("CrossPromo on '{}': its parent carries no Canvas, so the panel can never show",
                       gameObject().path());
    }
    if (txtTitle == nullptr) {
        if (const GameObject* title = engine().Find("_t8t_title")) {
            txtTitle = title->GetComponent<Text>();
        }
    }
    if (imgPromo512 == nullptr) {
        if (const GameObject* picture = engine().Find("_promo512")) {
            imgPromo512 = picture->GetComponent<RawImage>();
        }
    }
    // With the panel at 2 and another layer at 5, the panel ends at 6 or 7, depending on the order
    // of the visit, and above the other either way. At the largest int it stays put, since adding
    // one would overflow.
    if (Canvas* own = thisCanv.get()) {
        // Every layer is compared, the panel's own too, so each fetch raises it by one at least.
        for (const Canvas* layer : engine().FindObjectsOfType<Canvas>()) {
            if (layer->sortingOrder >= own->sortingOrder) {
                own->sortingOrder = layer->sortingOrder == std::numeric_limits<int>::max()
                                        ? layer->sortingOrder
                                        : layer->sortingOrder + 1;
            }
        }
    }
    // Comes after the canvas lookup, because hide works on thisCanv, and before the download, so
    // the panel is off while the feed loads.
    hide();

    const std::string file = engine().service<PromotionServer>().url(
        addressForPlatform(engine().service<Application>().platform(), crossPromoXMLUrlAndroid,
                           crossPromoXMLUrlIOS, crossPromoXMLUrlWeb));
    const auto feed = engine().service<WebRequests>().get(file);
    co_await untilDone(*feed);
    if (!feed->error().empty()) {
        engine().error("Orvex Interstitial ERROR: {}", feed->error());
        co_return;
    }
    const XmlDocument games = XmlDocument::parse(feed->text());
    if (!games.ok()) {
        engine().error("CrossPromo on '{}': {}: {}", gameObject().path(), file, games.error());
        co_return;
    }
    // The count is processed first because the rotation in ProcessGames wraps at countAds. A
    // failure in either leaves network as it was.
    if (!ProcessGamesCount(games.select("games/count"), file) ||
        !ProcessGames(games.select("games/game"), file)) {
        co_return;
    }
    network = true;
}

bool CrossPromo::ProcessGamesCount(const std::vector<XmlNode>& nodes, const std::string& file) {
    return readGamesCount(*this, file, nodes, countAds);
}

bool CrossPromo::ProcessGames(const std::vector<XmlNode>& nodes, const std::string& file) {
    // Runs from 1 to countAds and back: with countAds at 3, the starting 0 gives 1, 2, 3, 1. A
    // counter left above a smaller new count also returns to 1.
    pickGame = pickGame < countAds ? pickGame + 1 : 1;
    const PromoPick pick =
        pickPromoGame(*this, file, nodes, pickGame, engine().service<Application>().identifier());
    if (pick.outcome == PromoPick::Outcome::Broken) {
        return false;
    }
    if (pick.outcome == PromoPick::Outcome::ThisApplication) {
        engine().log("name matched intersitial");
        // With countAds at 3, the first and second own picks in a row fetch again and the third
        // stops with the warning. Without this limit a feed offering nothing but this application
        // would be fetched endlessly. The max keeps the limit at 1 or more when the count is zero
        // or negative.
        if (++selfPicks_ >= std::max(countAds, 1)) {
            engine().warning("Orvex Interstitial: every game the feed offers is this application; "
                             "no further fetch until the panel is closed or asked again");
        } else {
            StartCoroutine(Fetch()); // its first steps run at once and advance the rotation
        }
        return true;
    }
    if (pick.outcome == PromoPick::Outcome::Found) {
        selfPicks_ = 0;
        promoText = pick.game.promoText;
        thumbURL = pick.game.thumbURL;
        link = pick.game.link;
        // Started by name, so renaming the method means changing this string too. The three fields
        // above must be set first, as setThumb reads them.
        StartCoroutine("setThumb");
    }
    return true;
}

Routine CrossPromo::setThumb() {
    www = engine().service<WebRequests>().getPicture(thumbURL);
    if (Text* title = required<&CrossPromo::txtTitle>()) {
        title->text = promoText;
    }
    // A second owner of this download: a later pick may replace www during the wait, and the check
    // below must still concern the picture requested here.
    const auto picture = www;
    co_await untilDone(*picture);
    if (!picture->error().empty()) {
        engine().error("Orvex Interstitial picture ERROR: {}", picture->error());
    }
}

// The checks come before the panel is touched, so a refused call leaves it as it was. network is
// not set back to false once a feed has been read, so the state of www decides whether the current
// picture is ready.
void CrossPromo::showOrvexAds() {
    if (!network) {
        return;
    }
    // A picture that failed to arrive is no ad either.
    const Download* picture = www.get();
    if (picture == nullptr || !picture->isDone() || picture->picture() == nullptr) {
        engine().log("no ads available");
        return;
    }
    Canvas* canvas = thisCanv.get();
    if (canvas == nullptr) {
        engine().error("CrossPromo on '{}': no Canvas above it to show the panel on", gameObject().path());
        return;
    }
    Texture* texture = textureFromDownload(engine(), *picture);
    if (RawImage* image = required<&CrossPromo::imgPromo512>()) {
        image->texture = texture;
    }
    canvas->setEnabled(true);
    if (CanvasGroup* group = GetComponent<CanvasGroup>()) {
        group->setAlpha(1);
    }
    engine().trace(
        "promo", fmt::format("panel shows \"{}\", {}", printableText(promoText),
                             texture != nullptr ? describePicture(picture->url(), *texture) : "no picture"));
}

void CrossPromo::goPromoGame() {
    // The link is opened before closing, since closing starts the fetch that may overwrite it with
    // the next game's.
    engine().service<Application>().OpenURL(link);
    closePromoGame();
}

void CrossPromo::closePromoGame() {
    hide();
    startFetch();
}

// A panel without a CanvasGroup counts as shown on its canvas alone.
bool CrossPromo::isShown() const {
    const CanvasGroup* group = GetComponent<CanvasGroup>();
    const Canvas* canvas = thisCanv.get();
    return canvas != nullptr && canvas->isVisible() && (group == nullptr || group->alpha() > 0);
}

void CrossPromo::hide() {
    CanvasGroup* group = GetComponent<CanvasGroup>();
    Canvas* canvas = thisCanv.get();
    // Read before the changes below, which would make it false and lose the trace line. Hiding a
    // hidden panel therefore logs nothing.
    const bool wasShown = isShown();
    if (group != nullptr) {
        group->setAlpha(0);
    }
    if (canvas != nullptr) {
        canvas->setEnabled(false);
    }
    if (wasShown) {
        engine().trace("promo", "panel hidden");
    }
}

} // namespace furrow
