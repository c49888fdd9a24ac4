// Every way a promotion download or file can fail, against the stand-in server the game plays
// with: the one line each component writes, and what it leaves as it was.

#include "ads/PromotionFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace furrow::testing {
namespace {

// One way for a download itself to fail. `serve` prepares the server or the web settings for the
// given path, so the same fault can be applied to the panel's feed, the icon's feed and the
// settings file.
struct Fault {
    const char* name;
    std::function<void(LocalServer&, WebSettings&, const std::string& path)> serve;
    const char* error; // the download's error text
};

const Fault kFaults[] = {
    {"server down", [](LocalServer& server, WebSettings&, const std::string&) { server.stop(); },
     "Couldn't connect to server"},
    {"no such file", [](LocalServer&, WebSettings&, const std::string&) {}, "HTTP error 404"},
    {"server error with a feed in its body",
     [](LocalServer& server, WebSettings&, const std::string& path) { server.answerStatus(path, 500); },
     "HTTP error 500"},
    {"no answer in time",
     [](LocalServer& server, WebSettings& web, const std::string& path) {
         // The server holds back its answer and the time limit drops to 300 ms, well inside the
         // one second for which the tests run the engine.
         server.answerStall(path);
         web.totalTimeoutMs = 300;
     },
     "Timeout was reached"},
    {"a body over the limit",
     [](LocalServer& server, WebSettings&, const std::string& path) {
         // The body is well-formed but has 2,097,152 spaces plus 15 characters of tags, about
         // twice the limit of 1,048,576 bytes, so size is the only reason to refuse it.
         server.answer(path, "<games>" + std::string(2 * 1024 * 1024, ' ') + "</games>", "application/xml");
     },
     "the body is larger than the limit of 1048576 bytes"},
};

class DownloadFaults : public ::testing::TestWithParam<Fault>, public PromotionFixture {
protected:
    // Must be called before the engine runs the component under test, or the download could start
    // before the fault is in place.
    void serveFault(const std::string& path) {
        GetParam().serve(server, engine.service<WebRequests>().settings(), path);
    }
};

TEST_P(DownloadFaults, ThePanelLogsOneLineAndHasNothingToShow) {
    serveFault(kInterstitialFeed);
    const Panel panel = makePanel();
    engine.runSeconds(1);
    EXPECT_EQ(log.count(std::string("Orvex Interstitial ERROR: ") + GetParam().error), 1u)
        << ::testing::PrintToString(lines());
    // Showing is requested after the failure has been logged. The panel must then stay invisible
    // without claiming that there are no ads, since that message belongs to a feed that was read.
    panel.promo->showOrvexAds();
    EXPECT_EQ(log.count("no ads available"), 0u) << "before a feed was read, showing does nothing";
    EXPECT_FALSE(panel.canvas->enabled());
    EXPECT_EQ(panel.group->alpha(), 0.0f);
    EXPECT_EQ(downloadsStarted().size(), 1u) << "nothing is retried";
}

TEST_P(DownloadFaults, TheIconLogsOneLineAndStaysHidden) {
    serveFault(kIconFeed);
    const Icon icon = makeIcon();
    engine.runSeconds(1);
    EXPECT_EQ(log.count(std::string("Orvex icon ERROR: ") + GetParam().error), 1u)
        << ::testing::PrintToString(lines());
    EXPECT_EQ(icon.group->alpha(), 0.0f);
    EXPECT_FALSE(icon.group->blocksRaycasts);
    EXPECT_EQ(downloadsStarted().size(), 1u);
}

// The switch logs with the same "Orvex icon ERROR: " prefix as the icon, so the text alone does
// not tell the two apart. It starts switched on, so a failed download that reset it to off would
// be noticed.
TEST_P(DownloadFaults, TheAdsSwitchLogsOneLineAndKeepsItsValue) {
    serveFault(kSettingsFile);
    OrvexServerAds* ads = makeSwitch(true);
    engine.runSeconds(1);
    EXPECT_EQ(log.count(std::string("Orvex icon ERROR: ") + GetParam().error), 1u)
        << ::testing::PrintToString(lines());
    EXPECT_TRUE(ads->adsEnabling);
}

INSTANTIATE_TEST_SUITE_P(Cases, DownloadFaults, ::testing::ValuesIn(kFaults),
                         [](const ::testing::TestParamInfo<Fault>& info) {
                             std::string name = info.param.name;
                             // GoogleTest accepts only letters, digits and underscores in a case
                             // name, so "server down" becomes "serverdown". Names must still
                             // differ from each other once their spaces are gone.
                             std::erase(name, ' ');
                             return name;
                         });

// A feed that downloads without trouble but whose content is refused.
struct FeedFault {
    const char* name;
    std::string body;
    std::string problem; // after "CLASS on 'PATH': URL: "
};

// A complete game, so that in the cases that include it the count element is the only thing wrong.
// It has to stay above the table, which copies its text during static initialisation.
const std::string kGoodGame =
    "<game id=\"1\"><promoText>Tractor "
    "Town</promoText><thumbURL>http://promo.furrow.invalid/img/t.png</thumbURL>"
    "<Link>https://play.google.com/store/apps/details?id=com.orvex.tractortown</Link></game>";

// Ids must be plain decimal numbers that fit a signed 16-bit integer: 40000 exceeds 32767, and
// "1.0" and "0x1" are refused as well. The games with a bad id also lack a link and a picture, yet
// only the id is reported, so the first problem ends the reading. In the html case, column 31 is
// the last character of the 31-character body.
const FeedFault kFeedFaults[] = {
    {"empty", "", "not XML: No document element found at line 1, column 1"},
    {"html", "<html><body>Service unavailable", "not XML: Start-end tags mismatch at line 1, column 31"},
    {"document type",
     "<!DOCTYPE games [<!ENTITY a \"aaaa\"><!ENTITY b \"&a;&a;&a;\">]><games><count id=\"1\"/></games>",
     "refused XML: it declares a document type, whose entities and external references are not read"},
    {"count without id", "<games><count/>" + kGoodGame + "</games>", "count has no id"},
    {"count id not a number", "<games><count id=\"x\"/>" + kGoodGame + "</games>",
     "count has id \"x\", not a 16-bit number"},
    {"count id with a point", "<games><count id=\"1.0\"/>" + kGoodGame + "</games>",
     "count has id \"1.0\", not a 16-bit number"},
    {"count id in hexadecimal", "<games><count id=\"0x1\"/>" + kGoodGame + "</games>",
     "count has id \"0x1\", not a 16-bit number"},
    {"game id out of range", "<games><count id=\"1\"/><game id=\"40000\"/></games>",
     "game has id \"40000\", not a 16-bit number"},
    {"game id empty", "<games><count id=\"1\"/><game id=\"\"/></games>",
     "game has id \"\", not a 16-bit number"},
    {"game id with a line break", "<games><count id=\"1\"/><game id=\"1&#10;2\"/></games>",
     "game has id \"1\\x0A2\", not a 16-bit number"},
    {"picked game without a link",
     "<games><count id=\"1\"/><game "
     "id=\"1\"><promoText>T</promoText><thumbURL>http://x/t.png</thumbURL></game></games>",
     "game 1 has no Link"},
    {"picked game without a picture",
     "<games><count id=\"1\"/><game id=\"1\"><promoText>T</promoText><Link>https://x/</Link></game></games>",
     "game 1 has no thumbURL"},
};

class FeedFaults : public ::testing::TestWithParam<FeedFault>, public PromotionFixture {};

TEST_P(FeedFaults, ThePanelNamesTheFileAndTheProblemAndIsNotReady) {
    server.answer(kInterstitialFeed, GetParam().body, "application/xml");
    const Panel panel = makePanel();
    engine.runSeconds(1);
    // Comparing the whole error list also proves that one bad feed causes exactly one error.
    EXPECT_EQ(log.errors(),
              std::vector<std::string>{"CrossPromo on 'Promo/Panel': http://promo.furrow.invalid" +
                                       kInterstitialFeed + ": " + GetParam().problem});
    panel.promo->showOrvexAds();
    EXPECT_EQ(log.count("no ads available"), 0u) << "the fetch did not make the panel ready";
    // Both download entries belong to the feed; loading a picture would add more.
    EXPECT_EQ(traced("download").size(), 2u) << "no picture is loaded";
}

TEST_P(FeedFaults, TheIconNamesTheFileAndTheProblemAndStaysHidden) {
    server.answer(kIconFeed, GetParam().body, "application/xml");
    const Icon icon = makeIcon();
    engine.runSeconds(1);
    EXPECT_EQ(log.errors(),
              std::vector<std::string>{"PromoIcon2 on 'PromoIcon': http://promo.furrow.invalid" + kIconFeed +
                                       ": " + GetParam().problem});
    EXPECT_EQ(icon.group->alpha(), 0.0f);
}

// The prefix "Cases" can be used again because GoogleTest combines it with the fixture's name,
// which keeps the two suites apart.
INSTANTIATE_TEST_SUITE_P(Cases, FeedFaults, ::testing::ValuesIn(kFeedFaults),
                         [](const ::testing::TestParamInfo<FeedFault>& info) {
                             std::string name = info.param.name;
                             std::erase(name, ' ');
                             return name;
                         });

TEST(FeedText, StaysInsideTheLinesThatShowIt) {
    // A title and a picture address with line breaks in them: each line that shows them stays one.
    PromotionFixture promotion;
    promotion.servePicture("/img/t.png", 4, 2);
    // The line breaks are written as character references because an XML parser turns a literal
    // carriage return and line feed into a single line feed; as references, both reach the
    // components.
    const std::string feed = "<games><count id=\"1\"/><game id=\"1\"><promoText>Tractor&#10;Town</promoText>"
                             "<thumbURL>http://promo.furrow.invalid/img/t.png</thumbURL><Link>" +
                             storePage("com.orvex.tractortown") + "</Link></game></games>";
    promotion.server.answer(kInterstitialFeed, feed, "application/xml");
    promotion.server.answer(kIconFeed,
                            "<games><count id=\"1\"/><game id=\"1\"><promoText>T</promoText>"
                            "<thumbURL>http://promo.furrow.invalid/img/t&#13;&#10;.png</thumbURL>"
                            "<Link>https://x.example/</Link></game></games>",
                            "application/xml");
    const auto panel = promotion.makePanel();
    promotion.makeIcon();
    promotion.engine.runSeconds(1);
    // Showing comes after the run, since the panel needs its feed and picture first.
    panel.promo->showOrvexAds();
    EXPECT_EQ(promotion.traced("promo"),
              std::vector<std::string>{"panel shows \"Tractor\\x0ATown\", t.png 4x2"});
    EXPECT_EQ(panel.title->text, "Tractor\nTown") << "the title on screen keeps its line break";
    // The carriage return and line feed each appear as a visible escape, in the log as well as in
    // the download trace.
    const std::string address = "http://promo.furrow.invalid/img/t\\x0D\\x0A.png";
    EXPECT_TRUE(promotion.log.contains("starting thumb setting : " + address))
        << ::testing::PrintToString(promotion.lines());
    const std::vector<std::string> downloads = promotion.traced("download");
    EXPECT_NE(std::find(downloads.begin(), downloads.end(), "start " + address), downloads.end())
        << ::testing::PrintToString(downloads);
    // Checks each recorded event, whatever its kind, so a raw line break is also caught in traces
    // not compared above.
    for (const TraceEvent& event : promotion.trace.events()) {
        EXPECT_EQ(event.text.find_first_of("\r\n"), std::string::npos) << event.kind << ": " << event.text;
    }
}

} // namespace
} // namespace furrow::testing
