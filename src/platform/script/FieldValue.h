#pragma once
// Declared field values as scripts read and write them: numbers, true/false, texts, enum entry
// names, vectors "x y z", colours "r g b a", rotations as Euler degrees "x y z", references as the
// object's path (an asset's name, or null).

#include "platform/core/Reflection.h"

#include <string>
#include <string_view>

namespace furrow {

/// The value as text.
[[nodiscard]] std::string formatFieldValue(const TypeDesc& type, const void* value);

/// Whether the value reads as `expected`; numbers match within 1e-4 (relative for large ones).
[[nodiscard]] bool fieldValueMatches(const TypeDesc& type, const void* value, std::string_view expected);

} // namespace furrow
