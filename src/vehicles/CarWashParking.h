#pragma once
// One bay of the car wash: a trigger volume that starts the next stage of the station's CarWash
// when the car enters it. The bay tagged "Park_1" starts the wash; the others are told apart only
// by the stage reached, so the car takes them in order. A bay acts at most once for each car (two
// tagged colliders of one car entering together start one stage), and the first bay never starts
// a later stage.

#include "platform/core/Declare.h"

#include <vector>

namespace furrow {

class CarWash;

class CarWashParking final : public Behaviour {
    FURROW_CLASS(CarWashParking, Behaviour)
    static void declare(ClassBuilder<CarWashParking>& c);

    /// The CarWash of this object or of its nearest ancestor with one, found when the bay starts.
    Ref<CarWash> Seq;

    void Start() override;
    void OnTriggerEnter(Collider* other) override;

private:
    /// The cars (their bodies, or the touching objects without one) this bay has started a stage for.
    std::vector<Ref<GameObject>> served_;
};

} // namespace furrow
