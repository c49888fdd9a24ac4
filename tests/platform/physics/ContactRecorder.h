#pragma once
// Test helper: a component that writes every contact event its object receives to one shared
// list, as "Receiver enter Other", "Receiver stay Other", "Receiver exit Other",
// "Receiver collision Other" and "Receiver particle Other".

#include "platform/core/Declare.h"
#include "platform/physics/Collision.h"

#include <functional>
#include <string>
#include <vector>

namespace furrow::testing {

class ContactRecorder final : public Behaviour {
    FURROW_CLASS(ContactRecorder, Behaviour)

    /// Every line written since the last clear().
    static std::vector<std::string>& lines();
    /// Runs after each event this recorder receives (a test may react, e.g. deactivate something).
    std::function<void(const std::string&)> onEvent;
    /// The last collision this recorder received.
    Collision lastCollision;
    /// The other collider of the last trigger event this recorder received.
    Collider* lastTriggerOther = nullptr;

    void OnTriggerEnter(Collider* other) override;
    void OnTriggerStay(Collider* other) override;
    void OnTriggerExit(Collider* other) override;
    void OnCollisionEnter(const Collision& collision) override;
    void OnParticleCollision(GameObject* other) override;

private:
    void write(const char* what, const std::string& other);
};

} // namespace furrow::testing
