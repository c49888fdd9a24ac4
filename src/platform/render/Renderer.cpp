/*
 * Gives a renderer its own material copies when needed. material() and Awake() both add a copy to
 * copies_ and point sharedMaterial at it, and ownsCopy() tells them when that is already done.
 */
#include "platform/render/Renderer.h"

#include "platform/core/detail/Renamed.h"

#include <algorithm>

namespace furrow {

FURROW_REGISTER(Renderer)

void Renderer::declare(ClassBuilder<Renderer>& c) {
    detail::Renamed::field<&Renderer::sharedMaterial>(c, "material");
    c.fields<&Renderer::boundsCenter, &Renderer::boundsSize>();
}

Material* Renderer::material() {
    Material* shared = sharedMaterial.get();
    // A material already in copies_ is returned as it is, so repeated calls don't copy again.
    if (shared == nullptr || ownsCopy(shared)) {
        return shared;
    }
    copies_.push_back(shared->instantiate());
    sharedMaterial = copies_.back().get();
    return copies_.back().get();
}

bool Renderer::ownsCopy(const Material* material) const noexcept {
    return std::any_of(copies_.begin(), copies_.end(),
                       [material](const std::unique_ptr<Material>& copy) { return copy.get() == material; });
}

void Renderer::Awake() {
    Material* shared = sharedMaterial.get();
    // A copy missing from copies_ belongs to another renderer and would die with it.
    if (shared != nullptr && shared->isRendererCopy() && !ownsCopy(shared)) {
        copies_.push_back(shared->instantiate());
        sharedMaterial = copies_.back().get();
    }
}

void Renderer::setMaterial(Material* material) {
    sharedMaterial = material;
}

} // namespace furrow
