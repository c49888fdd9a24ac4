#pragma once
// A driven car's start placement and driving panel and, when `usePetrol` is on, its fuel tank:
// fuel drains each frame with the throttle, the fuel bar blinks and beeps when it runs low, the
// engine dies when the tank is empty, the car coasts to a stop, and five seconds after it stands
// still the task is reported. At a fuel station the parking message holds the car and shows the
// fill button; each press adds fuel until the tank is full, which lets the car go.

#include "platform/core/Declare.h"

namespace furrow {

class AudioClip;
class AudioSource;
class CarController;
class Image;

class Car_Constrols final : public Behaviour {
    FURROW_CLASS(Car_Constrols, Behaviour)
    static void declare(ClassBuilder<Car_Constrols>& c);

    Ref<GameObject> carPosition;
    Ref<GameObject> veh_Ui;
    Ref<CarController> vehControl;
    bool usePetrol = false;
    /// The tank; 1 is a full bar.
    double fuel = 25.0;
    /// Fuel used per frame at more than half throttle; idling and part throttle use fractions.
    float fuelConsumeRate = 0.0005f;
    double fuelRemain = 0;
    Ref<AudioSource> mySource;
    Ref<AudioClip> fuelEndClip;
    Ref<AudioClip> engineOffClip;
    Ref<AudioClip> warningBeep;
    Ref<Image> fuelbar;
    /// The engine died and the stop has not been reported yet.
    bool fuelStat = false;
    Ref<GameObject> myBtn;
    float fillValue = 0;
    /// A low-fuel blink is running.
    bool allowMe = false;
    Ref<GameObject> veh_DashBoard;
    /// The tank drains only while this is set.
    bool startMe = false;
    // Declared for the scenes that set them; nothing here reads them.
    Ref<GameObject> speedmeter;
    Ref<AudioClip> carMusic;
    float timer = 0;

    /// The fuel station's parking message: the car is held and the fill button shown.
    void OnPark();
    /// One press of the fill button.
    void OnFilling();
    /// Five seconds after the dry car stopped: panels hidden, car held, task reported.
    void OnGameManagerGamePlay();
    /// After a second, one low-fuel beep.
    Routine FuelEndMusic();

    void Start() override;
    void Update() override;
    void OnDisable() override;

private:
    void useFuel(CarController& car);
    void warnWhenLow(const CarController& car);
    /// The low-fuel blink: the bar's alpha to 0 in one second and back to 1, then the next blink
    /// may start.
    Routine BlinkFuelBar();
    /// True while the dead car still rolls faster than 1 m/s (it is slowed by 2 % this frame).
    bool coast(CarController& car);
    void reportWhenStopped(const CarController& car);
    void playOnce(const char* name, const Ref<AudioClip>& clip, float volume);
    void holdCar(bool held);

    RoutineId blink_;
};

} // namespace furrow
