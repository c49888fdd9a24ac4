#pragma once
// A one-way move by an offset: each time the object is switched on, it glides (linearly, per world
// axis) from where it stands to that point plus `b` over `deltaTime` seconds. The start is read
// again a frame later, so a copy placed right after it is made moves from its placed position.

#include "platform/core/Declare.h"

namespace furrow {

class TweenMoves final : public Behaviour {
    FURROW_CLASS(TweenMoves, Behaviour)
    static void declare(ClassBuilder<TweenMoves>& c);

    /// The world position the current move starts from.
    Vec3 a{0, 0, 0};
    /// The offset of each move.
    Vec3 b{0, 0, 0};
    /// The length of each move, in seconds.
    float deltaTime = 5;

    void OnEnable() override;
    /// Reads the start again, then starts the move a frame later.
    void RecordStart();
    void MoveByOffset();
};

} // namespace furrow
