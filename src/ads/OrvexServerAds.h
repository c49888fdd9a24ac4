#pragma once
// Asks the promotion server whether ads are on for this application: at its start the singleton
// downloads the ads-settings file, walks its entries with a counter that lasts for the run, and
// publishes the answer of this application's entry in `adsEnabling` (nothing else reads it).

#include "platform/core/Declare.h"

#include <string>
#include <vector>

namespace furrow {

class XmlNode;

class OrvexServerAds final : public Behaviour {
    FURROW_CLASS(OrvexServerAds, Behaviour)
    static void declare(ClassBuilder<OrvexServerAds>& c);

    /// The answer: ads enabled for this application.
    bool adsEnabling = false;

    /// The singleton; found among the loaded objects (and kept across loads) when none was stored.
    [[nodiscard]] static OrvexServerAds* Instance();

    /// The scan counter; it stops at the file's count and is never reset during a run.
    static double pickGame;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    Routine Fetch();
    /// False when an entry's id could not be read (the scan ends there).
    bool ProcessGamesCount(const std::vector<XmlNode>& nodes, const std::string& file);
    void ProcessGames(const std::vector<XmlNode>& nodes, const std::string& file);

    static OrvexServerAds* _instance;

    std::string promoText;
    std::string adsValue;
    // Paths on the promotion server; the same file for every platform.
    std::string crossPromoXMLUrlIOS = "/orvexads/ox_ios_ads_settings.xml";
    std::string crossPromoXMLUrlWeb = "/orvexads/ox_ios_ads_settings.xml";
    std::string crossPromoXMLUrlAndroid = "/orvexads/ox_ios_ads_settings.xml";
    int countAds = 3;
};

} // namespace furrow
