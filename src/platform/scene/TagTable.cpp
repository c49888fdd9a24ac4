/*
 * Reads the tag file into two sets, exact tags and prefixes of numbered families, and answers
 * whether a tag belongs to either. read() fills a local table and returns it only after the whole
 * file has passed; the first problem ends the reading with its message in `error`. contains()
 * tries the exact tags first and then splits off a trailing number.
 */
#include "platform/scene/TagTable.h"

#include "platform/core/GameObject.h"
#include "platform/scene/JsonFile.h"

#include <fmt/format.h>

namespace furrow {

TagTable::TagTable() {
    tags_.emplace(kUntagged);
    tags_.emplace(kMainCameraTag);
}

std::optional<TagTable> TagTable::read(const std::filesystem::path& path, std::string& error) {
    const auto doc = readJsonFile(path, error);
    if (!doc) {
        return std::nullopt;
    }
    // A document that is not an object is mapped to end(), so it gets the same message as a
    // missing list.
    const auto tags = doc->is_object() ? doc->find("tags") : doc->end();
    if (tags == doc->end() || !tags->is_array()) {
        error = fmt::format("{}: /tags: expected a list of tag names", path.string());
        return std::nullopt;
    }
    // Starts with the engine's tags from the constructor, so a file cannot drop them, and
    // repeating one has no effect in a set.
    TagTable table;
    for (std::size_t i = 0; i < tags->size(); ++i) {
        const auto& tag = (*tags)[i];
        if (!tag.is_string() || tag.get_ref<const std::string&>().empty()) {
            error = fmt::format("{}: /tags/{}: a tag is a non-empty string", path.string(), i);
            return std::nullopt;
        }
        table.tags_.insert(tag.get<std::string>());
    }
    for (const auto& [key, value] : doc->items()) {
        if (key == "tags") {
            continue;
        }
        if (key != "numbered") {
            error = fmt::format("{}: /{}: unknown entry (expected tags, numbered)", path.string(),
                                describeKey(key));
            return std::nullopt;
        }
        if (!value.is_array()) {
            error = fmt::format("{}: /numbered: expected a list of prefixes, as \"S\" for S1, S2, ...",
                                path.string());
            return std::nullopt;
        }
        for (std::size_t i = 0; i < value.size(); ++i) {
            const auto& prefix = value[i];
            if (!prefix.is_string() || prefix.get_ref<const std::string&>().empty()) {
                error = fmt::format("{}: /numbered/{}: a prefix is a non-empty string", path.string(), i);
                return std::nullopt;
            }
            // A member's number is all of its trailing digits, so a family whose prefix ends in a
            // digit could never have a member.
            if (const std::string& text = prefix.get_ref<const std::string&>();
                text.back() >= '0' && text.back() <= '9') {
                error =
                    fmt::format("{}: /numbered/{}: a prefix does not end in a digit (a member's number is "
                                "every digit it ends in, so \"{}\" would have none)",
                                path.string(), i, describeKey(text));
                return std::nullopt;
            }
            table.numbered_.insert(prefix.get<std::string>());
        }
    }
    return table;
}

bool TagTable::contains(std::string_view tag) const {
    if (tags_.find(tag) != tags_.end()) {
        return true;
    }
    // The family's prefix is what stands before the trailing digits.
    const std::size_t numberAt = tag.find_last_not_of("0123456789") + 1;
    // "S12" splits into "S" and "12". For "123" no other character is found, npos + 1 wraps to 0,
    // and the test for numberAt > 0 refuses the empty prefix. "S" fails for lack of a number, "S0"
    // and "S01" for the leading zero.
    const std::string_view number = tag.substr(numberAt);
    return numberAt > 0 && !number.empty() && number.front() != '0' &&
           numbered_.contains(tag.substr(0, numberAt));
}

} // namespace furrow
