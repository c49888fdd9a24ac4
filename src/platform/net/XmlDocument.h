#pragma once
// XML feeds over pugixml: parse a body, select elements by a simple path ("games/game"), read an
// attribute by name and the text of a child element. Documents with a document type declaration are
// refused, so no entity is ever expanded and no external reference is ever read; the predefined
// entities (&amp; and the like) and character references are ordinary text.

#include <pugixml.hpp>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace furrow {

/// An element of a parsed document; valid while its XmlDocument lives.
class XmlNode {
public:
    explicit XmlNode(pugi::xml_node node)
        : node_(node) {}

    [[nodiscard]] std::string_view name() const noexcept { return node_.name(); }
    /// The value of the attribute `name`, or nullopt when the element has none.
    [[nodiscard]] std::optional<std::string_view> attribute(std::string_view name) const;
    /// The text of the first child element called `name`, or nullopt when there is no such child.
    [[nodiscard]] std::optional<std::string_view> childText(std::string_view name) const;
    /// The element's own text.
    [[nodiscard]] std::string_view text() const noexcept { return node_.text().get(); }
    /// The elements reached from this one by `path`: names separated by '/', each step matching
    /// every child element of that name, in document order.
    [[nodiscard]] std::vector<XmlNode> select(std::string_view path) const;

private:
    pugi::xml_node node_;
};

class XmlDocument {
public:
    /// Parses `text`; on failure ok() is false and error() says what and where.
    [[nodiscard]] static XmlDocument parse(std::string_view text);

    [[nodiscard]] bool ok() const noexcept { return error_.empty(); }
    [[nodiscard]] const std::string& error() const noexcept { return error_; }
    /// The elements reached by `path` from the document, whose first step names the root element
    /// ("games/game"); empty when the document did not parse.
    [[nodiscard]] std::vector<XmlNode> select(std::string_view path) const;

private:
    std::unique_ptr<pugi::xml_document> document_ = std::make_unique<pugi::xml_document>();
    std::string error_;
};

} // namespace furrow
