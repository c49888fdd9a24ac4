#pragma once
// A small promotion icon on a menu screen. It fetches its own feed, advances its own rotation for
// the run, skips the entry that is this application, and shows itself with the picked game's picture
// as soon as that has arrived; a tap opens the game's page and fetches the next one. Hidden, it
// takes no taps. Its group opacity is its visibility.

#include "platform/core/Declare.h"

#include <string>
#include <vector>

namespace furrow {

class RawImage;
class XmlNode;

class PromoIcon2 final : public Behaviour {
    FURROW_CLASS(PromoIcon2, Behaviour)
    static void declare(ClassBuilder<PromoIcon2>& c);

    /// The icon's picture.
    Ref<RawImage> promoImage;

    /// This icon class's rotation counter, kept for the run (apart from the panel's).
    static double pickGame;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    /// Opens the picked game's page and starts a new fetch.
    void goPromoGame();
    /// Loads the picked game's picture and shows the icon with it.
    Routine setThumb();

    /// Shown: its group opaque on an active object.
    [[nodiscard]] bool isShown() const;
    /// The picked game's promotion text (for the transcript and the prompt).
    [[nodiscard]] const std::string& pickedTitle() const noexcept { return promoText; }

private:
    enum class Step { Idle, Feed, Picture };

    Routine Fetch();
    bool ProcessGamesCount(const std::vector<XmlNode>& nodes, const std::string& file);
    void ProcessGames(const std::vector<XmlNode>& nodes, const std::string& file);
    void startFetch();
    void setShown(bool shown);

    std::string promoText;
    std::string thumbURL;
    std::string link;
    // Fixed paths on the promotion server.
    std::string crossPromoXMLUrlIOS = "/orvexads/ox_ios_icon2.xml";
    std::string crossPromoXMLUrlWeb = "/kitebirdgamesads/kitebird_icon1.xml";
    std::string crossPromoXMLUrlAndroid = "/kitebirdgamesads/kitebird_icon1.xml";
    int countAds = 3;

    /// What a deactivation cut short, taken up again when the icon is enabled.
    Step running_ = Step::Idle;
    RoutineId fetch_;
    RoutineId picture_;
    int selfPicks_ = 0;
};

} // namespace furrow
