#pragma once
// Something a character's hands can reach for through its InteractionSystem (a button, a lever,
// a crate's handle). Its object's position is where the hand goes; it holds no state of its own.

#include "platform/core/Declare.h"

namespace furrow {

class InteractionObject final : public Behaviour {
    FURROW_CLASS(InteractionObject, Behaviour)
};

} // namespace furrow
