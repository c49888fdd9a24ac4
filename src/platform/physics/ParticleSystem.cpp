/*
 * Keeps an emitter's play state and registers it with the physics service, which asks for its ray
 * in each step while castsJet() holds.
 */
#include "platform/physics/ParticleSystem.h"

#include "platform/core/Engine.h"
#include "platform/physics/PhysicsService.h"

namespace furrow {

FURROW_REGISTER(ParticleSystem)

void ParticleSystem::declare(ClassBuilder<ParticleSystem>& c) {
    c.fields<&ParticleSystem::emission, &ParticleSystem::maxParticles, &ParticleSystem::playOnAwake,
             &ParticleSystem::jet, &ParticleSystem::jetLength>()
        .methods<&ParticleSystem::Play, &ParticleSystem::Stop>();
}

bool ParticleSystem::isEmitting() const noexcept {
    return playing_ && emission.enabled && maxParticles > 0 && isActiveAndEnabled();
}

Ray ParticleSystem::jetRay() const noexcept {
    // The ray carries no length: castJets() limits the cast to jetLength, taking a negative one as
    // 0.
    return Ray(transform().position(), transform().forward());
}

void ParticleSystem::Awake() {
    // A Play() made before Awake() survives even with playOnAwake off.
    playing_ = playing_ || playOnAwake;
    engine().service<PhysicsService>().addParticleSystem(*this);
}

void ParticleSystem::OnDestroy() {
    if (service_ != nullptr) {
        service_->removeParticleSystem(*this);
    }
}

} // namespace furrow
