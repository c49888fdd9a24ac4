#pragma once
// The IK interaction system of a character, beside its BipedIK: an effector (a hand, a foot, the
// body) reaches for an InteractionObject and holds it until released. State only, as the game
// drives it: which effector is on which object. Every reach and release is one "ik" trace entry.
// Nothing is solved or drawn.

#include "platform/core/Declare.h"
#include "platform/ik/InteractionObject.h"

#include <array>
#include <span>

namespace furrow {

enum class IkEffector { Body, LeftHand, RightHand, LeftFoot, RightFoot };

[[nodiscard]] std::span<const EnumEntry> enumEntries(IkEffector) noexcept;

class InteractionSystem final : public Behaviour {
    FURROW_CLASS(InteractionSystem, Behaviour)
    static void declare(ClassBuilder<InteractionSystem>& c);

    /// The effector reaches for `object`. An effector already on an object keeps it unless
    /// `interrupt` is set (then it lets go and reaches for the new one). False (nothing changes) when
    /// refused, or for a null object (one error).
    bool StartInteraction(IkEffector effector, InteractionObject* object, bool interrupt);
    /// The effector lets go of its object; false when it held none.
    bool StopInteraction(IkEffector effector);
    /// Every effector lets go.
    void StopAll();

    [[nodiscard]] bool IsInInteraction(IkEffector effector) const;
    /// The object the effector holds, or null (also once that object is gone).
    [[nodiscard]] InteractionObject* interactionObject(IkEffector effector) const;

private:
    void report(IkEffector effector, std::string_view what, const InteractionObject& object);

    std::array<Ref<InteractionObject>, 5> held_;
};

} // namespace furrow
