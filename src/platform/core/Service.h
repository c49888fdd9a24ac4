#pragma once
// An engine service (input, physics, UI, tweens, scenes...) takes part in the frame through these
// phases, in the order services were created. Phases are named after where they fall in the frame,
// not after the service that first needed them, so any service can use any of them.

namespace furrow {

class Engine;

class Service {
public:
    explicit Service(Engine& engine)
        : engine_(engine) {}
    virtual ~Service() = default;
    Service(const Service&) = delete;
    Service& operator=(const Service&) = delete;

    /// Phase 0: this frame's input becomes current.
    virtual void beginFrame() {}
    /// Phase 2, after every FixedUpdate of a fixed step: the physics step and its contact events.
    virtual void fixedStep() {}
    /// Phase 3, after the fixed steps and before Update: this frame's UI events, for example.
    virtual void beforeUpdate() {}
    /// Phase 6, after delayed calls and routines and before LateUpdate: tweens and animators advance.
    virtual void afterRoutines() {}
    /// Phase 8, just before destroyed objects are removed (only when something was destroyed; they
    /// still exist, also after a scene load in endFrame): last calls that need them, such as exits.
    virtual void beforeRemoval() {}
    /// Phase 8, after destroyed objects were removed: a requested scene load happens.
    virtual void endFrame() {}

protected:
    [[nodiscard]] Engine& engine() const noexcept { return engine_; }

private:
    Engine& engine_;
};

} // namespace furrow
