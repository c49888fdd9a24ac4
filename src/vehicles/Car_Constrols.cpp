/*
 * Places the car and runs its fuel tank as a per-frame chain: drain, low-fuel warning, coasting,
 * then the report once the car has stopped. The steps share fuel, fuelRemain and two flags:
 * fuelStat carries the engine's death to the report, allowMe keeps blinks from overlapping. The
 * order matters, as the warning reads the fuel just drained and the report is skipped while the
 * car still rolls. Parking and filling arrive as separate messages that hold the car, add fuel and
 * release it.
 */
#include "vehicles/Car_Constrols.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/physics/Rigidbody.h"
#include "platform/tween/TweenService.h"
#include "platform/ui/Image.h"
#include "platform/vehicle/CarController.h"
#include "task/SetActive.h"
#include "task/TaskReport.h"

#include <glm/geometric.hpp>

namespace furrow {

FURROW_REGISTER(Car_Constrols)

namespace {

constexpr double kLowFuel = 0.1;
constexpr double kFullTank = 0.99;
constexpr float kBlinkHalf = 1;       // seconds to fade the bar out, and again to fade it in
constexpr float kCoastFactor = 0.98f; // per frame while the dead car rolls
constexpr float kStoppedSpeed = 1;    // m/s
constexpr float kReportDelay = 5;

} // namespace

void Car_Constrols::declare(ClassBuilder<Car_Constrols>& c) {
    c.field<&Car_Constrols::carPosition>(FieldFlags::Required)
        .fields<&Car_Constrols::veh_Ui, &Car_Constrols::vehControl, &Car_Constrols::usePetrol,
                &Car_Constrols::fuel, &Car_Constrols::fuelConsumeRate, &Car_Constrols::fuelRemain,
                &Car_Constrols::mySource, &Car_Constrols::fuelEndClip, &Car_Constrols::engineOffClip,
                &Car_Constrols::warningBeep, &Car_Constrols::fuelbar, &Car_Constrols::fuelStat,
                &Car_Constrols::myBtn, &Car_Constrols::fillValue, &Car_Constrols::allowMe,
                &Car_Constrols::veh_DashBoard, &Car_Constrols::startMe, &Car_Constrols::speedmeter,
                &Car_Constrols::carMusic, &Car_Constrols::timer>()
        .methods<&Car_Constrols::OnPark, &Car_Constrols::OnFilling, &Car_Constrols::OnGameManagerGamePlay,
                 &Car_Constrols::FuelEndMusic>();
}

void Car_Constrols::Start() {
    setActiveIfSet(veh_Ui, true);
    if (GameObject* start = required<&Car_Constrols::carPosition>()) {
        transform().setPosition(start->transform().position());
        transform().setEulerAngles(start->transform().eulerAngles());
    }
    // Without petrol the setup ends here, and Update returns early for the same reason.
    if (!usePetrol) {
        return;
    }
    setActiveIfSet(veh_DashBoard, true);
    vehControl = GetComponent<CarController>();
    if (vehControl.get() == nullptr) {
        engine().error("Car_Constrols on '{}': no CarController beside it, the tank does not drain",
                       gameObject().path());
    }
    // The bar and the three sounds of the tank, each named once when it is missing.
    static_cast<void>(required<&Car_Constrols::fuelbar>());
    static_cast<void>(required<&Car_Constrols::engineOffClip>());
    static_cast<void>(required<&Car_Constrols::warningBeep>());
    static_cast<void>(required<&Car_Constrols::fuelEndClip>());
    fuelRemain = fuel;
    if (Image* bar = fuelbar.get()) {
        bar->setFillAmount(static_cast<float>(fuel));
    }
}

void Car_Constrols::Update() {
    if (!startMe || !usePetrol) {
        return;
    }
    CarController* car = vehControl.get();
    if (car == nullptr) {
        return;
    }
    // The bar follows the tank just while fuel input is applied, and shows the level from before
    // this frame's drain.
    if (car->fuelInput > 0) {
        if (Image* bar = fuelbar.get()) {
            bar->setFillAmount(static_cast<float>(fuel));
        }
    }
    useFuel(*car);
    warnWhenLow(*car);
    if (coast(*car)) {
        return;
    }
    reportWhenStopped(*car);
}

// Both the idle and the throttle cost are taken from fuel, not from each other, so the throttle
// cost replaces the idle one. With fuel 0.5, rate 0.0005 and throttle 0.8, idling gives 0.4999 and
// the throttle branch then sets 0.4995.
void Car_Constrols::useFuel(CarController& car) {
    // The rate's fractions are taken in single precision, as the rate is stored.
    const float rate = fuelConsumeRate;
    const float throttle = car.throttleInput;
    if (car.engineRunning) {
        fuelRemain = fuel - static_cast<double>(rate / 5);
    }
    if (throttle > 0.2f && throttle < 0.5f && fuelRemain > 0) {
        fuelRemain = fuel - static_cast<double>(rate / 3);
    } else if (throttle > 0.5f && fuelRemain > 0) {
        fuelRemain = fuel - static_cast<double>(rate);
    } else if (throttle < 0 && fuelRemain > 0) {
        // Reverse throttle costs the same third of the rate as light forward throttle.
        fuelRemain = fuel - static_cast<double>(rate / 3);
    } else if (fuelRemain < 0 && car.engineRunning) {
        // Reached when the idle cost alone takes the rest below 0. At rate 0.0005 and full
        // throttle, fuel 0.0003 drops to -0.0002 in one frame; the next frame's idle cost keeps it
        // negative, the throttle branches are passed over and the engine is stopped.
        car.StopEngine();
        car.SetBrake(1);
        fuelStat = true;
        playOnce("Fuel End Audio", engineOffClip, 1);
    }
    fuel = fuelRemain;
}

// allowMe is set before the blink starts and cleared at its end, so with a bar present the beep
// repeats about every two seconds while fuel stays below 0.1 and the engine runs.
void Car_Constrols::warnWhenLow(const CarController& car) {
    if (fuel < kLowFuel && !allowMe && car.engineRunning) {
        allowMe = true;
        blink_ = StartCoroutine(BlinkFuelBar());
        playOnce("Fuel End Beep", warningBeep, 0.1f);
    }
}

Routine Car_Constrols::BlinkFuelBar() {
    // The bar fades out, then back in; a tween ends with the bar it fades.
    for (const float alpha : {0.0f, 1.0f}) {
        // Read again before each fade, because the bar may be gone after the first one.
        Image* bar = fuelbar.get();
        if (bar == nullptr) {
            break;
        }
        co_await tweens(*this).floatTo(
            bar, [bar] { return bar->alpha(); }, [bar](float value) { bar->setAlpha(value); }, alpha,
            kBlinkHalf);
    }
    allowMe = false;
}

void Car_Constrols::OnDisable() {
    // A car switched off stops its blink with it (deactivation stops the routine anyway).
    StopCoroutine(blink_);
    // A stopped routine never reaches its own reset; left set, the flag would block further
    // warnings once the car is switched on again.
    allowMe = false;
}

bool Car_Constrols::coast(CarController& car) {
    if (car.engineRunning) {
        return false;
    }
    const Vec3 velocity = car.velocity();
    if (glm::length(velocity) > kStoppedSpeed) {
        // A roll of 10 m/s becomes 9.8 in this frame. Returning true keeps the report waiting.
        car.setVelocity(velocity * kCoastFactor);
        return true;
    }
    return false;
}

void Car_Constrols::reportWhenStopped(const CarController& car) {
    // A car that runs dry standing still has stopped too: the test takes every speed below 1 m/s.
    if (!car.engineRunning && fuelStat && glm::length(car.velocity()) < kStoppedSpeed) {
        playOnce("Fuel End Moving Car", fuelEndClip, 1);
        // Cleared at once, so the following frames do not schedule the report again. Invoke finds
        // the method by this string, which must keep matching its name.
        fuelStat = false;
        Invoke("OnGameManagerGamePlay", kReportDelay);
    }
}

void Car_Constrols::OnGameManagerGamePlay() {
    setActiveIfSet(veh_Ui, false);
    setActiveIfSet(veh_DashBoard, false);
    holdCar(true);
    if (LevelManager* manager = gameManagerByTag(*this)) {
        manager->Game_Play();
    }
}

void Car_Constrols::OnPark() {
    holdCar(true);
    if (GameObject* button = required<&Car_Constrols::myBtn>()) {
        button->SetActive(true);
    }
}

// The press that passes 0.99 just adds fuel; the next one hides the button and frees the car. With
// fuel 0.8 and fillValue 0.15, two presses give 0.95 and 1.10, and the third lets the car go.
void Car_Constrols::OnFilling() {
    if (fuel < kFullTank) {
        fuel += static_cast<double>(fillValue);
    } else if (fuel > kFullTank) {
        setActiveIfSet(myBtn, false);
        holdCar(false);
    }
}

Routine Car_Constrols::FuelEndMusic() {
    co_await WaitForSeconds{1};
    playOnce("Fuel End Beep", warningBeep, 0.1f);
}

void Car_Constrols::playOnce(const char* name, const Ref<AudioClip>& clip, float volume) {
    AudioSourceDef sound;
    sound.name = name;
    sound.clip = clip.get();
    sound.volume = volume;
    sound.loop = false;
    sound.playNow = true;
    sound.destroyWhenDone = true;
    sound.minDistance = 5;
    sound.maxDistance = 10;
    // mySource keeps the latest sound; an earlier one may still be playing and removes itself when
    // done.
    mySource = AudioSource::Create(gameObject(), sound);
}

void Car_Constrols::holdCar(bool held) {
    Rigidbody* body = gameObject().GetComponentInParent<Rigidbody>();
    if (body == nullptr) {
        engine().error("Car_Constrols on '{}': no Rigidbody to {} the car", gameObject().path(),
                       held ? "hold" : "release");
        return;
    }
    // Releasing clears the constraints completely, including any the body had before it was held.
    body->constraints = held ? RigidbodyConstraints::FreezeAll : RigidbodyConstraints::None;
}

} // namespace furrow
