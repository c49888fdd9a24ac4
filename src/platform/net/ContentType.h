#pragma once
// The content type a served file is answered with, by its extension; the one table of them.

#include <filesystem>
#include <string_view>

namespace furrow {

/// "application/xml" for feed.xml, "image/png" for a .png, ...; "application/octet-stream" for
/// an extension not in the table.
[[nodiscard]] std::string_view contentTypeOf(const std::filesystem::path& file);

} // namespace furrow
