#pragma once
// A particle emitter, as far as the game logic sees it: playing, emission on or off, a maximum
// particle count, and hits. No particle is simulated. Only an emitter marked as a `jet` (a hose, a
// fire truck's nozzle) hits anything: while it emits, its jet is a ray from its object's position
// along its forward axis, `jetLength` long. Every physics step the jet reaches the colliders along
// it up to and including the first solid one (triggers are passed through), skipping colliders of
// the emitter's own body, and each collider reached is hit once. Other emitters (a fire's flames,
// smoke, foam) are decoration: they hit nothing, whatever lies in front of them.

#include "platform/core/Component.h"
#include "platform/core/Declare.h"
#include "platform/core/Ray.h"

namespace furrow {

class PhysicsService;

/// The emission settings of a particle system.
struct EmissionModule {
    static constexpr std::string_view recordName = "EmissionModule";
    bool enabled = true;
    float rateOverTime = 10;
    static void declare(RecordBuilder<EmissionModule>& r) {
        r.fields<&EmissionModule::enabled, &EmissionModule::rateOverTime>();
    }
};

class ParticleSystem final : public Behaviour {
    FURROW_CLASS(ParticleSystem, Behaviour)
    static void declare(ClassBuilder<ParticleSystem>& c);

    EmissionModule emission;
    int maxParticles = 1000;
    bool playOnAwake = true;
    /// Whether the particles hit what they reach; off for decorative emitters.
    bool jet = false;
    float jetLength = 10;

    void Play() { playing_ = true; }
    void Stop() { playing_ = false; }
    [[nodiscard]] bool isPlaying() const noexcept { return playing_; }
    /// Playing, emission on, room for at least one particle, and enabled on an active object.
    [[nodiscard]] bool isEmitting() const noexcept;
    /// Marked as a jet and emitting: the physics step casts its jet.
    [[nodiscard]] bool castsJet() const noexcept { return jet && isEmitting(); }
    /// The jet in world space.
    [[nodiscard]] Ray jetRay() const noexcept;

    void Awake() override;
    void OnDestroy() override;

private:
    friend class PhysicsService;
    bool playing_ = false;
    PhysicsService* service_ = nullptr;
};

} // namespace furrow
