/*
 * Switches a renderer between a shared material and a private copy held in instance_, with
 * sharedMaterial naming whichever is in use.
 */
#include "platform/render/Renderer.h"

namespace furrow {

FURROW_REGISTER(Renderer)

void Renderer::declare(ClassBuilder<Renderer>& c) {
    c.field<&Renderer::sharedMaterial>("material")
        .field<&Renderer::boundsCenter>("boundsCenter")
        .field<&Renderer::boundsSize>("boundsSize");
}

Material* Renderer::material() {
    Material* shared = sharedMaterial.get();
    if (shared == nullptr || shared == instance_.get()) {
        return shared;
    }
    instance_ = shared->instantiate();
    sharedMaterial = instance_.get();
    return instance_.get();
}

void Renderer::Awake() {
    Material* shared = sharedMaterial.get();
    // instance_ is not a declared field, so a cloned renderer arrives naming the original's copy
    // while its own instance_ is empty.
    if (shared != nullptr && shared->isRendererCopy() && shared != instance_.get()) {
        instance_ = shared->instantiate();
        sharedMaterial = instance_.get();
    }
}

void Renderer::setMaterial(Material* material) {
    sharedMaterial = material;
    // Putting the renderer's own copy back must not free it.
    if (material != instance_.get()) {
        instance_.reset();
    }
}

} // namespace furrow
