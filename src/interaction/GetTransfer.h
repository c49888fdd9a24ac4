#pragma once
// An object that follows another: every frame it takes `player`'s world position and angles.

#include "platform/core/Declare.h"

namespace furrow {

class GetTransfer final : public Behaviour {
    FURROW_CLASS(GetTransfer, Behaviour)
    static void declare(ClassBuilder<GetTransfer>& c);

    Ref<Transform> player;
    /// Kept for the scenes that set them; nothing reads them.
    Quat x{1, 0, 0, 0};
    float y = 0;

    void Update() override;

private:
    bool reported_ = false; // a missing player is said once, not every frame
};

} // namespace furrow
