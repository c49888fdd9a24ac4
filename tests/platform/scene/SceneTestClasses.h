#pragma once
// Small declared classes for the scene tests: one of every field kind, an asset class and a
// component that records its engine moments.

#include "platform/core/Declare.h"

#include <string>
#include <vector>

namespace furrow::scenetest {

enum class Mode { Idle, Drive, Park };
// The argument only selects the overload for this enum; its value is not used.
std::span<const EnumEntry> enumEntries(Mode);

struct Wheel {
    static constexpr std::string_view recordName = "Wheel";
    float radius = 0;
    Ref<GameObject> hub;
    static void declare(RecordBuilder<Wheel>& r) { r.fields<&Wheel::radius, &Wheel::hub>(); }
};

class SceneClip final : public Object {
    FURROW_CLASS(SceneClip, void)
    float length = 0;
    static void declare(ClassBuilder<SceneClip>& c) { c.fields<&SceneClip::length>(); }
};

class SceneProbe final : public Behaviour {
    FURROW_CLASS(SceneProbe, Behaviour)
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
    Ref<SceneProbe> partner;
    Ref<SceneClip> clip;
    std::vector<int> numbers;
    std::vector<Ref<GameObject>> stops;
    Wheel wheel;
    EventList onDone;
    // A plain string in C++; only the MessageUpwards flag in declare sets it apart from label.
    std::string functionName;
    // The Tag flag is given once for the list, whose items are the strings it applies to.
    std::vector<std::string> otherTags;

    // Not declared as a field. It adds up the arguments rather than counting calls, so Ping(2)
    // followed by Ping(3) leaves 5, and Reset takes it back to 0.
    int pinged = 0;
    void Ping(int times) { pinged += times; }
    void Reset() { pinged = 0; }
    void Awake() override;

    static void declare(ClassBuilder<SceneProbe>& c) {
        c.fields<&SceneProbe::count, &SceneProbe::speed, &SceneProbe::flag, &SceneProbe::label,
                 &SceneProbe::mode, &SceneProbe::offset, &SceneProbe::tint, &SceneProbe::turn,
                 &SceneProbe::target, &SceneProbe::anchor, &SceneProbe::partner, &SceneProbe::clip,
                 &SceneProbe::numbers, &SceneProbe::stops, &SceneProbe::wheel, &SceneProbe::onDone>()
            .field<&SceneProbe::functionName>(FieldFlags::MessageUpwards)
            .field<&SceneProbe::otherTags>(FieldFlags::Tag)
            .methods<&SceneProbe::Ping, &SceneProbe::Reset>();
    }
};

/// Wants its target set: the checker reports it when left empty.
class SceneNeedy final : public Behaviour {
    FURROW_CLASS(SceneNeedy, Behaviour)
    Ref<GameObject> target;
    static void declare(ClassBuilder<SceneNeedy>& c) { c.field<&SceneNeedy::target>(FieldFlags::Required); }
};

/// The order in which probes woke, by object name.
std::vector<std::string>& awakeOrder();

} // namespace furrow::scenetest
