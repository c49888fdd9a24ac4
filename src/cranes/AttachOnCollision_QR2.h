#pragma once
// A lifting point that takes loads: objects tagged "PlacingBody" entering its trigger volume hang
// from it while nothing is picked, and attach() fixes the designer's `PickObject` to it, changing
// the object's physics as the current level needs. The picked lock and the attach count are shared
// by every lifting point.

#include "platform/core/Declare.h"

namespace furrow {

class AudioClip;

class AttachOnCollision_QR2 final : public Behaviour {
    FURROW_CLASS(AttachOnCollision_QR2, Behaviour)
    static void declare(ClassBuilder<AttachOnCollision_QR2>& c);

    /// Base whose physics body is removed when the lock is released.
    Ref<GameObject> placeBase;
    /// An object is attached: objects entering the volume are not taken. Shared by all instances.
    static bool Picked;
    /// attach() calls made in levels 5, 7 and 9. Shared by all instances.
    static int count;
    /// The object attach() fixes to this lifting point.
    Ref<GameObject> PickObject;
    // Scenes of the levels set these; nothing here reads them.
    Ref<GameObject> btnDrop;
    Ref<GameObject> AttachObjectPosition;
    Ref<AudioClip> attachSound;
    Vec3 specialTransform{0, 0, 0};

    void Start() override;
    void OnTriggerEnter(Collider* other) override;

    void SetPicked(bool value);
    /// Fixes `PickObject` here: in levels 7 and 9 it keeps its body (kinematic, no gravity), in
    /// the others its box is fitted anew and its body removed.
    void attach();
    /// Releases the lock after 2 seconds and removes the base's body.
    Routine make_PickAgain();
    /// Switches gravity off on `col`'s body after `time` seconds.
    Routine rigidbodySetting(Ref<GameObject> col, float time);
    /// Called 2 seconds after start; does nothing.
    void LateGet();

private:
    void keepBodyStill(GameObject& object);
    void refitAndDropBody(GameObject& object);
};

} // namespace furrow
