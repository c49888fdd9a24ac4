#pragma once
// On the worker's water jet: every plant the water reaches (tagged "Watering") grows to `v` with a
// bounce, once: it is retagged "Un" and its box collider switched off, so later particles pass it.
// In counting mode 1 (`id`) it also counts the plants watered.

#include "platform/core/Declare.h"

namespace furrow {

class LevelManager;

class characterparticlecollision final : public Behaviour {
    FURROW_CLASS(characterparticlecollision, Behaviour)
    static void declare(ClassBuilder<characterparticlecollision>& c);

    /// The scale a watered plant grows to.
    Vec3 v{1, 1, 1};
    /// Counting mode: 1 counts watered plants in `count`.
    int id = 2;
    int count = 0;
    // Scene data of the authored jets that the jet itself does not read.
    int total = 340;
    Ref<LevelManager> gm;

    void Start() override;
    void OnParticleCollision(GameObject* other) override;
};

} // namespace furrow
