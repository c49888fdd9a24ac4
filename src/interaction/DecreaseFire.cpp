/*
 * Turns the fill of a task bar into a particle limit each frame, using the particle system that
 * Start finds on the same object.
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
    c.field<&DecreaseFire::progressFiller>(FieldFlags::Required).fields<&DecreaseFire::ps>();
}

int DecreaseFire::particlesFor(float fill) noexcept {
    constexpr int kUnlimited = std::numeric_limits<int>::max();
    const float limit = 1.0f / fill;
    // The int maximum rounds up to 2147483648 as a float, so the strict comparison lets through
    // only values that fit the cast below.
    if (!(limit < static_cast<float>(kUnlimited))) { // an empty bar, and NaN
        return kUnlimited;
    }
    return static_cast<int>(std::nearbyint(limit)); // ties to even in the default rounding mode
}

void DecreaseFire::Start() {
    ps = GetComponent<ParticleSystem>();
}

void DecreaseFire::Update() {
    // After the first report the bar is read without another message, and the limit is applied
    // again if the reference is set later.
    Image* bar = reported_ ? progressFiller.get() : required<&DecreaseFire::progressFiller>();
    ParticleSystem* system = ps.get();
    if (bar == nullptr || system == nullptr) {
        if (!reported_ && bar != nullptr) {
            engine().error("DecreaseFire on '{}': no ParticleSystem on its object", gameObject().path());
        }
        reported_ = true;
        return;
    }
    system->maxParticles = particlesFor(bar->fillAmount());
}

} // namespace furrow
