#pragma once
// The one way task components switch an optional object a field holds on or off: an unset field
// (or one whose object is gone) switches nothing and says nothing. A field the component needs goes
// through required() instead, which names it in one error line.

#include "platform/core/GameObject.h"

namespace furrow {

inline void setActiveIfSet(const Ref<GameObject>& object, bool active) {
    if (GameObject* target = object.get()) {
        target->SetActive(active);
    }
}

} // namespace furrow
