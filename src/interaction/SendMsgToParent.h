#pragma once
// A relay on a small child object (a bucket, a hook, a nozzle): it tests the tag of whatever
// touches its trigger volume, or whatever its particles hit or are hit by, and sends the message
// the designer named up its ancestors, to the task component on the vehicle, crane or station.
// Each kind of contact reacts to its own tags only:
//   enter     "PickMe", "ABC", "Orange", "OrangeJuice", "Loader", "TreeHighligh", "LightString",
//             "LightPoles" carry the toucher; "PlaceHere" carries the relay's own object and
//             "Parking" the toucher, and both then switch the toucher off; "Floor" carries the
//             toucher as well
//   stay      "Snow", "Gravel", "RouletteNum", every physics step
//   exit      "Snow", "XYZ"
//   particles "Fire", every physics step while the jet touches it

#include "platform/core/Declare.h"

#include <string>

namespace furrow {

class SendMsgToParent final : public Behaviour {
    FURROW_CLASS(SendMsgToParent, Behaviour)
    static void declare(ClassBuilder<SendMsgToParent>& c);

    std::string parentFnOnTriggerEnter;
    std::string prntFnOnTrgStay;
    std::string parentFnOnTriggerExit;
    /// Kept for scenes that set it: a solid contact sends nothing.
    std::string parentFnOnCollisionEnter;
    std::string parentFnOnParticleCol;

    void OnTriggerEnter(Collider* other) override;
    void OnTriggerStay(Collider* other) override;
    void OnTriggerExit(Collider* other) override;
    void OnParticleCollision(GameObject* other) override;

private:
    /// False, with the designer's line, when the message of this contact has no name.
    [[nodiscard]] bool named(const std::string& message) const;
    void sendUp(const std::string& message, GameObject& argument) const;
};

} // namespace furrow
