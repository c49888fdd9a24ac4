#pragma once
// Declared field values as scripts read and write them: numbers, true/false, texts, enum entry
// names, vectors "x y z", colours "r g b a", rotations as Euler degrees "x y z", references as the
// object's path (an asset's name, or null).

#include "platform/core/Reflection.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace furrow {

/// The value as text.
[[nodiscard]] std::string formatFieldValue(const TypeDesc& type, const void* value);

/// Whether the value reads as `expected`; numbers match within 1e-4 (relative for large ones).
[[nodiscard]] bool fieldValueMatches(const TypeDesc& type, const void* value, std::string_view expected);

/// The field's value as one number (ints, floats, doubles, enum entries); nullopt for other types.
[[nodiscard]] std::optional<double> fieldNumber(const TypeDesc& type, const void* value);

/// Finds what a reference names: an object's path, or an asset's name; null when nothing is there.
using ReferenceFinder = std::function<Object*(std::string_view text, bool asset)>;

/// Stores `text`, written as formatFieldValue writes it, in the field; false with `error` saying why
/// (nothing is stored then). Lists, records and event lists cannot be written this way.
[[nodiscard]] bool assignFieldValue(const TypeDesc& type, void* value, std::string_view text,
                                    const ReferenceFinder& find, std::string& error);

} // namespace furrow
