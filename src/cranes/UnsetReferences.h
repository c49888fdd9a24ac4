#pragma once
// One error line naming every designer reference a component needs and did not get.

#include <initializer_list>
#include <string_view>
#include <utility>

namespace furrow {

class Behaviour;
class Object;

using NamedReference = std::pair<std::string_view, const Object*>;

/// Logs "CLASS on 'PATH': a, b are not set" when any of the references is null; true when all set.
bool reportUnset(const Behaviour& owner, std::initializer_list<NamedReference> references);

} // namespace furrow
