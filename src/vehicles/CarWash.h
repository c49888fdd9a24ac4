#pragma once
// The wash station of the car-wash level. Its four bays (CarWashParking) start the stages in
// order, each a routine that holds the car, runs the bay's jets, hides the driving controls, waits,
// changes the car's look and lets the car go; the exit bay reports the task twice, 5 s apart.
//
// The car is found from what touched the bay: its body collider sits two levels below the car's
// root; the root's first child is the look the soap bay hides for good, its second the look shown
// from the end of the soap bay to the end of the second rinse.

#include "platform/core/Declare.h"

namespace furrow {

class ParticleSystem;
class Rigidbody;

class CarWash final : public Behaviour {
    FURROW_CLASS(CarWash, Behaviour)
    static void declare(ClassBuilder<CarWash>& c);

    /// The camera that shows the washing, on from the soap bay until the exit.
    Ref<GameObject> myCam;
    Ref<ParticleSystem> soapParticles_1;
    Ref<ParticleSystem> waterParticle_2;
    Ref<ParticleSystem> waterParticle_3;
    /// Its first and second children are the two driving-control panels.
    Ref<GameObject> veh_Constrols;
    /// The stage reached: 0 before the wash, 1 to 4 as the bays are entered.
    int sequence = 0;
    /// Bay markers, each hidden when its stage starts; the car is put on Parking_1 for the soap.
    Ref<GameObject> Parking_1;
    Ref<GameObject> Parking_2;
    Ref<GameObject> Parking_3;

    /// Soap bay: 7 s.
    Routine OnPark_1(GameObject* gb);
    /// First rinse, with the station's fifth child's animator on: 11 s.
    Routine OnPark_2(GameObject* gb);
    /// Second rinse: 8 s.
    Routine OnPark_3(GameObject* gb);
    /// The exit: the task is reported, and again 5 s later.
    Routine OnPark_4(GameObject* gb);

private:
    /// The car that touched a bay with `contact`: its body and its root.
    struct Car {
        Ref<Rigidbody> body;
        Ref<Transform> root;
    };
    /// The car of `contact`; empty refs (with one error line) when its hierarchy does not match.
    [[nodiscard]] Car carOf(GameObject* contact, const char* stage) const;
    static void hold(const Car& car, bool held);
    /// Shows (or hides) the first and, with `both`, the second control panel.
    void showControls(bool first, bool second) const;
    static void setEmission(const Ref<ParticleSystem>& jets, bool on);
    /// Shows or hides the car root's look child `index`.
    static void showLook(const Car& car, int index, bool shown);
    void report() const;
};

} // namespace furrow
