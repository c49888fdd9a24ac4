#pragma once
// Event lists for an object's life (created, started, disabled) and a task counter with its bar:
// OnProgressBar adds to `counter`, shows counter / numToDo on `progressBar` and reports the task
// when the counter lands on `numToDo`, or passes it for the first time.

#include "platform/core/Declare.h"

namespace furrow {

class Image;

class GenericEventRelay final : public Behaviour {
    FURROW_CLASS(GenericEventRelay, Behaviour)
    static void declare(ClassBuilder<GenericEventRelay>& c);

    EventList onAwake;
    EventList onStart;
    EventList onDisAbled;
    Ref<Image> progressBar;
    /// Only grows: nothing resets it.
    int counter = 0;
    int numToDo = 0;
    /// Set by the first report; a later exact landing on numToDo reports again all the same.
    bool once = false;

    void Awake() override;
    void Start() override;
    void OnDisable() override;

    void OnProgressBar(int count);
    void CharAnimations() {}

    /// counter / numToDo as the bar shows it; with nothing to do, 0 before any count and 1 after.
    [[nodiscard]] float progress() const noexcept;
};

} // namespace furrow
