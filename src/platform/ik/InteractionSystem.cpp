/*
 * Keeps one slot per effector in an array indexed by the enum value, and starting, stopping and
 * asking all go through that slot. Each reach or release that takes effect is traced. A slot holds
 * a Ref, so an object that is gone reads as null and its slot counts as free.
 */
#include "platform/ik/InteractionSystem.h"

#include "platform/core/Engine.h"

namespace furrow {

FURROW_REGISTER(InteractionSystem)

namespace {

// The rows must stay in the order of IkEffector, because effectorName picks a row by enum value:
// RightHand is 2 and finds row 2.
constexpr std::array<EnumEntry, 5> kEffectors{{
    {"Body", static_cast<int>(IkEffector::Body)},
    {"LeftHand", static_cast<int>(IkEffector::LeftHand)},
    {"RightHand", static_cast<int>(IkEffector::RightHand)},
    {"LeftFoot", static_cast<int>(IkEffector::LeftFoot)},
    {"RightFoot", static_cast<int>(IkEffector::RightFoot)},
}};

std::string_view effectorName(IkEffector effector) noexcept {
    return kEffectors[static_cast<std::size_t>(effector)].name;
}

} // namespace

std::span<const EnumEntry> enumEntries(IkEffector) noexcept {
    return kEffectors;
}

void InteractionSystem::declare(ClassBuilder<InteractionSystem>& c) {
    c.methods<&InteractionSystem::StopAll>();
}

bool InteractionSystem::StartInteraction(IkEffector effector, InteractionObject* object, bool interrupt) {
    if (object == nullptr) {
        engine().error("InteractionSystem on {}: {} was given no interaction object to reach for",
                       gameObject().path(), effectorName(effector));
        return false;
    }
    Ref<InteractionObject>& slot = held_[static_cast<std::size_t>(effector)];
    if (const InteractionObject* current = slot.get()) {
        // Reaching again for the same object is refused even with interrupt set, so it adds no
        // trace entry.
        if (current == object || !interrupt) {
            return false;
        }
        // Traced before the slot is overwritten, so a switch reads as a release followed by a
        // reach.
        report(effector, "releases", *current);
    }
    slot = object;
    report(effector, "reaches", *object);
    return true;
}

bool InteractionSystem::StopInteraction(IkEffector effector) {
    Ref<InteractionObject>& slot = held_[static_cast<std::size_t>(effector)];
    // Read before the slot is cleared, because the trace below still needs the object.
    const InteractionObject* current = slot.get();
    slot = nullptr;
    if (current == nullptr) {
        return false;
    }
    report(effector, "releases", *current);
    return true;
}

void InteractionSystem::StopAll() {
    for (const EnumEntry& entry : kEffectors) {
        StopInteraction(static_cast<IkEffector>(entry.value));
    }
}

bool InteractionSystem::IsInInteraction(IkEffector effector) const {
    return interactionObject(effector) != nullptr;
}

InteractionObject* InteractionSystem::interactionObject(IkEffector effector) const {
    return held_[static_cast<std::size_t>(effector)].get();
}

void InteractionSystem::report(IkEffector effector, std::string_view what, const InteractionObject& object) {
    engine().trace("ik", fmt::format("{} {} {} {}", gameObject().path(), effectorName(effector), what,
                                     object.gameObject().path()));
}

} // namespace furrow
