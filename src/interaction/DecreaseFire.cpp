/*
 * Sets the particle limit afresh from the bar's fill in every frame, so the fire follows the bar
 * in both directions. The particle system is looked up once, at start.
 */
#include "interaction/DecreaseFire.h"

#include "platform/core/Engine.h"
#include "platform/physics/ParticleSystem.h"
#include "platform/ui/Image.h"

#include <cmath>
#include <limits>

namespace furrow {

FURROW_REGISTER(DecreaseFire)

void DecreaseFire::declare(ClassBuilder<DecreaseFire>& c) {
    c.field<&DecreaseFire::progressFiller>("progressFiller", FieldFlags::Required)
        .field<&DecreaseFire::ps>("ps");
}

int DecreaseFire::particlesFor(float fill) noexcept {
    constexpr int kUnlimited = std::numeric_limits<int>::max();
    // A fill of 0.25 gives 4, and 0.3 gives 3.33, which rounds to 3.
    const float limit = 1.0f / fill;
    // Written as a negated "less than" because comparisons with NaN are false. Infinity from a
    // zero fill also ends here, before a conversion to int that would be undefined.
    if (!(limit < static_cast<float>(kUnlimited))) { // an empty bar, and NaN
        return kUnlimited;
    }
    return static_cast<int>(std::nearbyint(limit)); // ties to even in the default rounding mode
}

void DecreaseFire::Start() {
    ps = GetComponent<ParticleSystem>();
}

void DecreaseFire::Update() {
    Image* bar = progressFiller.get();
    ParticleSystem* system = ps.get();
    if (bar == nullptr || system == nullptr) {
        if (!reported_) {
            reported_ = true;
            engine().error("DecreaseFire on '{}': {}", gameObject().path(),
                           bar == nullptr ? "progressFiller is not set" : "no ParticleSystem on its object");
        }
        return;
    }
    system->maxParticles = particlesFor(bar->fillAmount());
}

} // namespace furrow
