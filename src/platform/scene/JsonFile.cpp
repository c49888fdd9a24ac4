#include "platform/scene/JsonFile.h"

#include <fmt/format.h>

#include <fstream>
#include <sstream>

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

std::optional<nlohmann::json> parseJson(std::string_view text, std::string_view fileName,
                                        std::string& error) {
    try {
        return nlohmann::json::parse(text.begin(), text.end());
    } catch (const nlohmann::json::parse_error& e) {
        // The library counts the offending byte from 1; the position shown is that byte's.
        const TextPosition at = positionOf(text, e.byte == 0 ? 0 : e.byte - 1);
        std::string why = e.what();
        // "[json.exception.parse_error.101] parse error at line 3, column 5: syntax error while
        // parsing object - ..." keeps only the part after the position.
        if (const auto colon = why.find(": ", why.find("parse error")); colon != std::string::npos) {
            why = why.substr(colon + 2);
        }
        error = fmt::format("{}:{}:{}: malformed JSON: {}", fileName, at.line, at.column, why);
        return std::nullopt;
    }
}

std::optional<nlohmann::json> readJsonFile(const std::filesystem::path& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = fmt::format("{}: cannot be read", path.string());
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return parseJson(text.str(), path.string(), error);
}

std::string describeJson(const nlohmann::json& value) {
    std::string text = value.dump();
    constexpr std::size_t kLongest = 60;
    if (text.size() > kLongest) {
        text = text.substr(0, kLongest - 3) + "...";
    }
    return text;
}

} // namespace furrow
