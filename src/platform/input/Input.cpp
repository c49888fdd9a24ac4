/*
 * Asks the running engine for its input service on each call.
 */
#include "platform/input/Input.h"

#include "platform/core/Engine.h"

namespace furrow {

InputService& Input::service() {
    return Engine::running().service<InputService>();
}

} // namespace furrow
