#pragma once
// Animals and riders that move with a vehicle: a float animation parameter that reads 1 when the
// vehicle runs at its full animation speed.

#include "platform/core/Object.h"

#include <initializer_list>
#include <string_view>

namespace furrow {

class Animator;
class CarController;

/// Sets `parameter` to `car`'s speed divided by `fullSpeed` (km/h, above 0) on each animator set.
void animateWithSpeed(const CarController& car, float fullSpeed, std::string_view parameter,
                      std::initializer_list<Ref<Animator>> animators);

} // namespace furrow
