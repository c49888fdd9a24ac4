/*
 * Registers MeshRenderer, which declares no fields of its own.
 */
#include "platform/render/MeshRenderer.h"

namespace furrow {

FURROW_REGISTER(MeshRenderer)

} // namespace furrow
