/*
 * Parses XML text into a pugixml tree and selects elements from it by path. parse leaves an
 * XmlDocument with either a tree or an error text, never both. Both select methods go through
 * walk, which applies step once per name in the path. The nodes and string views handed out point
 * into the tree, so they are valid only while the XmlDocument lives.
 */
#include "platform/net/XmlDocument.h"

#include <fmt/format.h>

#include <algorithm>

namespace furrow {

namespace {

std::vector<pugi::xml_node> step(const std::vector<pugi::xml_node>& from, std::string_view name) {
    std::vector<pugi::xml_node> reached;
    for (const pugi::xml_node parent : from) {
        for (const pugi::xml_node child : parent.children()) {
            if (child.type() == pugi::node_element && name == child.name()) {
                reached.push_back(child);
            }
        }
    }
    return reached;
}

std::vector<XmlNode> walk(pugi::xml_node start, std::string_view path) {
    std::vector<pugi::xml_node> current{start};
    bool any = false;
    while (!path.empty()) {
        const std::size_t slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        // Empty names are skipped, so "/games//game/" selects the same elements as "games/game".
        if (name.empty()) {
            continue;
        }
        current = step(current, name);
        any = true;
    }
    std::vector<XmlNode> nodes;
    // A path without a name, such as "/", selects nothing rather than the starting node.
    if (any) {
        for (const pugi::xml_node node : current) {
            nodes.emplace_back(node);
        }
    }
    return nodes;
}

// Line and column (from 1) of a byte offset, for error texts.
std::pair<std::size_t, std::size_t> position(std::string_view text, std::ptrdiff_t offset) {
    const auto end = static_cast<std::size_t>(std::clamp<std::ptrdiff_t>(offset, 0, text.size()));
    const std::string_view before = text.substr(0, end);
    const std::size_t line = 1 + static_cast<std::size_t>(std::count(before.begin(), before.end(), '\n'));
    const std::size_t lineStart = before.rfind('\n');
    return {line, lineStart == std::string_view::npos ? end + 1 : end - lineStart};
}

} // namespace

std::optional<std::string_view> XmlNode::attribute(std::string_view name) const {
    for (const pugi::xml_attribute attribute : node_.attributes()) {
        if (name == attribute.name()) {
            return std::string_view(attribute.value());
        }
    }
    return std::nullopt;
}

// A matching element that holds no text gives an empty view, not nullopt.
std::optional<std::string_view> XmlNode::childText(std::string_view name) const {
    for (const pugi::xml_node child : node_.children()) {
        if (child.type() == pugi::node_element && name == child.name()) {
            return std::string_view(child.text().get());
        }
    }
    return std::nullopt;
}

std::vector<XmlNode> XmlNode::select(std::string_view path) const {
    return walk(node_, path);
}

XmlDocument XmlDocument::parse(std::string_view text) {
    XmlDocument document;
    // parse_doctype keeps a declaration in the tree so that it can be refused below; pugixml itself
    // never expands declared entities nor reads external references.
    const pugi::xml_parse_result result = document.document_->load_buffer(
        text.data(), text.size(), pugi::parse_default | pugi::parse_doctype, pugi::encoding_utf8);
    if (!result) {
        const auto [line, column] = position(text, result.offset);
        document.error_ =
            fmt::format("not XML: {} at line {}, column {}", result.description(), line, column);
    } else if (!document.document_->document_element()) {
        document.error_ = "not XML: there is no root element";
    } else {
        for (const pugi::xml_node node : document.document_->children()) {
            if (node.type() == pugi::node_doctype) {
                document.error_ = "refused XML: it declares a document type, whose entities and external "
                                  "references are not read";
            }
        }
    }
    if (!document.error_.empty()) {
        // Emptying the tree makes select return nothing after any failure, including a document
        // type found in otherwise well-formed XML.
        document.document_->reset();
    }
    return document;
}

std::vector<XmlNode> XmlDocument::select(std::string_view path) const {
    // The walk starts at the document node above the root, so the first name is matched against
    // the root element.
    return walk(*document_, path);
}

} // namespace furrow
