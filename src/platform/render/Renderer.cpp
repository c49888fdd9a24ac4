#include "platform/render/Renderer.h"

namespace furrow {

FURROW_REGISTER(Renderer)

void Renderer::declare(ClassBuilder<Renderer>& c) {
    c.field<&Renderer::material>("material")
        .field<&Renderer::boundsCenter>("boundsCenter")
        .field<&Renderer::boundsSize>("boundsSize");
}

} // namespace furrow
