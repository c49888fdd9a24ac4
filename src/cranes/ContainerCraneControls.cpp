#include "cranes/ContainerCraneControls.h"

namespace furrow {

FURROW_REGISTER(ContainerCraneControls)

bool ContainerCraneControls::isProcessed = true;

void ContainerCraneControls::declare(ClassBuilder<ContainerCraneControls>& /*c*/) {}

} // namespace furrow
