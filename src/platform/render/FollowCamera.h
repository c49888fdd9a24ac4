#pragma once
// A camera that keeps its target in view: after every frame's updates it stands `distance` behind
// and `height` above the target and looks at the point `lookHeight` above it. With
// `turnWithTarget` it swings round behind the target's heading (a chase view for a vehicle), at
// most `turnSpeed` degrees a second of game time; without, it keeps the heading `heading` (degrees
// about the vertical, 0 looking along +Z), so that up on the screen stays the way the stick's up
// walks. It takes its pose from the target at start, so the first frame already shows it.

#include "platform/core/Component.h"
#include "platform/core/Declare.h"
#include "platform/core/Math.h"

namespace furrow {

class FollowCamera final : public Behaviour {
    FURROW_CLASS(FollowCamera, Behaviour)
    static void declare(ClassBuilder<FollowCamera>& c);

    Ref<Transform> target;
    float distance = 10;
    float height = 5;
    float lookHeight = 1;
    bool turnWithTarget = true;
    float heading = 0;
    float turnSpeed = 90;

    void Start() override;
    void LateUpdate() override;

private:
    void place(const Transform& followed);
};

} // namespace furrow
