#pragma once
// An engine whose downloads all reach its own stand-in server (as in `furrow play`), with the
// promotion components built in code: the panel under a UI layer, the menu icon, the ads switch.
// Every test starts the run's rotation counters from the beginning.

#include "ads/CrossPromo.h"
#include "ads/OrvexServerAds.h"
#include "ads/PromoIcon2.h"
#include "platform/app/Application.h"
#include "platform/net/LocalServer.h"
#include "platform/net/WebRequests.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/Text.h"
#include "support/EngineFixture.h"
#include "support/PngBytes.h"

#include <string>
#include <vector>

namespace furrow::testing {

inline const std::string kInterstitialFeed = "/orvexads/ox_android_interstitial.xml";
inline const std::string kIconFeed = "/kitebirdgamesads/kitebird_icon1.xml";
inline const std::string kSettingsFile = "/orvexads/ox_ios_ads_settings.xml";

/// A feed of `games` entries written out in full: id, title, picture path, store link.
struct FeedGame {
    std::string id;
    std::string title;
    std::string picture; // a path on the promotion server
    std::string link;
};

inline std::string feedOf(const std::string& count, const std::vector<FeedGame>& games) {
    std::string xml = "<games><count id=\"" + count + "\"/>";
    for (const FeedGame& game : games) {
        xml += "<game id=\"" + game.id + "\"><promoText>" + game.title + "</promoText><thumbURL>" +
               "http://promo.furrow.invalid" + game.picture + "</thumbURL><Link>" + game.link +
               "</Link></game>";
    }
    return xml + "</games>";
}

inline std::string storePage(const std::string& id) {
    return "https://play.google.com/store/apps/details?id=" + id;
}

struct PromotionFixture : EngineFixture {
    LocalServer& server = engine.service<LocalServer>();

    PromotionFixture() {
        CrossPromo::pickGame = 0;
        PromoIcon2::pickGame = 0;
        OrvexServerAds::pickGame = 0;
        engine.service<Application>().configure({.identifier = "com.furrow.farming"});
        server.start();
    }

    void servePicture(const std::string& path, int width, int height) {
        server.answer(path,
                      pngBytes(width, height, std::vector<std::uint8_t>(std::size_t(width * height * 4), 90)),
                      "image/png");
    }

    struct Panel {
        Canvas* canvas = nullptr;
        CanvasGroup* group = nullptr;
        CrossPromo* promo = nullptr;
        RawImage* picture = nullptr;
        Text* title = nullptr;
    };
    /// The panel as its template builds it: a disabled layer, a hidden group, the picture and title
    /// found by their names.
    Panel makePanel() {
        Panel panel;
        GameObject* root = engine.CreateGameObject("Promo");
        root->SetActive(false);
        panel.canvas = root->AddComponent<Canvas>();
        panel.canvas->setEnabled(false);
        GameObject* body = engine.CreateGameObject("Panel", &root->transform());
        panel.group = body->AddComponent<CanvasGroup>();
        panel.group->setAlpha(0);
        panel.promo = body->AddComponent<CrossPromo>();
        panel.picture = engine.CreateGameObject("_promo512", &body->transform())->AddComponent<RawImage>();
        panel.title = engine.CreateGameObject("_t8t_title", &body->transform())->AddComponent<Text>();
        root->SetActive(true);
        return panel;
    }

    struct Icon {
        CanvasGroup* group = nullptr;
        PromoIcon2* icon = nullptr;
        RawImage* picture = nullptr;
    };
    Icon makeIcon(Transform* parent = nullptr) {
        Icon icon;
        GameObject* object = engine.CreateGameObject("PromoIcon", parent);
        object->SetActive(false);
        icon.group = object->AddComponent<CanvasGroup>();
        icon.group->setAlpha(0);
        icon.picture = object->AddComponent<RawImage>();
        icon.icon = object->AddComponent<PromoIcon2>();
        icon.icon->promoImage = icon.picture;
        object->SetActive(true);
        return icon;
    }

    OrvexServerAds* makeSwitch(bool adsEnabling) {
        GameObject* object = engine.CreateGameObject("OrvexServerAds");
        object->SetActive(false);
        auto* ads = object->AddComponent<OrvexServerAds>();
        ads->adsEnabling = adsEnabling;
        object->SetActive(true);
        return ads;
    }

    /// Runs frames until a line `text` was logged (true), or `seconds` have passed (false).
    bool runUntilLogged(const std::string& text, double seconds = 2) {
        const float end = engine.clock().unscaledTime() + static_cast<float>(seconds);
        while (log.count(text) == 0 && engine.clock().unscaledTime() < end) {
            engine.runFrame();
        }
        return log.count(text) > 0;
    }

    /// Texts of the log lines (every level), in order, from `from` on.
    [[nodiscard]] std::vector<std::string> lines(std::size_t from = 0) const {
        std::vector<std::string> texts;
        for (std::size_t i = from; i < log.lines().size(); ++i) {
            texts.push_back(log.lines()[i].text);
        }
        return texts;
    }
    [[nodiscard]] std::vector<std::string> downloadsStarted() const {
        std::vector<std::string> started;
        for (const std::string& text : traced("download")) {
            if (text.starts_with("start ")) {
                started.push_back(text.substr(6));
            }
        }
        return started;
    }
};

} // namespace furrow::testing
