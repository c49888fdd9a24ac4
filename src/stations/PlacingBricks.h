#pragma once
// A building station where the player drags a load of cement and a brick in turn from two stacks
// to target points. Each touch on a stack makes a fresh copy of its load, which the player drags
// with station touch picking; dropped within 4 units of the current target it is laid, dropped
// farther it slides back to where it was made (and stays lying there). Only one stack can be picked
// at a time, cement first.
//
// Wall mode (every level but 3): a laid load shows the target's own object in the wall; after the
// last target the task is reported. Block mode (level 3): a laid load slides onto its target and
// into the mixer; after each cement-and-brick pair the block machine runs, and after three blocks
// the task is reported. While a laid load travels neither stack can be picked, so a second load
// cannot join its journey.

#include "platform/core/Declare.h"
#include "platform/physics/Plane.h"
#include "stations/StationTouchPicking.h"

#include <vector>

namespace furrow {

class Animator;

class PlacingBricks final : public Behaviour {
    FURROW_CLASS(PlacingBricks, Behaviour)
    static void declare(ClassBuilder<PlacingBricks>& c);

    /// Templates of a cement load and of a brick.
    Ref<GameObject> cement;
    Ref<GameObject> brick;
    /// The targets in laying order: cement, brick, cement, brick... In wall mode each target's
    /// object starts hidden and shows when a load is laid on it.
    std::vector<Ref<Transform>> placingPosition;
    /// Block mode: where a laid load goes after its target.
    Ref<Transform> mixturePos;
    /// Where copies are made, and where a missed drop sends them back.
    Ref<Transform> brickInstPos;
    Ref<Transform> cementInstPos;
    /// Loads laid so far; the index of the current target.
    int counter = 0;
    int numPlaced = 0; // kept as the station declares it; nothing reads it
    /// Distance of the last drop from its target.
    float distance = 0;
    /// The stacks the player touches, tagged "Brick" and "Cement", each with a box collider (and,
    /// in block mode, a highlight tween).
    Ref<GameObject> brickStack;
    Ref<GameObject> cementStack;
    /// Block mode: the block-making machine (bool "MakeBlocks", state "BaseCreator").
    Ref<Animator> blocks;

    void Start() override;
    void Update() override;

    [[nodiscard]] bool blockMode() const noexcept { return blockMode_; }
    /// The copy being dragged, if any.
    [[nodiscard]] GameObject* current() const noexcept { return gObj.get(); }

private:
    void InatilizeCementItems();
    void InatilizeBrickItems();
    void MakeBlocks();
    void GamePlay();

    /// A fresh copy of `load` at `at`, named `name`, grabbed.
    void makeCopy(GameObject* load, Transform* at, std::string_view name, GameObject* stack);
    void release(GameObject& copy);
    void layInWall(GameObject& copy);
    /// Block mode: the laid copy onto target `index`, into the mixer, then what follows its kind.
    Routine ToMixer(Ref<GameObject> copy, int index);
    void sendBack(GameObject& copy);
    void setStacks(bool cementOn, bool brickOn);
    void highlight(GameObject* stack, bool play);
    [[nodiscard]] bool wellFormed() const;

    Ref<GameObject> gObj;
    Plane objPlane;
    Vec3 mO{0, 0, 0};
    StationTouchPicking picking_{*this, gObj, objPlane, mO};
    bool blockMode_ = false;
    bool ready_ = false;
};

} // namespace furrow
