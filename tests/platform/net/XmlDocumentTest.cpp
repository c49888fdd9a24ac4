/*
 * Parses short XML texts and checks what can be read back: nodes chosen by a path of element
 * names, their attributes, and the text of their children. Absent values are told apart from empty
 * ones, and a text that cannot be parsed or is refused gives a document with an error on which
 * select still works and finds nothing.
 */
#include "platform/net/XmlDocument.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace furrow {
namespace {

// The XML declaration follows the opening parenthesis directly, since XML allows nothing before
// it. The counts stand on both sides of the games to test order, and a third game lies one level
// deeper.
constexpr const char* kFeed = R"(<?xml version="1.0" encoding="utf-8"?>
<!-- two games -->
<games>
  <count id="2"/>
  <game id="1">
    <promoText>Tom &amp; Jerry&#33;</promoText>
    <thumbURL>http://promo.example/a.png</thumbURL>
    <Link><![CDATA[market://details?id=com.a&x=1]]></Link>
  </game>
  <other><game id="9"/></other>
  <game id="2" extra="yes">
    <promoText></promoText>
    <Link>b</Link>
  </game>
  <count id="5"/>
</games>)";

TEST(XmlDocument, SelectsByPathInDocumentOrder) {
    const XmlDocument document = XmlDocument::parse(kFeed);
    ASSERT_TRUE(document.ok()) << document.error();
    const std::vector<XmlNode> games = document.select("games/game");
    ASSERT_EQ(games.size(), 2u); // the game nested under <other> is not on the path
    EXPECT_EQ(games[0].attribute("id"), "1");
    EXPECT_EQ(games[1].attribute("id"), "2");
    const std::vector<XmlNode> counts = document.select("games/count");
    ASSERT_EQ(counts.size(), 2u);
    EXPECT_EQ(counts.back().attribute("id"), "5");
    EXPECT_EQ(document.select("games/other/game").size(), 1u);
    EXPECT_TRUE(document.select("game").empty()); // the first step names the root element
    EXPECT_TRUE(document.select("").empty());
    // On a node the path starts with its children; on the document it starts with the root element
    // itself.
    EXPECT_EQ(games[0].select("thumbURL").size(), 1u);
}

TEST(XmlDocument, ReadsAttributesAndChildTextAndTellsAbsentFromEmpty) {
    const XmlDocument document = XmlDocument::parse(kFeed);
    const std::vector<XmlNode> games = document.select("games/game");
    ASSERT_EQ(games.size(), 2u);
    EXPECT_EQ(games[0].childText("promoText"), "Tom & Jerry!");
    // Inside CDATA the & is plain text and needs no escape.
    EXPECT_EQ(games[0].childText("Link"), "market://details?id=com.a&x=1");
    // The second game has an empty promoText element but no thumbURL at all: the first gives an
    // empty string, the second nullopt.
    EXPECT_EQ(games[1].childText("promoText"), "");
    EXPECT_EQ(games[1].childText("thumbURL"), std::nullopt);
    EXPECT_EQ(games[1].attribute("extra"), "yes");
    EXPECT_EQ(games[1].attribute("missing"), std::nullopt);
    EXPECT_EQ(games[1].attribute("ID"), std::nullopt); // names are case-sensitive
    EXPECT_EQ(games[0].name(), "game");
}

TEST(XmlDocument, ABodyThatIsNotXmlGivesAClearError) {
    struct Case {
        const char* body;
        const char* error;
    };
    // Errors are matched by a part of their text. In the entity case &b; would expand to three
    // times "aaaa", yet the document is refused for declaring a type at all.
    const Case cases[] = {
        {"", "not XML: No document element found at line 1, column 1"},
        {"just some text", "not XML"},
        {"<games><game id=\"1\"></games>", "not XML: Start-end tags mismatch at line 1"},
        {"<games>\n  <game id=1/>\n</games>", "at line 2, column"},
        {"<?xml version=\"1.0\"?><!DOCTYPE lol [<!ENTITY a \"aaaa\"><!ENTITY b "
         "\"&a;&a;&a;\">]><games>&b;</games>",
         "refused XML: it declares a document type"},
        {"<!DOCTYPE games SYSTEM \"file:///etc/passwd\"><games/>", "refused XML"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        const XmlDocument document = XmlDocument::parse(c.body);
        EXPECT_FALSE(document.ok());
        EXPECT_NE(document.error().find(c.error), std::string::npos) << document.error();
        EXPECT_TRUE(document.select("games").empty());
    }
}

// &lt; is predefined by XML and is decoded; an unknown name neither fails the parse nor loses its
// characters.
TEST(XmlDocument, UndeclaredEntitiesStayLiteralText) {
    const XmlDocument document = XmlDocument::parse("<games><t>&custom; &lt;</t></games>");
    ASSERT_TRUE(document.ok()) << document.error();
    EXPECT_EQ(document.select("games/t").front().text(), "&custom; <");
}

} // namespace
} // namespace furrow
