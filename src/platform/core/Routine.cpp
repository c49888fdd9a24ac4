#include "platform/core/Routine.h"

#include "platform/core/Engine.h"
#include "platform/core/Guarded.h"
#include "platform/core/Object.h"
#include "platform/core/Scheduler.h"

#include <exception>

namespace furrow {

namespace detail {

void* PromiseBase::operator new(std::size_t size) {
    return Object::operator new(size);
}

void PromiseBase::operator delete(void* memory, std::size_t size) noexcept {
    Object::operator delete(memory, size);
}

void PromiseBase::unhandled_exception() noexcept {
    // A failing step ends the whole routine; the game goes on, as after any other failing call.
    failed = true;
    if (Engine* engine = Engine::current()) {
        engine->error("Routine threw: {}", detail::currentExceptionText());
    }
}

std::coroutine_handle<> PromiseBase::finish() noexcept {
    if (failed) {
        routine->stopRequested = true;
        return std::noop_coroutine();
    }
    if (parent) {
        routine->leaf = parent;
        return parent;
    }
    return std::noop_coroutine();
}

} // namespace detail

Routine Timeout(double seconds) {
    co_await WaitForSeconds{seconds};
}

} // namespace furrow
