/*
 * Copies the leader's position and angles whole, with no offset or smoothing, and leaves the scale
 * alone.
 */
#include "interaction/GetTransfer.h"

#include "platform/core/Engine.h"

namespace furrow {

FURROW_REGISTER(GetTransfer)

void GetTransfer::declare(ClassBuilder<GetTransfer>& c) {
    c.field<&GetTransfer::player>(FieldFlags::Required).fields<&GetTransfer::x, &GetTransfer::y>();
}

void GetTransfer::Update() {
    // Stays quiet after the first report, but following starts once player is set.
    Transform* leader = reported_ ? player.get() : required<&GetTransfer::player>();
    if (leader == nullptr) {
        reported_ = true;
        return;
    }
    transform().setPosition(leader->position());
    transform().setEulerAngles(leader->eulerAngles());
}

} // namespace furrow
