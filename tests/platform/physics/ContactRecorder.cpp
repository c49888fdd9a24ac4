/*
 * Turns each contact callback into one line of text in a list shared by all recorders, then lets
 * the test react through onEvent.
 */
#include "ContactRecorder.h"

#include "platform/physics/Collider.h"

namespace furrow::testing {

FURROW_REGISTER(ContactRecorder)

std::vector<std::string>& ContactRecorder::lines() {
    static std::vector<std::string> all;
    return all;
}

void ContactRecorder::write(const char* what, const std::string& other) {
    const std::string line = gameObject().name() + " " + what + " " + other;
    // Stored before the handler runs, so a reaction's own lines come after it. The handler gets
    // the local string, which stays valid even if it empties the list.
    lines().push_back(line);
    if (onEvent) {
        onEvent(line);
    }
}

void ContactRecorder::OnTriggerEnter(Collider* other) {
    lastTriggerOther = other;
    write("enter", other->gameObject().name());
}

void ContactRecorder::OnTriggerStay(Collider* other) {
    lastTriggerOther = other;
    write("stay", other->gameObject().name());
}

void ContactRecorder::OnTriggerExit(Collider* other) {
    lastTriggerOther = other;
    write("exit", other->gameObject().name());
}

void ContactRecorder::OnCollisionEnter(const Collision& collision) {
    // Set before write(), so a handler can already read it.
    lastCollision = collision;
    write("collision", collision.gameObject->name());
}

void ContactRecorder::OnParticleCollision(GameObject* other) {
    write("particle", other->name());
}

} // namespace furrow::testing
