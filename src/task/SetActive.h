#pragma once
// How components switch an object a field holds on or off: setActiveIfSet for an optional object
// (an unset field, or one whose object is gone, switches nothing and says nothing), setActive for
// one the component needs (an unset field is one error line from required()).

#include "platform/core/GameObject.h"

namespace furrow {

inline void setActiveIfSet(const Ref<GameObject>& object, bool active) {
    if (GameObject* target = object.get()) {
        target->SetActive(active);
    }
}

/// Switches the object that `owner`'s field `Field` holds: setActive<&Panel::door>(*this, true).
template <auto Field, class C>
void setActive(const C& owner, bool active) {
    if (GameObject* target = owner.template required<Field>()) {
        target->SetActive(active);
    }
}

} // namespace furrow
