/*
 * Maps a file's extension to a content type with a linear search of a small constant table. The
 * returned view points at string literals, so it stays valid for the whole run.
 */
#include "platform/net/ContentType.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>
#include <utility>

namespace furrow {

std::string_view contentTypeOf(const std::filesystem::path& file) {
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 9> types{{
        {".xml", "application/xml"},
        {".json", "application/json"},
        {".txt", "text/plain"},
        {".html", "text/html"},
        {".png", "image/png"},
        {".jpg", "image/jpeg"},
        {".jpeg", "image/jpeg"},
        {".gif", "image/gif"},
        {".bmp", "image/bmp"},
    }};
    // The extension keeps its dot and is only the last one: "Photo.PNG" gives ".png", "a.json.bak"
    // gives ".bak" and so the fallback.
    std::string extension = file.extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    const auto found =
        std::find_if(types.begin(), types.end(), [&](const auto& entry) { return entry.first == extension; });
    return found == types.end() ? std::string_view("application/octet-stream") : found->second;
}

} // namespace furrow
