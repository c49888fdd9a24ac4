#pragma once
// The game's own full-screen promotion panel. Each fetch downloads the promotion feed, advances a
// rotation shared by every panel for the run, skips the entry that is this application, and starts
// loading the picked game's picture; on request the panel shows that picture and the game's
// promotion text above every other UI layer, with a button to the game's store page and one to
// close. Closing fetches again, so the next showing promotes the next game.
//
// The component sits on the panel object (with the group opacity that shows or hides it), a child
// of the object carrying the panel's UI layer.

#include "platform/core/Declare.h"

#include <memory>
#include <string>
#include <vector>

namespace furrow {

class Canvas;
class Download;
class RawImage;
class Text;
class XmlNode;

class CrossPromo final : public Behaviour {
    FURROW_CLASS(CrossPromo, Behaviour)
    static void declare(ClassBuilder<CrossPromo>& c);

    /// Feed addresses per platform: paths on the promotion server, or full addresses.
    std::string crossPromoXMLUrlIOS = "/orvexads/ox_android_interstitial.xml";
    std::string crossPromoXMLUrlWeb = "/orvexads/ox_android_interstitial.xml";
    std::string crossPromoXMLUrlAndroid = "/orvexads/ox_android_interstitial.xml";
    /// Title label; when unset, the label of the object named "_t8t_title".
    Ref<Text> txtTitle;
    /// Picture; when unset, the picture widget of the object named "_promo512".
    Ref<RawImage> imgPromo512;

    /// The rotation counter of every panel, kept for the run.
    static double pickGame;

    void Start() override;

    /// Starts a new fetch.
    void requestOrvexAds();
    /// Shows the panel with the picked game once its picture is there.
    void showOrvexAds();
    /// Opens the picked game's store page, then closes.
    void goPromoGame();
    /// Hides the panel and starts a new fetch.
    void closePromoGame();
    /// Starts loading the picked game's picture and writes its title.
    Routine setThumb();

    /// On screen: its layer enabled and its group opaque.
    [[nodiscard]] bool isShown() const;
    /// The picked game's promotion text.
    [[nodiscard]] const std::string& pickedTitle() const noexcept { return promoText; }

private:
    Routine Fetch();
    bool ProcessGamesCount(const std::vector<XmlNode>& nodes, const std::string& file);
    /// False when the feed could not be read to the end of the scan.
    bool ProcessGames(const std::vector<XmlNode>& nodes, const std::string& file);
    /// A fetch the player (or the game) asked for: the run of this-application picks starts over.
    void startFetch();
    void hide();

    std::string promoText;
    std::string thumbURL;
    std::string link;
    std::shared_ptr<Download> www;
    Ref<Canvas> thisCanv;
    bool network = false;
    int countAds = 3;
    /// Picks in a row that were this application; the refetching stops at the count of them.
    int selfPicks_ = 0;
};

} // namespace furrow
