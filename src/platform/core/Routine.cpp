#include "platform/core/Routine.h"

#include "platform/core/Engine.h"
#include "platform/core/Guarded.h"
#include "platform/core/Scheduler.h"

#include <exception>

namespace furrow {

void Routine::promise_type::unhandled_exception() noexcept {
    // A failing routine ends; the game goes on, as after any other failing engine call.
    if (Engine* engine = Engine::current()) {
        engine->error("Routine threw: {}", detail::currentExceptionText());
    }
}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle_) {
            handle_.destroy();
        }
        handle_ = std::exchange(other.handle_, {});
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) {
        handle_.destroy();
    }
}

namespace detail {
void beginWait(Routine::promise_type& promise, WaitState::Kind kind, double seconds) {
    promise.scheduler->beginWait(promise, kind, seconds);
}
} // namespace detail

bool WaitSignal::await_ready() const noexcept {
    const Scheduler* scheduler = Scheduler::current();
    return scheduler == nullptr || scheduler->hasFired(signal);
}

bool WaitRoutine::await_ready() const noexcept {
    const Scheduler* scheduler = Scheduler::current();
    return scheduler == nullptr || !scheduler->isRunning(routine);
}

} // namespace furrow
