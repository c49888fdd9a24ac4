#pragma once
// The container crane at a loading bay: a truck parks under it, the crane's loading animation
// takes a new container to the truck, the container is handed over, and 4 seconds later the
// parking spot is offered again. `isProcessed` tells other components (an automatic truck waiting
// to depart) that a container has been handed over.
//
// The loading animation ("ContainerCraneAutoLoad") brings the hook to the new container and then
// over the truck; relays on the hook and the container send OnObjAttached and OnObjDetached at
// those moments, and a relay on the parking spot sends OnParkingActive when a truck arrives.

#include "platform/core/Declare.h"

namespace furrow {

class Animator;
class BoxCollider;

class ContainerCraneControls final : public Behaviour {
    FURROW_CLASS(ContainerCraneControls, Behaviour)
    static void declare(ClassBuilder<ContainerCraneControls>& c);

    /// The crane's hook; its box collider touches the container.
    Ref<GameObject> hook;
    /// The crane's own animation controller, fetched at start.
    Ref<Animator> myAnim;
    /// Template of a container; a copy is made for each loading.
    Ref<GameObject> container;
    /// Where each new container is placed.
    Ref<Transform> InstPos;
    /// The parking spot (marker and trigger volume) for the truck.
    Ref<GameObject> parkHere;

    /// One value for the whole program: true before any truck has parked, set when a container
    /// is handed to a truck, cleared when a truck parks. A level reload leaves it as it is.
    static bool isProcessed;

    /// The hook has reached the container: it hangs on the hook.
    void OnObjAttached(GameObject* other);
    /// The container is over the truck (or its load bed) `other`: it is handed over.
    void OnObjDetached(GameObject* other);
    /// Offers the parking spot again.
    void ActiveParking();
    /// A truck has parked: a new container is made and the loading animation starts.
    void OnParkingActive(GameObject* other);

    void Start() override;

private:
    [[nodiscard]] BoxCollider* hookCollider() const noexcept;

    // The container on the hook, so that other children of the hook are never handed over.
    Ref<GameObject> carried_;
};

} // namespace furrow
