/*
 * Runs two coroutines in a chain: Fetch hides the icon, downloads the feed and hands its entries
 * to ProcessGames, which advances the rotation and, for a usable game, starts setThumb to load the
 * picture and show the icon. Both routines record their wait in running_, so a step cut short by
 * disabling is repeated on enabling. The rotation counter is static, shared by the icons of this
 * class, while the picked texts and link belong to one icon.
 */
#include "ads/PromoIcon2.h"

#include "ads/PromoFeed.h"
#include "ads/PromoPicture.h"
#include "ads/PromotionServer.h"
#include "platform/app/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/PrintableText.h"
#include "platform/net/WebRequests.h"
#include "platform/net/XmlDocument.h"
#include "platform/render/RuntimeTextures.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RawImage.h"

#include <algorithm>
#include <optional>

namespace furrow {

FURROW_REGISTER(PromoIcon2)

double PromoIcon2::pickGame = 0;

void PromoIcon2::declare(ClassBuilder<PromoIcon2>& c) {
    c.field<&PromoIcon2::promoImage>(FieldFlags::Required)
        .methods<&PromoIcon2::goPromoGame, &PromoIcon2::setThumb>();
}

void PromoIcon2::Start() {
    startFetch();
}

void PromoIcon2::OnDisable() {
    // The routines stop with the deactivation; running_ remembers which one was cut short.
    fetch_ = {};
    picture_ = {};
}

// Idle means nothing was cut short; the first fetch is left to Start. Resuming at Picture reuses
// the stored thumbURL, so the rotation does not advance.
void PromoIcon2::OnEnable() {
    if (running_ == Step::Feed) {
        startFetch();
    } else if (running_ == Step::Picture) {
        picture_ = StartCoroutine("setThumb");
    }
}

void PromoIcon2::goPromoGame() {
    engine().service<Application>().OpenURL(link);
    startFetch();
}

void PromoIcon2::startFetch() {
    // A picture still loading belongs to the game picked before: it must not show with the next link.
    StopCoroutine(picture_);
    StopCoroutine(fetch_);
    selfPicks_ = 0;
    fetch_ = StartCoroutine(Fetch());
}

Routine PromoIcon2::Fetch() {
    setShown(false);
    running_ = Step::Feed;
    const std::string file = engine().service<PromotionServer>().url(
        addressForPlatform(engine().service<Application>().platform(), crossPromoXMLUrlAndroid,
                           crossPromoXMLUrlIOS, crossPromoXMLUrlWeb));
    // Held by the routine across the wait, because untilDone keeps only a reference to the
    // download.
    const auto feed = engine().service<WebRequests>().get(file);
    co_await untilDone(*feed);
    // Reached only when the wait ran to its end; a routine stopped there leaves Feed in running_
    // for OnEnable.
    running_ = Step::Idle;
    if (!feed->error().empty()) {
        engine().error("Orvex icon ERROR: {}", feed->error());
        co_return;
    }
    const XmlDocument games = XmlDocument::parse(feed->text());
    if (!games.ok()) {
        engine().error("PromoIcon2 on '{}': {}: {}", gameObject().path(), file, games.error());
        co_return;
    }
    // The count is read first because ProcessGames wraps the rotation by countAds; a bad count
    // leaves the counter where it was.
    if (ProcessGamesCount(games.select("games/count"), file)) {
        ProcessGames(games.select("games/game"), file);
    }
}

bool PromoIcon2::ProcessGamesCount(const std::vector<XmlNode>& nodes, const std::string& file) {
    return readGamesCount(*this, file, nodes, countAds);
}

void PromoIcon2::ProcessGames(const std::vector<XmlNode>& nodes, const std::string& file) {
    // With countAds 3 the counter runs 1, 2, 3, 1; if the count drops to 2 while it stands at 3,
    // it also returns to 1.
    pickGame = pickGame < countAds ? pickGame + 1 : 1;
    const PromoPick pick =
        pickPromoGame(*this, file, nodes, pickGame, engine().service<Application>().identifier());
    if (pick.outcome == PromoPick::Outcome::Broken) {
        return;
    }
    if (pick.outcome == PromoPick::Outcome::ThisApplication) {
        engine().log("orvex icon name matched");
        // Counts picks of this application in a row: with countAds 3 the first two fetch again and
        // the third stops. The lower bound of 1 makes a count of zero or less stop at the first.
        if (++selfPicks_ >= std::max(countAds, 1)) {
            engine().warning("Orvex icon: every game the feed offers is this application; no further "
                             "fetch until the icon is tapped");
        } else {
            // Started directly, since startFetch would set selfPicks_ back to 0 and defeat the
            // limit above.
            fetch_ = StartCoroutine(Fetch());
        }
        return;
    }
    if (pick.outcome == PromoPick::Outcome::Found) {
        selfPicks_ = 0;
        promoText = pick.game.promoText;
        thumbURL = pick.game.thumbURL;
        link = pick.game.link;
        engine().log("starting thumb setting : {}", printableText(thumbURL));
        picture_ = StartCoroutine("setThumb");
    }
}

Routine PromoIcon2::setThumb() {
    running_ = Step::Picture;
    const auto picture = engine().service<WebRequests>().getPicture(thumbURL);
    co_await untilDone(*picture);
    running_ = Step::Idle;
    // Completion is judged by progress, so a partial picture ends here and the icon stays hidden.
    if (picture->progress() < 1.0f) {
        engine().error("Orvex icon picture ERROR: {}", picture->error());
        co_return;
    }
    RawImage* image = required<&PromoIcon2::promoImage>();
    Texture* texture = textureFromDownload(engine(), *picture);
    if (image == nullptr || texture == nullptr) {
        co_return;
    }
    image->texture = texture;
    setShown(true);
    engine().trace("promo", fmt::format("icon {} shows \"{}\", {}", gameObject().path(),
                                        printableText(promoText), describePicture(picture->url(), *texture)));
}

bool PromoIcon2::isShown() const {
    const CanvasGroup* group = GetComponent<CanvasGroup>();
    return isActiveAndEnabled() && group != nullptr && group->alpha() > 0;
}

void PromoIcon2::setShown(bool shown) {
    CanvasGroup* group = GetComponent<CanvasGroup>();
    if (group == nullptr) {
        engine().error("PromoIcon2 on '{}': no CanvasGroup to show or hide the icon with",
                       gameObject().path());
        return;
    }
    // Read before the alpha changes, so that the trace reports only a real change from shown to
    // hidden.
    const bool wasShown = group->alpha() > 0;
    group->setAlpha(shown ? 1.0f : 0.0f);
    // Alpha alone never stops touches: a hidden icon must not open a page.
    group->blocksRaycasts = shown;
    group->interactable = shown;
    if (wasShown && !shown) {
        engine().trace("promo", fmt::format("icon {} hidden", gameObject().path()));
    }
}

} // namespace furrow
