#pragma once
// Small declared classes for the scene tests: one of every field kind, an asset class and a
// component that records its engine moments.

#include "platform/core/Declare.h"

#include <string>
#include <vector>

namespace furrow::scenetest {

enum class Mode { Idle, Drive, Park };
std::span<const EnumEntry> enumEntries(Mode);

struct Wheel {
    static constexpr std::string_view recordName = "Wheel";
    float radius = 0;
    Ref<GameObject> hub;
    static void declare(RecordBuilder<Wheel>& r) {
        r.field<&Wheel::radius>("radius").field<&Wheel::hub>("hub");
    }
};

class TestClip final : public Object {
    FURROW_CLASS(TestClip, void)
    float length = 0;
    static void declare(ClassBuilder<TestClip>& c) { c.field<&TestClip::length>("length"); }
};

class Probe final : public Behaviour {
    FURROW_CLASS(Probe, Behaviour)
    int count = 0;
    float speed = 0;
    bool flag = false;
    std::string label;
    Mode mode = Mode::Idle;
    Vec3 offset{0, 0, 0};
    Color tint;
    Quat turn{1, 0, 0, 0};
    Ref<GameObject> target;
    Ref<Transform> anchor;
    Ref<Probe> partner;
    Ref<TestClip> clip;
    std::vector<int> numbers;
    std::vector<Ref<GameObject>> stops;
    Wheel wheel;
    EventList onDone;
    std::string functionName;

    int pinged = 0;
    void Ping(int times) { pinged += times; }
    void Reset() { pinged = 0; }
    void Awake() override;

    static void declare(ClassBuilder<Probe>& c) {
        c.field<&Probe::count>("count")
            .field<&Probe::speed>("speed")
            .field<&Probe::flag>("flag")
            .field<&Probe::label>("label")
            .field<&Probe::mode>("mode")
            .field<&Probe::offset>("offset")
            .field<&Probe::tint>("tint")
            .field<&Probe::turn>("turn")
            .field<&Probe::target>("target")
            .field<&Probe::anchor>("anchor")
            .field<&Probe::partner>("partner")
            .field<&Probe::clip>("clip")
            .field<&Probe::numbers>("numbers")
            .field<&Probe::stops>("stops")
            .field<&Probe::wheel>("wheel")
            .field<&Probe::onDone>("onDone")
            .field<&Probe::functionName>("functionName", FieldFlags::MessageUpwards)
            .method<&Probe::Ping>("Ping")
            .method<&Probe::Reset>("Reset");
    }
};

/// Wants its target set: the checker reports it when left empty.
class Needy final : public Behaviour {
    FURROW_CLASS(Needy, Behaviour)
    Ref<GameObject> target;
    static void declare(ClassBuilder<Needy>& c) { c.field<&Needy::target>("target", FieldFlags::Required); }
};

/// The order in which probes woke, by object name.
std::vector<std::string>& awakeOrder();

} // namespace furrow::scenetest
