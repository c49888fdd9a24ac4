#include "platform/scene/JsonFile.h"

#include "platform/core/BoundedFile.h"
#include "platform/core/PrintableText.h"

#include <fmt/format.h>

#include <unordered_set>
#include <vector>

namespace furrow {

TextPosition positionOf(std::string_view text, std::size_t byteOffset) noexcept {
    TextPosition position;
    const std::size_t end = std::min(byteOffset, text.size());
    for (std::size_t i = 0; i < end; ++i) {
        if (text[i] == '\n') {
            ++position.line;
            position.column = 1;
        } else {
            ++position.column;
        }
    }
    return position;
}

namespace {

/// Deeper than any scene needs; a deeper file would only exhaust the stack of every recursive walk
/// of the document (dump, copies, the loader's object tree).
constexpr std::size_t kDeepestNesting = 256;

/// The DOM builder, but a failure is kept with its byte offset instead of thrown without one
/// (a number too large for a double is reported by the library with no position at all).
class PositionedDomParser : public nlohmann::detail::json_sax_dom_parser<nlohmann::json> {
public:
    explicit PositionedDomParser(nlohmann::json& root)
        : json_sax_dom_parser(root, false) {}

    template <class Exception>
    bool parse_error(std::size_t position, const std::string& /*lastToken*/, const Exception& e) {
        byte = position;
        why = e.what();
        return false;
    }

    std::size_t byte = 0;
    std::string why;
};

/// The offset of the first NUL byte outside a string, or npos. The library takes such a byte for
/// the end of the input, so a sound document followed by a NUL and anything at all would read as
/// that document alone. (Inside a string a raw NUL is a control character, which it refuses.)
std::size_t nulOutsideString(std::string_view text) {
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\') {
                ++i;
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '\0') {
            return i;
        }
    }
    return std::string_view::npos;
}

/// A key as the document means it: escapes such as \u0061 read, so that "n\u0061me" and "name" are
/// the same key. `quoted` is the key with its quotes, from a document already parsed.
std::string unescapedKey(std::string_view quoted) {
    if (quoted.find('\\') == std::string_view::npos) {
        return std::string(quoted.substr(1, quoted.size() - 2));
    }
    return nlohmann::json::parse(quoted).get<std::string>();
}

/// The first structural fault the parser itself accepts or cannot survive: nesting past
/// kDeepestNesting, or a key repeated in one object (the library would keep only the last value,
/// silently dropping the first). Empty when there is none.
std::string structureProblem(std::string_view text, std::size_t& at) {
    struct Level {
        bool object = false;
        bool expectKey = false;
        std::unordered_set<std::string> keys;
    };
    std::vector<Level> levels;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '"') {
            const std::size_t start = i;
            for (++i; i < text.size() && text[i] != '"'; ++i) {
                if (text[i] == '\\') {
                    ++i;
                }
            }
            if (!levels.empty() && levels.back().object && levels.back().expectKey) {
                levels.back().expectKey = false;
                std::string key = unescapedKey(text.substr(start, i - start + 1));
                if (levels.back().keys.contains(key)) {
                    at = start;
                    return fmt::format("duplicate key \"{}\" in one object", printableText(key));
                }
                levels.back().keys.insert(std::move(key));
            }
        } else if (c == '{' || c == '[') {
            if (levels.size() == kDeepestNesting) {
                at = i;
                return fmt::format("nested deeper than {} levels", kDeepestNesting);
            }
            levels.push_back({c == '{', c == '{', {}});
        } else if ((c == '}' || c == ']') && !levels.empty()) {
            levels.pop_back();
        } else if (c == ',' && !levels.empty() && levels.back().object) {
            levels.back().expectKey = true;
        }
    }
    return {};
}

} // namespace

std::optional<nlohmann::json> parseJson(std::string_view text, std::string_view fileName,
                                        std::string& error) {
    nlohmann::json doc;
    PositionedDomParser parser(doc);
    std::size_t at = 0;
    std::string why;
    const std::size_t nul = nulOutsideString(text);
    const bool parsed = nlohmann::json::sax_parse(text.begin(), text.end(), &parser);
    // The library stops at such a NUL as at the end: whatever it said there is said of the NUL.
    if (nul != std::string_view::npos && (parsed || parser.byte >= nul + 1)) {
        at = nul;
        why = "a NUL byte outside any string";
    } else if (!parsed) {
        // The library counts the offending byte from 1; the position shown is that byte's.
        at = parser.byte == 0 ? 0 : parser.byte - 1;
        why = parser.why;
        // "[json.exception.parse_error.101] parse error at line 3, column 5: syntax error while
        // parsing object - ..." keeps only the part after the position.
        if (const auto colon = why.find(": ", why.find("parse error")); colon != std::string::npos) {
            why = why.substr(colon + 2);
        } else if (const auto bracket = why.find("] "); bracket != std::string::npos) {
            why = why.substr(bracket + 2);
        }
    } else {
        why = structureProblem(text, at);
        if (why.empty()) {
            return doc;
        }
    }
    const TextPosition position = positionOf(text, at);
    error = fmt::format("{}:{}:{}: malformed JSON: {}", printableText(fileName), position.line,
                        position.column, printableText(why));
    return std::nullopt;
}

std::optional<nlohmann::json> readJsonFile(const std::filesystem::path& path, std::string& error) {
    const std::optional<std::string> text = readBoundedFile(path, kLargestJsonFile, "JSON file", error);
    if (!text) {
        return std::nullopt;
    }
    return parseJson(*text, path.string(), error);
}

std::string describeJson(const nlohmann::json& value) {
    std::string text = value.dump();
    constexpr std::size_t kLongest = 60;
    if (text.size() > kLongest) {
        text = text.substr(0, kLongest - 3) + "...";
    }
    return text;
}

std::string describeKey(const std::string& key) {
    const std::string quoted =
        nlohmann::json(key).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    return quoted.substr(1, quoted.size() - 2);
}

} // namespace furrow
