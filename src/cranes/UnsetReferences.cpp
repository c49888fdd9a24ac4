/*
 * Gathers the names of all null references into one comma-separated list and logs them as a single
 * error; an empty list of references counts as all set.
 */
#include "cranes/UnsetReferences.h"

#include "platform/core/Engine.h"

#include <string>

namespace furrow {

bool reportUnset(const Behaviour& owner, std::initializer_list<NamedReference> references) {
    std::string unset;
    int count = 0;
    for (const auto& [name, object] : references) {
        if (object == nullptr) {
            unset += unset.empty() ? "" : ", ";
            unset += name;
            ++count;
        }
    }
    if (count > 0) {
        // One name reads "a is not set", two read "a, b are not set".
        owner.engine().error("{} on '{}': {} {} not set", owner.declaration().name, owner.gameObject().path(),
                             unset, count == 1 ? "is" : "are");
    }
    return count == 0;
}

} // namespace furrow
