#pragma once
// What draws an object, as state: enabled, its material, and the local bounds of what it draws
// (used to fit box colliders). Nothing is drawn.
//
// Materials are assets shared by every renderer given the same one. `material()` is the renderer's
// own: on its first use the renderer takes a copy of its shared material ("Water (Instance)") and
// uses that copy from then on, so scrolling or recolouring one renderer leaves the others alone;
// `sharedMaterial` then names the copy. Writing `sharedMaterial` (or `setMaterial`) puts a material
// on the renderer as it is, changes made to it reaching every renderer that shares it. The copies a
// renderer made live as long as it does, so one kept aside while another material is on can be put
// back. A renderer copied from one with its own material starts with its own copy of that material.

#include "platform/core/Component.h"
#include "platform/core/Declare.h"
#include "platform/render/Material.h"

#include <memory>
#include <vector>

namespace furrow {

class Renderer : public Behaviour {
    FURROW_CLASS(Renderer, Behaviour)
    static void declare(ClassBuilder<Renderer>& c);

    /// The material the renderer uses; a scene sets it as "material".
    Ref<Material> sharedMaterial;
    Vec3 boundsCenter{0, 0, 0}; // local space
    Vec3 boundsSize{1, 1, 1};

    /// The renderer's own material, copied from the shared one on first use; null without one.
    Material* material();
    /// Puts `material` on the renderer as it is (no copy is made), as assigning `material` does.
    /// A copy the renderer made earlier stays alive, to be put back.
    void setMaterial(Material* material);

    /// A renderer copied by Instantiate from one with its own material takes a copy of that
    /// material: the original's goes with the original.
    void Awake() override;

private:
    [[nodiscard]] bool ownsCopy(const Material* material) const noexcept;

    std::vector<std::unique_ptr<Material>> copies_;
};

} // namespace furrow
