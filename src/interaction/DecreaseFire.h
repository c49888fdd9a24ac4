#pragma once
// A fire that dies down as its task bar fills: every frame its particle system may hold the
// nearest whole number to 1 / fill particles (a full bar leaves one; an empty bar lifts the limit).

#include "platform/core/Declare.h"

namespace furrow {

class Image;
class ParticleSystem;

class DecreaseFire final : public Behaviour {
    FURROW_CLASS(DecreaseFire, Behaviour)
    static void declare(ClassBuilder<DecreaseFire>& c);

    Ref<Image> progressFiller;
    /// The particle system of this object, taken when the level starts.
    Ref<ParticleSystem> ps;

    void Start() override;
    void Update() override;

    /// The particle limit for a bar filled to `fill`. Exact halves (fill 2/5 gives 2.5) go to the
    /// even neighbour; an empty bar, or one too low for the result to fit, gives the largest int.
    [[nodiscard]] static int particlesFor(float fill) noexcept;

private:
    bool reported_ = false; // a missing bar or system is said once, not every frame
};

} // namespace furrow
