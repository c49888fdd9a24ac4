#pragma once
// The container crane at a loading bay: a truck parks under it, the crane loads a container onto
// the truck and offers the parking spot again. `isProcessed` tells other components (an automatic
// vehicle waiting to depart) that a container has been handed over.

#include "platform/core/Declare.h"

namespace furrow {

class ContainerCraneControls final : public Behaviour {
    FURROW_CLASS(ContainerCraneControls, Behaviour)
    static void declare(ClassBuilder<ContainerCraneControls>& c);

    /// One value for the whole program: true before any truck has parked, set when a container
    /// is handed to a truck, cleared when a truck parks. A level reload leaves it as it is.
    static bool isProcessed;
};

} // namespace furrow
