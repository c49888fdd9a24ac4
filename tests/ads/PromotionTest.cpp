// The promotion panel, the menu icon and the ads switch against the stand-in server: the rotation,
// this application's own entry, what shows and when, and the sound behaviour where the feed or a
// picture goes wrong.

#include "ads/PromoFeed.h"
#include "ads/PromotionFixture.h"
#include "platform/app/Application.h"
#include "platform/render/Texture.h"
#include "support/TempDirectory.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace furrow::testing {
namespace {

// Blanks are dropped around the number but not inside it, so "\n3\t" gives 3 while "1 2" gives
// nothing. One sign may lead, and it needs digits after it, which rules out "+", "+-1" and "--1".
// Both ends of the 16-bit range are tried: 32767 is read, and 32768, one past it, yields nullopt
// instead of wrapping to a negative id.
TEST(PromoFeed, IdsAreSixteenBitDecimalsWithBlanksAndOneSign) {
    const struct {
        const char* text;
        std::optional<std::int16_t> value;
    } cases[] = {
        {"1", 1},
        {" 2 ", 2},
        {"+2", 2},
        {"-1", -1},
        {"\n3\t", 3},
        {"32767", 32767},
        {"-32768", -32768},
        {"32768", std::nullopt},
        {"40000", std::nullopt},
        {"", std::nullopt},
        {"x", std::nullopt},
        {"1.0", std::nullopt},
        {"0x1", std::nullopt},
        {"+-1", std::nullopt},
        {"--1", std::nullopt},
        {"1 2", std::nullopt},
        {"+", std::nullopt},
    };
    // The text is printed in quotes so that an empty or blank-padded case can be recognised in a
    // failure message.
    for (const auto& c : cases) {
        EXPECT_EQ(parseInt16(c.text), c.value) << '"' << c.text << '"';
    }
}

// A match counts only where the identifier ends on both sides. "&", "=" and the ends of the text
// are boundaries; a letter, a digit or a dot continues the identifier, so "farming2",
// "farming.beta" and "xcom" do not match. The case with "&also=" holds a failing occurrence first
// and a whole one after it, so the search has to go on past a rejected hit.
TEST(PromoFeed, ThisApplicationIsNamedOnlyAtIdentifierBoundaries) {
    const struct {
        const char* text;
        bool names;
    } cases[] = {
        {"https://play.google.com/store/apps/details?id=com.furrow.farming", true},
        {"https://play.google.com/store/apps/details?id=com.furrow.farming&hl=en", true},
        {"com.furrow.farming", true},
        {"https://play.google.com/store/apps/details?id=com.furrow.farming2", false},
        {"com.furrow.farming.beta", false},
        {"xcom.furrow.farming", false},
        {"https://play.google.com/store/apps/details?id=com.furrow.farming2&also=com.furrow.farming", true},
        {"https://play.google.com/store/apps/details?id=com.orvex.tractortown", false},
        {"", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(namesApplication(c.text, "com.furrow.farming"), c.names) << c.text;
    }
    // An empty string is found in any text by a plain substring search, so this case needs an
    // answer of its own. Without it every game would count as this application and be skipped.
    EXPECT_FALSE(namesApplication("anything", "")) << "an empty identifier names nothing";
}

/// The shipped rotation: three games, the second this application.
const std::string kRotation =
    feedOf("3", {{"1", "Tractor Town", "/img/tractor.png", storePage("com.orvex.tractortown")},
                 {"2", "Furrow Farm", "/img/furrow.png", storePage("com.furrow.farming")},
                 {"3", "Orchard Rush", "/img/orchard.png", storePage("com.orvex.orchardrush")}});

// The fixture base is constructed first, so the server is already running when the pictures are
// registered. The three sizes differ, which lets the tests tell from width and height alone which
// picture was decoded.
struct Rotation : PromotionFixture, ::testing::Test {
    Rotation() {
        servePicture("/img/tractor.png", 64, 32);
        servePicture("/img/furrow.png", 48, 48);
        servePicture("/img/orchard.png", 40, 30);
    }
};

// Closing the panel starts the next fetch, and a pick that turns out to be this application starts
// another at once. With a count of 3 the picks run 1, 2 (skipped), 3, then wrap to 1, so three
// rounds of show and tap display games 1, 3 and 1.
TEST_F(Rotation, ThePanelPromotesOneTwoThreeOneSkippingThisApplication) {
    server.answer(kInterstitialFeed, kRotation, "application/xml");
    GameObject* menu = engine.CreateGameObject("Menu");
    menu->AddComponent<Canvas>()->sortingOrder = 4;
    const Panel panel = makePanel();

    // One frame gets the first fetch going without completing it, so the panel has no feed yet
    // when it is asked to show.
    engine.runFrame();
    panel.promo->showOrvexAds();
    EXPECT_TRUE(lines().empty()) << "before the first feed nothing happens, not even a line";
    // The second download is the picture, and it can start only after the feed has been read.
    // Stopping right there catches the state between the two, where a game is picked but cannot be
    // shown yet.
    while (downloadsStarted().size() < 2) {
        engine.runFrame();
    }
    panel.promo->showOrvexAds();
    EXPECT_EQ(log.count("no ads available"), 1u) << "the feed is read, the picture still loading";

    struct Expected {
        const char* title;
        const char* picture;
        int width, height;
        const char* link;
    };
    // The middle row is game 3, because game 2 is this application. The third row repeats the
    // first and so covers the wrap from 3 back to 1.
    const Expected shown[] = {
        {"Tractor Town", "http://promo.furrow.invalid/img/tractor.png", 64, 32, "com.orvex.tractortown"},
        {"Orchard Rush", "http://promo.furrow.invalid/img/orchard.png", 40, 30, "com.orvex.orchardrush"},
        {"Tractor Town", "http://promo.furrow.invalid/img/tractor.png", 64, 32, "com.orvex.tractortown"},
    };
    for (const Expected& e : shown) {
        SCOPED_TRACE(e.title);
        // Half a second has to cover a feed and a picture, and in the second round two feeds,
        // since the pick of game 2 is thrown away first.
        engine.runSeconds(0.5);
        panel.promo->showOrvexAds();
        EXPECT_TRUE(panel.canvas->enabled());
        EXPECT_EQ(panel.group->alpha(), 1.0f);
        EXPECT_EQ(panel.title->text, e.title);
        ASSERT_NE(panel.picture->texture.get(), nullptr);
        EXPECT_EQ(panel.picture->texture->name(), e.picture);
        EXPECT_EQ(panel.picture->texture->width(), e.width);
        EXPECT_EQ(panel.picture->texture->height(), e.height);
        // One call opens the link, hides the panel and starts the next fetch. The checks below run
        // with no frame in between, so all of this must happen before the call returns.
        panel.promo->goPromoGame();
        EXPECT_EQ(engine.service<Application>().openedLinks().back(), storePage(e.link));
        EXPECT_FALSE(panel.canvas->enabled());
        EXPECT_EQ(panel.group->alpha(), 0.0f);
    }
    // Picks 1, 2, 3 and 1 pass this application once. The fetch started by the last tap has not
    // been read yet, so its pick of game 2 is not logged here.
    EXPECT_EQ(log.count("name matched intersitial"), 1u);
    EXPECT_EQ(engine.service<Application>().openedLinks().size(), 3u)
        << "this application's page never opened";
    // Five feeds and three pictures, in exact order. The two feeds in a row are the skipped pick
    // and its immediate replacement. The picture of game 2 is missing from the list because the
    // match is found before any picture is requested. The last feed belongs to the final tap and
    // has only just started.
    EXPECT_EQ(downloadsStarted(),
              (std::vector<std::string>{
                  "http://promo.furrow.invalid/orvexads/ox_android_interstitial.xml",
                  "http://promo.furrow.invalid/img/tractor.png",
                  "http://promo.furrow.invalid/orvexads/ox_android_interstitial.xml", // picks 2: this game
                  "http://promo.furrow.invalid/orvexads/ox_android_interstitial.xml", // at once: 3
                  "http://promo.furrow.invalid/img/orchard.png",
                  "http://promo.furrow.invalid/orvexads/ox_android_interstitial.xml",
                  "http://promo.furrow.invalid/img/tractor.png",
                  "http://promo.furrow.invalid/orvexads/ox_android_interstitial.xml",
              }));
    // Lines come in pairs, one show and one hide, so a panel that was shown twice or hidden twice
    // in a round would break the comparison.
    EXPECT_EQ(traced("promo"), (std::vector<std::string>{
                                   "panel shows \"Tractor Town\", tractor.png 64x32",
                                   "panel hidden",
                                   "panel shows \"Orchard Rush\", orchard.png 40x30",
                                   "panel hidden",
                                   "panel shows \"Tractor Town\", tractor.png 64x32",
                                   "panel hidden",
                               }));
}

// A request takes the highest sorting order among the canvases, the panel's own included, and adds
// one. Because its own order counts, the value grows with repeated requests even when no other
// layer has changed.
TEST_F(Rotation, EachFetchRaisesThePanelStrictlyAboveEveryLayer) {
    server.answer(kInterstitialFeed, kRotation, "application/xml");
    engine.CreateGameObject("Menu")->AddComponent<Canvas>()->sortingOrder = 4;
    const Panel panel = makePanel();
    engine.runFrame();
    EXPECT_EQ(panel.canvas->sortingOrder, 6) << "menu 4: 0 -> 5, then its own 5 -> 6";
    Canvas* popup = engine.CreateGameObject("Popup")->AddComponent<Canvas>();
    // The popup is set level with the panel, a tie in which neither is clearly on top. The next
    // request must therefore give 7, not settle for 6.
    popup->sortingOrder = 6;
    panel.promo->requestOrvexAds();
    EXPECT_EQ(panel.canvas->sortingOrder, 7) << "its own order, the same as the popup's, is passed too";
    // Adding one to the largest int would overflow, which is undefined for signed numbers. The
    // order is capped instead, and here the panel ends up level with the popup.
    popup->sortingOrder = std::numeric_limits<int>::max();
    panel.promo->requestOrvexAds();
    EXPECT_EQ(panel.canvas->sortingOrder, std::numeric_limits<int>::max())
        << "the highest order, not past it";
}

// Panel and icon keep separate static counters, and the same rotation is served to both feeds so
// that any mixing of the two would show. An icon that is merely transparent would still catch
// touches, so its raycast and interaction flags must follow its alpha.
TEST_F(Rotation, TheIconRotatesOnItsOwnAndHiddenTakesNoTouches) {
    server.answer(kInterstitialFeed, kRotation, "application/xml");
    server.answer(kIconFeed, kRotation, "application/xml");
    const Panel panel = makePanel();
    const Icon icon = makeIcon();
    engine.runFrame();
    // The fixture sets only the alpha to 0, so these two flags have to be switched off by the icon
    // component itself.
    EXPECT_FALSE(icon.group->blocksRaycasts);
    EXPECT_FALSE(icon.group->interactable);
    engine.runSeconds(0.3);
    EXPECT_EQ(icon.group->alpha(), 1.0f) << "shown as soon as its picture is there";
    EXPECT_TRUE(icon.group->blocksRaycasts);
    EXPECT_TRUE(icon.group->interactable);
    EXPECT_EQ(icon.picture->texture->name(), "http://promo.furrow.invalid/img/tractor.png");
    EXPECT_EQ(log.count("starting thumb setting : http://promo.furrow.invalid/img/tractor.png"), 1u);

    // The tap hides the icon immediately and moves the rotation on. Pick 2 is this application and
    // is skipped, so the next picture to load is that of game 3.
    icon.icon->goPromoGame();
    EXPECT_EQ(icon.group->alpha(), 0.0f);
    EXPECT_FALSE(icon.group->blocksRaycasts);
    ASSERT_TRUE(runUntilLogged("starting thumb setting : http://promo.furrow.invalid/img/orchard.png"));
    // The awaited line is logged when the picture starts loading, so some more time is needed
    // before the texture can be checked.
    engine.runSeconds(0.2);
    EXPECT_EQ(log.count("orvex icon name matched"), 1u);
    EXPECT_EQ(icon.picture->texture->name(), "http://promo.furrow.invalid/img/orchard.png");
    EXPECT_EQ(PromoIcon2::pickGame, 3);
    EXPECT_EQ(CrossPromo::pickGame, 1) << "the panel's rotation did not move";
    // The panel has held its first game since the start, and the icon's tap and refetches must
    // leave that game untouched.
    panel.promo->showOrvexAds();
    EXPECT_EQ(panel.title->text, "Tractor Town");
}

// The tap comes while the first picture is still on its way and moves the icon on to game 3. If
// the late tractor picture were still applied, the icon would show one game and lead to another,
// so the result of the abandoned load must be dropped.
TEST_F(Rotation, ATapWhileAPictureLoadsNeverShowsThatPictureWithTheNextLink) {
    server.answer(kIconFeed, kRotation, "application/xml");
    const Icon icon = makeIcon();
    // The feed is read, the first picture is loading.
    ASSERT_TRUE(runUntilLogged("starting thumb setting : http://promo.furrow.invalid/img/tractor.png"));
    icon.icon->goPromoGame();
    engine.runSeconds(0.5);
    EXPECT_EQ(log.count("starting thumb setting : http://promo.furrow.invalid/img/orchard.png"), 1u);
    EXPECT_EQ(icon.picture->texture->name(), "http://promo.furrow.invalid/img/orchard.png");
    // The texture check sees only the final state. A single trace line also proves that the
    // tractor picture was not shown for a moment in between.
    EXPECT_EQ(traced("promo"),
              std::vector<std::string>{"icon PromoIcon shows \"Orchard Rush\", orchard.png 40x30"});
}

// Deactivating the parent interrupts the icon's fetch, and the icon has to start a new one when it
// becomes active again, otherwise it would stay hidden.
TEST_F(Rotation, AnIconWhosePanelCloseMidFetchFetchesWhenItIsBack) {
    server.answer(kIconFeed, kRotation, "application/xml");
    GameObject* menu = engine.CreateGameObject("Menu");
    const Icon icon = makeIcon(&menu->transform());
    engine.runFrame();
    menu->SetActive(false); // the level list opens over the menu while the feed is on its way
    // A second is ample for a fetch that had kept running, so an alpha still at 0 means the work
    // really stopped with the menu.
    engine.runSeconds(1);
    EXPECT_EQ(icon.group->alpha(), 0.0f);
    menu->SetActive(true);
    engine.runSeconds(0.3);
    EXPECT_EQ(icon.group->alpha(), 1.0f);
    EXPECT_EQ(icon.picture->texture->name(), "http://promo.furrow.invalid/img/tractor.png");
    // Had the interrupted fetch moved the counter, the new one would have picked game 2, skipped
    // it as this application and shown the orchard picture.
    EXPECT_EQ(PromoIcon2::pickGame, 1) << "the fetch cut short did not count as a pick";
}

// Each match refetches at once, so a feed with nothing else in it would be downloaded without end.
// The run of matches is limited by the feed's count: with a count of 2, picks 1 and 2 both match
// and fetching stops.
TEST_F(Rotation, AFeedOfOnlyThisApplicationStopsRefetchingWithOneLine) {
    server.answer(
        kInterstitialFeed,
        feedOf("2", {{"1", "Furrow Farm", "/img/furrow.png", storePage("com.furrow.farming")},
                     {"2", "Furrow Farm HD", "/img/furrow.png", storePage("com.furrow.farming") + "&hd=1"}}),
        "application/xml");
    const Panel panel = makePanel();
    engine.runSeconds(2);
    EXPECT_EQ(log.count("name matched intersitial"), 2u);
    EXPECT_EQ(
        log.count("Orvex Interstitial: every game the feed offers is this application; no further fetch "
                  "until the panel is closed or asked again"),
        1u);
    // Both downloads are feeds. No picture was requested, because neither pick was accepted.
    EXPECT_EQ(downloadsStarted().size(), 2u);
    panel.promo->showOrvexAds();
    EXPECT_EQ(log.count("no ads available"), 1u) << "nothing was ever picked";
    // An explicit request starts a new run of matches, which again stops after two, taking the
    // total from 2 to 4.
    panel.promo->requestOrvexAds();
    engine.runSeconds(1);
    EXPECT_EQ(log.count("name matched intersitial"), 4u) << "asked again, it tries the run once more";
}

// A failed download leaves the previously loaded title, picture and link in place, so the panel
// still has something to show.
TEST_F(Rotation, AFailedFetchAfterAGoodOneShowsTheEarlierGameAgain) {
    server.answer(kInterstitialFeed, kRotation, "application/xml");
    const Panel panel = makePanel();
    engine.runSeconds(0.3);
    server.answerStatus(kInterstitialFeed, 404);
    // Closing fetches again just as a tap does, but opens no link. That is why the list at the end
    // holds one address only, the one from the tap.
    panel.promo->closePromoGame();
    engine.runSeconds(0.3);
    EXPECT_EQ(log.count("Orvex Interstitial ERROR: HTTP error 404"), 1u);
    panel.promo->showOrvexAds();
    EXPECT_EQ(panel.title->text, "Tractor Town");
    panel.promo->goPromoGame();
    EXPECT_EQ(engine.service<Application>().openedLinks(),
              std::vector<std::string>{storePage("com.orvex.tractortown")});
}

// A plain prefix or substring comparison would take "com.furrow.farming2" for this application and
// skip it. With a count of 1 the panel would then have nothing to offer.
TEST_F(Rotation, ASiblingApplicationWhoseIdStartsWithOursIsPromoted) {
    server.answer(
        kInterstitialFeed,
        feedOf("1", {{"1", "Furrow Farming 2", "/img/furrow.png", storePage("com.furrow.farming2")}}),
        "application/xml");
    const Panel panel = makePanel();
    engine.runSeconds(0.3);
    panel.promo->showOrvexAds();
    EXPECT_EQ(log.count("name matched intersitial"), 0u);
    EXPECT_EQ(panel.title->text, "Furrow Farming 2");
    EXPECT_TRUE(panel.canvas->enabled());
}

// The feed claims 5 games but holds 2. The picks run 1, 2, 3, 4, 5 and 1, and those for 3, 4 and 5
// find no entry. Such a pick downloads no picture, logs no error and, unlike a match with this
// application, does not refetch by itself.
TEST_F(Rotation, ACountAboveTheGamesFindsNoneForTheMissingPicksThenWraps) {
    server.answer(
        kInterstitialFeed,
        feedOf("5", {{"1", "Tractor Town", "/img/tractor.png", storePage("com.orvex.tractortown")},
                     {"2", "Orchard Rush", "/img/orchard.png", storePage("com.orvex.orchardrush")}}),
        "application/xml");
    const Panel panel = makePanel();
    // The first feed is requested when the panel appears, and each of the five closes requests one
    // more, six in all.
    for (int fetch = 1; fetch < 6; ++fetch) {
        engine.runSeconds(0.3);
        panel.promo->closePromoGame();
    }
    // The last close only starts the sixth fetch. This wait lets it finish, so that the counter
    // has wrapped and the third picture has been requested.
    engine.runSeconds(0.3);
    EXPECT_EQ(CrossPromo::pickGame, 1);
    EXPECT_EQ(downloadsStarted().size(), 6u + 3u) << "six feeds, pictures for picks 1, 2 and 1";
    EXPECT_TRUE(log.errors().empty()) << ::testing::PrintToString(log.errors());
}

// One row drives both the panel and the icon: the error is the part of the log line after their
// differing prefixes.
struct BadPicture {
    const char* name;
    const char* picture; // path or address of the picture in the feed
    const char* error;
};

// PromotionFixture is not itself a gtest Test, so it can be combined with TestWithParam here and
// with plain Test in Rotation without a second Test base.
class BadPictures : public ::testing::TestWithParam<BadPicture>, public PromotionFixture {
protected:
    TempDirectory temp;
};

TEST_P(BadPictures, AreNoAdAndLeaveTheIconHidden) {
    std::filesystem::create_directories(temp / "img");
    // The name ends in .png but the content is text, so the picture must be judged by its bytes
    // and not by its extension.
    std::ofstream(temp / "img/text.png") << "this is text, not a picture";
    // This file really exists, one level above the served folder. The path "/img/../../secret.png"
    // climbs out of "img" and then out of the root, so the 400 expected for it means the path was
    // refused; a file that was not there would give 404.
    std::ofstream(temp.path().parent_path() / "secret.png") << "outside";
    ASSERT_TRUE(server.serveDirectory(temp.path(), "promo.furrow.invalid"));
    // The feed is written by hand because feedOf puts the promotion host in front of the picture
    // path, while these cases need to set the whole address.
    const std::string feed =
        "<games><count id=\"1\"/><game id=\"1\"><promoText>Tractor Town</promoText><thumbURL>" +
        std::string(GetParam().picture) + "</thumbURL><Link>" + storePage("com.orvex.tractortown") +
        "</Link></game></games>";
    server.answer(kInterstitialFeed, feed, "application/xml");
    server.answer(kIconFeed, feed, "application/xml");
    const Panel panel = makePanel();
    const Icon icon = makeIcon();
    engine.runSeconds(1);
    panel.promo->showOrvexAds();
    EXPECT_EQ(log.count("no ads available"), 1u);
    EXPECT_FALSE(panel.canvas->enabled());
    // Exactly one line after a full second also shows that a failed picture is not retried over
    // and over.
    EXPECT_EQ(log.count(std::string("Orvex Interstitial picture ERROR: ") + GetParam().error), 1u)
        << ::testing::PrintToString(lines());
    EXPECT_EQ(log.count(std::string("Orvex icon picture ERROR: ") + GetParam().error), 1u);
    EXPECT_EQ(icon.group->alpha(), 0.0f);
    EXPECT_TRUE(traced("promo").empty());
}

const BadPicture kBadPictures[] = {
    {"text", "http://promo.furrow.invalid/img/text.png", "not a picture: neither a PNG nor a JPEG"},
    {"missing", "http://promo.furrow.invalid/img/none.png", "HTTP error 404"},
    {"escaping the folder", "http://promo.furrow.invalid/img/%2e%2e/%2e%2e/secret.png", "HTTP error 400"},
    {"another host", "http://pictures.example/img/text.png", "HTTP error 502"},
    {"not a web address", "file:///etc/passwd",
     "only http and https addresses can be downloaded: \"file:///etc/passwd\""},
};

// gtest accepts only letters, digits and underscores in these names, so the blanks are removed:
// "another host" becomes "anotherhost".
INSTANTIATE_TEST_SUITE_P(Cases, BadPictures, ::testing::ValuesIn(kBadPictures),
                         [](const ::testing::TestParamInfo<BadPicture>& info) {
                             std::string name = info.param.name;
                             std::erase(name, ' ');
                             return name;
                         });

// A refused link must not leave the panel stuck. The error is logged and nothing opens, yet the
// panel hides and the rotation goes on. The three downloads are the feed, its picture and the feed
// requested by the tap.
TEST_F(Rotation, AHostileLinkIsRefusedAndThePanelStillClosesAndFetchesAgain) {
    server.answer(kInterstitialFeed,
                  feedOf("1", {{"1", "Tractor Town", "/img/tractor.png", "javascript:alert(1)"}}),
                  "application/xml");
    const Panel panel = makePanel();
    engine.runSeconds(0.3);
    panel.promo->showOrvexAds();
    panel.promo->goPromoGame();
    EXPECT_EQ(log.errors(),
              std::vector<std::string>{
                  "Link refused: \"javascript:alert(1)\": only http, https and market links are opened"});
    EXPECT_TRUE(engine.service<Application>().openedLinks().empty());
    EXPECT_FALSE(panel.canvas->enabled());
    EXPECT_EQ(downloadsStarted().size(), 3u) << "the next fetch started";
}

// Entries are numbered from 1 in the order given. The count is passed separately so that a case
// can announce more or fewer games than the file holds.
std::string settingsOf(const std::string& count,
                       const std::vector<std::pair<std::string, std::string>>& entries) {
    std::string xml = "<games><count id=\"" + count + "\"/>";
    int id = 0;
    for (const auto& [bundle, enabled] : entries) {
        xml += "<game id=\"" + std::to_string(++id) + "\"><bundleId>" + bundle + "</bundleId><adsEnabled>" +
               enabled + "</adsEnabled></game>";
    }
    return xml + "</games>";
}

// designerValue is what the component holds before the settings arrive, adsEnabling what it must
// hold afterwards. The lines are the complete expected log, in order.
struct Switch {
    const char* name;
    std::string file;
    bool designerValue;
    bool adsEnabling;
    std::vector<std::string> lines;
};

class AdsSwitch : public ::testing::TestWithParam<Switch>, public PromotionFixture {};

// Comparing the whole log pins down the path through the entries as well as the result, so an
// extra comparison or a missing warning fails even when the final value is right.
TEST_P(AdsSwitch, ReadsThisApplicationsEntry) {
    server.answer(kSettingsFile, GetParam().file, "application/xml");
    OrvexServerAds* ads = makeSwitch(GetParam().designerValue);
    engine.runSeconds(0.5);
    EXPECT_EQ(ads->adsEnabling, GetParam().adsEnabling);
    EXPECT_EQ(lines(), GetParam().lines);
}

// The walk through a file whose second entry is this application: entry 1 does not match and turns
// ads on as a default, then entry 2 matches and ends the search. It must be defined before the
// table below, which copies it during initialisation.
const std::vector<std::string> kSecondMatches = {"id : 1", "finding next game id",
                                                 "game not found so enablind default ads true", "id : 2",
                                                 "Bundle Identifier matched"};

// Of the values tried, only lower-case "false" turns ads off; "False" and "no" leave them on. A
// miss sets the default of true, so the designer's value survives only when no comparison was made
// or the data could not be read. With a count of 3 and four entries, the fourth is not looked at
// although it would match, and "id : 3" is logged a second time as the walk ends. An entry without
// a bundle id stops the walk at once, which is why no "id : 2" follows.
const Switch kSwitches[] = {
    {"this application second with ads off",
     settingsOf("3", {{"com.orvex.tractortown", "true"},
                      {"com.furrow.farming", "false"},
                      {"com.orvex.orchardrush", "true"}}),
     true, false, kSecondMatches},
    {"False with a capital is on",
     settingsOf("3", {{"com.orvex.tractortown", "true"}, {"com.furrow.farming", "False"}}), false, true,
     kSecondMatches},
    {"no is on", settingsOf("3", {{"com.orvex.tractortown", "true"}, {"com.furrow.farming", "no"}}), false,
     true, kSecondMatches},
    {"past the count nothing matches",
     settingsOf("3", {{"a.b", "false"}, {"c.d", "false"}, {"e.f", "false"}, {"com.furrow.farming", "false"}}),
     false,
     true,
     {"id : 1", "finding next game id", "game not found so enablind default ads true", "id : 2",
      "finding next game id", "game not found so enablind default ads true", "id : 3", "finding next game id",
      "game not found so enablind default ads true", "id : 3"}},
    {"a sibling application is not this one",
     settingsOf("1", {{"com.furrow.farming.beta", "false"}}),
     false,
     true,
     {"id : 1", "finding next game id", "game not found so enablind default ads true"}},
    {"no entry compared keeps the designer's value",
     "<games><count id=\"0\"/><game id=\"1\"/></games>",
     false,
     false,
     {"id : 0"}},
    {"this application's entry without its switch",
     "<games><count id=\"1\"/><game id=\"1\"><bundleId>com.furrow.farming</bundleId></game></games>",
     true,
     true,
     {"id : 1", "Bundle Identifier matched",
      "OrvexServerAds on 'OrvexServerAds': http://promo.furrow.invalid/orvexads/ox_ios_ads_settings.xml: "
      "game 1 has no "
      "adsEnabled"}},
    {"an entry without its bundle id",
     "<games><count id=\"2\"/><game id=\"1\"><adsEnabled>false</adsEnabled></game></games>",
     false,
     false,
     {"id : 1", "OrvexServerAds on 'OrvexServerAds': "
                "http://promo.furrow.invalid/orvexads/ox_ios_ads_settings.xml: game 1 has no "
                "bundleId"}},
    {"not XML",
     "<games>",
     true,
     true,
     {"OrvexServerAds on 'OrvexServerAds': http://promo.furrow.invalid/orvexads/ox_ios_ads_settings.xml: not "
      "XML: "
      "Start-end tags mismatch at line 1, column 7"}},
};

// The apostrophe has to go as well as the blanks, because names such as "this application's entry
// without its switch" contain one.
INSTANTIATE_TEST_SUITE_P(Cases, AdsSwitch, ::testing::ValuesIn(kSwitches),
                         [](const ::testing::TestParamInfo<Switch>& info) {
                             std::string name = info.param.name;
                             std::erase(name, ' ');
                             std::erase(name, '\'');
                             return name;
                         });

// The first switch to wake becomes the instance. A later copy removes its whole object before
// asking for the settings, hence the single download.
TEST_F(Rotation, ACopyOfTheAdsSwitchInALaterSceneDestroysItselfAndNeverAsks) {
    server.answer(kSettingsFile, settingsOf("1", {{"com.furrow.farming", "false"}}), "application/xml");
    OrvexServerAds* first = makeSwitch(true);
    // A Ref reads as null once its object is destroyed, where a plain pointer would be left
    // dangling and could not be checked.
    const Ref<GameObject> copy = &makeSwitch(true)->gameObject();
    engine.runSeconds(0.5);
    EXPECT_EQ(OrvexServerAds::Instance(), first);
    EXPECT_EQ(copy.get(), nullptr) << "the copy's object is gone";
    EXPECT_EQ(downloadsStarted().size(), 1u);
    EXPECT_FALSE(first->adsEnabling);
    engine.Destroy(&first->gameObject());
    // The frame lets the requested destruction take effect before the instance is looked up again.
    engine.runFrame();
    EXPECT_EQ(OrvexServerAds::Instance(), nullptr) << "the singleton does not outlive its object";
}

} // namespace
} // namespace furrow::testing
