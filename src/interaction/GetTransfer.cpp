/*
 * Update copies the leader's pose outright, with no offset or smoothing, position first and angles
 * second.
 */
#include "interaction/GetTransfer.h"

#include "platform/core/Engine.h"

namespace furrow {

FURROW_REGISTER(GetTransfer)

void GetTransfer::declare(ClassBuilder<GetTransfer>& c) {
    c.field<&GetTransfer::player>("player", FieldFlags::Required)
        .field<&GetTransfer::x>("x")
        .field<&GetTransfer::y>("y");
}

void GetTransfer::Update() {
    Transform* leader = player.get();
    if (leader == nullptr) {
        // The flag is not cleared again, so a player lost later stays silent; a player set later
        // is still followed, since the reference is read every frame.
        if (!reported_) {
            reported_ = true;
            engine().error("GetTransfer on '{}': player is not set, nothing to follow", gameObject().path());
        }
        return;
    }
    transform().setPosition(leader->position());
    transform().setEulerAngles(leader->eulerAngles());
}

} // namespace furrow
