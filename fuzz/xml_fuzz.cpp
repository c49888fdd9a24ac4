// XmlDocument::parse: any body parses or is refused in one line; a parsed document answers every
// question asked of it.

#include "Fuzzing.h"

#include "platform/net/XmlDocument.h"

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
    const auto document = furrow::XmlDocument::parse(furrow::fuzz::text(data, size));
    if (!document.ok()) {
        furrow::fuzz::expectOneLine("XmlDocument::parse", document.error());
        // A refused document must still answer a query, and the answer has to be an empty list.
        if (!document.select("games/game").empty()) {
            furrow::fuzz::fail("XmlDocument::select", "a refused document has elements");
        }
        return 0;
    }
    for (const furrow::XmlNode& game : document.select("games/game")) {
        if (game.name() != "game") {
            furrow::fuzz::fail("XmlDocument::select",
                               "selected an element named " + std::string(game.name()));
        }
        // The comparison is true exactly when the two lookups disagree. A game with a title gives
        // true against false, and one without gives false against true, so both pass.
        if (game.childText("title").has_value() == game.select("title").empty()) {
            furrow::fuzz::fail("XmlNode::childText",
                               "a child element is found by one question, not the other");
        }
        // Reading is the whole check here: a missing attribute or empty text is fine, so the
        // results are discarded.
        static_cast<void>(game.attribute("id"));
        static_cast<void>(game.text());
    }
    return 0;
}
