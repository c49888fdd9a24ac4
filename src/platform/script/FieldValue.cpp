/*
 * Formats a field of a described type as text, compares it with text and stores text into it, each
 * time by switching on TypeDesc::kind and casting the untyped pointer to match. The pointer must
 * therefore address a value of exactly that type, as nothing checks it. Formatting and assigning
 * recurse into list elements. Matching compares numbers for the floating-point kinds and the
 * formatted text for the rest. Assignment leaves finding referenced objects to the caller's
 * finder.
 */
#include "platform/script/FieldValue.h"

#include "platform/core/Declare.h"
#include "platform/core/EventList.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>
#include <vector>

namespace furrow {

namespace {

// Keeps at most six significant digits and drops trailing zeros: 2.50 gives "2.5", 1234567 gives
// "1.23457e+06".
std::string number(float value) {
    return fmt::format("{:g}", value);
}

// Walks count floats from the given address, so callers passing &v.x rely on the components lying
// in order without gaps.
std::string numbers(const float* values, std::size_t count) {
    std::string text;
    for (std::size_t i = 0; i < count; ++i) {
        text += (i == 0 ? "" : " ") + number(values[i]);
    }
    return text;
}

// A component is named by its object's path, so a reference to a component and one to its object
// read the same.
std::string referenceText(const Object* object) {
    if (object == nullptr) {
        return "null";
    }
    if (const auto* gameObject = dynamic_cast<const GameObject*>(object)) {
        return gameObject->path();
    }
    if (const auto* component = dynamic_cast<const Component*>(object)) {
        return component->gameObject().path();
    }
    return object->name();
}

// The tolerance is 1e-4 up to a magnitude of 1 and grows with the expected value beyond it: for
// 1000 it is 0.1, so 1000.05 matches and 1000.2 does not. The floor of 1 keeps an expected 0 from
// demanding exact equality.
bool close(double found, double expected) {
    return std::abs(found - expected) <= 1e-4 * std::max(1.0, std::abs(expected));
}

/// The numbers of "1 2.5 -3"; false when a word is not a number or the count differs.
bool readNumbers(std::string_view text, std::vector<double>& out) {
    // Spaces and commas separate alike and may repeat. An empty text gives no numbers and still
    // succeeds, so callers compare the count themselves.
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && (text[i] == ' ' || text[i] == ',')) {
            ++i;
        }
        if (i >= text.size()) {
            break;
        }
        std::size_t end = text.find_first_of(" ,", i);
        end = end == std::string_view::npos ? text.size() : end;
        double value = 0;
        const auto [ptr, ec] = std::from_chars(text.data() + i, text.data() + end, value);
        // The number has to fill the whole word: "1.5x" stops at the x and is refused. Numbers
        // read before the bad word stay in out.
        if (ec != std::errc() || ptr != text.data() + end) {
            return false;
        }
        out.push_back(value);
        i = end;
    }
    return true;
}

bool numbersMatch(const float* values, std::size_t count, std::string_view expected) {
    std::vector<double> wanted;
    if (!readNumbers(expected, wanted) || wanted.size() != count) {
        return false;
    }
    for (std::size_t i = 0; i < count; ++i) {
        if (!close(values[i], wanted[i])) {
            return false;
        }
    }
    return true;
}

} // namespace

std::string formatFieldValue(const TypeDesc& type, const void* value) {
    switch (type.kind) {
    case TypeKind::Int:
        return std::to_string(*static_cast<const int*>(value));
    case TypeKind::Float:
        return number(*static_cast<const float*>(value));
    case TypeKind::Double:
        return fmt::format("{:g}", *static_cast<const double*>(value));
    case TypeKind::Bool:
        return *static_cast<const bool*>(value) ? "true" : "false";
    case TypeKind::String:
        return *static_cast<const std::string*>(value);
    case TypeKind::Enum: {
        // A value without an entry is shown as its number; where two entries share a value, the
        // first one listed gives the name.
        const int entry = type.getEnum(value);
        for (const EnumEntry& e : type.enumEntries) {
            if (e.value == entry) {
                return std::string(e.name);
            }
        }
        return std::to_string(entry);
    }
    case TypeKind::Vec2:
        return numbers(&static_cast<const Vec2*>(value)->x, 2);
    case TypeKind::Vec3:
        return numbers(&static_cast<const Vec3*>(value)->x, 3);
    case TypeKind::Vec4:
        return numbers(&static_cast<const Vec4*>(value)->x, 4);
    case TypeKind::Quat: {
        const Vec3 euler = eulerFromQuat(*static_cast<const Quat*>(value));
        return numbers(&euler.x, 3);
    }
    case TypeKind::Color:
        return numbers(&static_cast<const Color*>(value)->r, 4);
    case TypeKind::Ref:
        return referenceText(type.getRef(value));
    case TypeKind::List: {
        std::string text = "[";
        void* list = const_cast<void*>(value);
        for (std::size_t i = 0; i < type.size(value); ++i) {
            // A vector's parts are split by spaces and the items by commas, which keeps a list of
            // vectors readable: "[1 2 3, 4 5 6]".
            text += (i == 0 ? "" : ", ") + formatFieldValue(type.element(), type.at(list, i));
        }
        return text + "]";
    }
    case TypeKind::Record: {
        std::string text = "{";
        bool first = true;
        for (const FieldInfo& field : type.record().fields) {
            text += fmt::format("{}{}: {}", first ? "" : ", ", field.name,
                                formatFieldValue(*field.type, field.address(const_cast<void*>(value))));
            first = false;
        }
        return text + "}";
    }
    case TypeKind::EventList:
        return fmt::format("{} calls", static_cast<const EventList*>(value)->calls.size());
    }
    return {};
}

bool fieldValueMatches(const TypeDesc& type, const void* value, std::string_view expected) {
    switch (type.kind) {
    case TypeKind::Float:
        return numbersMatch(static_cast<const float*>(value), 1, expected);
    case TypeKind::Double: {
        const float narrowed = static_cast<float>(*static_cast<const double*>(value));
        return numbersMatch(&narrowed, 1, expected);
    }
    case TypeKind::Vec2:
        return numbersMatch(&static_cast<const Vec2*>(value)->x, 2, expected);
    case TypeKind::Vec3:
        return numbersMatch(&static_cast<const Vec3*>(value)->x, 3, expected);
    case TypeKind::Vec4:
        return numbersMatch(&static_cast<const Vec4*>(value)->x, 4, expected);
    case TypeKind::Color:
        return numbersMatch(&static_cast<const Color*>(value)->r, 4, expected);
    case TypeKind::Quat: {
        // Angles compare on the circle: 360 and 0 are the same rotation.
        const Vec3 euler = eulerFromQuat(*static_cast<const Quat*>(value));
        std::vector<double> wanted;
        if (!readNumbers(expected, wanted) || wanted.size() != 3) {
            return false;
        }
        for (int i = 0; i < 3; ++i) {
            // Each angle may be off by 0.01 degrees, measured the short way round: 359.995 against
            // 0 differs by 0.005 and matches.
            if (std::abs(shortestDeltaDegrees(euler[i], static_cast<float>(wanted[i]))) > 1e-2) {
                return false;
            }
        }
        return true;
    }
    // The rest must be spelt exactly as formatFieldValue writes it: an int 3 matches "3" but not
    // "3.0". The numeric tolerance does not reach into lists, so a list of floats is compared as
    // text too.
    default:
        return formatFieldValue(type, value) == expected;
    }
}

} // namespace furrow

namespace furrow {

// An enum gives its stored value whether or not an entry names it; a bool has no number here.
std::optional<double> fieldNumber(const TypeDesc& type, const void* value) {
    switch (type.kind) {
    case TypeKind::Int:
        return *static_cast<const int*>(value);
    case TypeKind::Float:
        return *static_cast<const float*>(value);
    case TypeKind::Double:
        return *static_cast<const double*>(value);
    case TypeKind::Enum:
        return type.getEnum(value);
    default:
        return std::nullopt;
    }
}

namespace {

// Declared ahead because assignFieldValue and assignList call each other. The recursion stays one
// level deep, as assignList turns down elements that are themselves lists.
bool assignList(const TypeDesc& type, void* value, std::string_view text, const ReferenceFinder& find,
                std::string& error);

// Stores into out after the checks have passed, so a float field passed directly keeps its value
// on failure. Finiteness is tested after narrowing: "1e39" is a valid double but infinite as a
// float, and is refused.
bool readNumber(std::string_view text, float& out, std::string& error) {
    std::vector<double> values;
    if (!readNumbers(text, values) || values.size() != 1 || !std::isfinite(static_cast<float>(values[0]))) {
        error = fmt::format("expected a number, found \"{}\"", text);
        return false;
    }
    out = static_cast<float>(values[0]);
    return true;
}

template <class T>
bool assignNumbers(T& target, std::size_t count, std::string_view text, std::string& error) {
    std::vector<double> values;
    if (!readNumbers(text, values) || values.size() != count) {
        error = fmt::format("expected {} numbers, found \"{}\"", count, text);
        return false;
    }
    for (std::size_t i = 0; i < count; ++i) {
        if (!std::isfinite(static_cast<float>(values[i]))) {
            error = fmt::format("{} does not fit a number field", values[i]);
            return false;
        }
        target[static_cast<int>(i)] = static_cast<float>(values[i]);
    }
    return true;
}

// Works in two steps: the finder gives an object or asset, which is then turned into what the
// field's class asks for. A field of a component class thus stores the component found on the
// named object, not the object.
bool assignReference(const TypeDesc& type, void* value, std::string_view text, const ReferenceFinder& find,
                     std::string& error) {
    const ClassDecl& wanted = type.refClass();
    // Tested before the finder is asked, so this word clears the field and cannot name an object.
    if (text == "null") {
        type.setRef(value, nullptr);
        return true;
    }
    const bool asset = wanted.createAsset != nullptr;
    Object* found = find(text, asset);
    if (found == nullptr) {
        error = asset ? fmt::format("no asset is named \"{}\"", text)
                      : fmt::format("no object at path \"{}\"", text);
        return false;
    }
    Object* target = found;
    // Transform has its own lookup. A GameObject or an asset is already what the finder gave, and
    // any other class is looked for on the found object.
    if (&wanted == &declOf<Transform>()) {
        target = detail::objectAsTransform(found);
    } else if (!asset && &wanted != &declOf<GameObject>()) {
        target = detail::componentOn(found, wanted);
    }
    if (target == nullptr || !type.setRef(value, target)) {
        error = fmt::format("\"{}\" has no {}", text, wanted.name);
        return false;
    }
    return true;
}

} // namespace

bool assignFieldValue(const TypeDesc& type, void* value, std::string_view text, const ReferenceFinder& find,
                      std::string& error) {
    switch (type.kind) {
    case TypeKind::Int: {
        // Parsed into a local so that a refused text leaves the field as it was. A leading + or
        // space is refused, and so is a number too large for an int.
        int number = 0;
        const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), number);
        if (ec != std::errc() || end != text.data() + text.size()) {
            error = fmt::format("expected a whole number, found \"{}\"", text);
            return false;
        }
        *static_cast<int*>(value) = number;
        return true;
    }
    case TypeKind::Float:
        return readNumber(text, *static_cast<float*>(value), error);
    case TypeKind::Double: {
        // Read with float precision and then widened: "0.1" stores about 0.1000000015.
        float number = 0;
        if (!readNumber(text, number, error)) {
            return false;
        }
        *static_cast<double*>(value) = number;
        return true;
    }
    case TypeKind::Bool:
        if (text != "true" && text != "false") {
            error = fmt::format("expected true or false, found \"{}\"", text);
            return false;
        }
        *static_cast<bool*>(value) = text == "true";
        return true;
    case TypeKind::String:
        *static_cast<std::string*>(value) = std::string(text);
        return true;
    case TypeKind::Enum:
        for (const EnumEntry& entry : type.enumEntries) {
            if (entry.name == text) {
                type.setEnum(value, entry.value);
                return true;
            }
        }
        error = fmt::format("\"{}\" is no entry of {}", text, type.name);
        return false;
    case TypeKind::Vec2:
        return assignNumbers(*static_cast<Vec2*>(value), 2, text, error);
    case TypeKind::Vec3:
        return assignNumbers(*static_cast<Vec3*>(value), 3, text, error);
    case TypeKind::Vec4:
        return assignNumbers(*static_cast<Vec4*>(value), 4, text, error);
    case TypeKind::Color: {
        // The parts gather here first, so the colour changes as a whole or not at all.
        Vec4 rgba{0, 0, 0, 0};
        if (!assignNumbers(rgba, 4, text, error)) {
            return false;
        }
        *static_cast<Color*>(value) = Color{rgba.x, rgba.y, rgba.z, rgba.w};
        return true;
    }
    case TypeKind::Quat: {
        Vec3 euler{0, 0, 0};
        if (!assignNumbers(euler, 3, text, error)) {
            return false;
        }
        *static_cast<Quat*>(value) = quatFromEuler(euler);
        return true;
    }
    case TypeKind::Ref:
        return assignReference(type, value, text, find, error);
    case TypeKind::List:
        return assignList(type, value, text, find, error);
    case TypeKind::Record:
    case TypeKind::EventList:
        error = fmt::format("a {} field cannot be set from a script", type.name);
        return false;
    }
    return false;
}

namespace {

std::string_view trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(' ') + 1 - first);
}

// Replaces the whole list with the comma-separated items; the brackets are optional and "[]"
// empties the list. A comma ends an item wherever it stands, so vector items separate their parts
// by spaces.
bool assignList(const TypeDesc& type, void* value, std::string_view text, const ReferenceFinder& find,
                std::string& error) {
    const TypeDesc& element = type.element();
    if (element.kind == TypeKind::List || element.kind == TypeKind::Record ||
        element.kind == TypeKind::EventList) {
        error = fmt::format("a {} field cannot be set from a script", type.name);
        return false;
    }
    text = trimmed(text);
    if (text.starts_with('[') && text.ends_with(']')) {
        text = trimmed(text.substr(1, text.size() - 2));
    }
    std::vector<std::string_view> items;
    while (!text.empty()) {
        // A comma at the very end adds no item, while two in a row give an empty one between them.
        const std::size_t comma = text.find(',');
        items.push_back(trimmed(text.substr(0, comma)));
        text = comma == std::string_view::npos ? std::string_view{} : text.substr(comma + 1);
    }
    // The new items go after the old ones first, so that a bad item leaves the list as it was.
    const std::size_t kept = type.size(value);
    type.resize(value, kept + items.size());
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (!assignFieldValue(element, type.at(value, kept + i), items[i], find, error)) {
            type.resize(value, kept);
            error = fmt::format("item {}: {}", i + 1, error);
            return false;
        }
    }
    // Copying in ascending order works even when old and new items overlap, because each source is
    // read before it is overwritten. With old a b and new x y z the list goes a b x y z, x b x y
    // z, x y x y z, x y z y z, and the cut to 3 leaves x y z.
    for (std::size_t i = 0; i < items.size(); ++i) {
        element.copy(type.at(value, i), type.at(value, kept + i));
    }
    type.resize(value, items.size());
    return true;
}

} // namespace

} // namespace furrow
