#pragma once
// The renderer of a primitive mesh; scenes and game code look it up by this class. The mesh is of
// unit size, fitted to the renderer's local bounds (boundsCenter, boundsSize) and placed by its
// object's transform. Nothing is drawn here: the browser viewer draws it.

#include "platform/render/Renderer.h"

#include <span>

namespace furrow {

/// The shape a mesh renderer draws. `None` is what a renderer left without a mesh holds.
enum class PrimitiveMesh : int { None, Cube, Sphere, Cylinder, Capsule, Plane, Quad };

[[nodiscard]] std::span<const EnumEntry> enumEntries(PrimitiveMesh) noexcept;

class MeshRenderer final : public Renderer {
    FURROW_CLASS(MeshRenderer, Renderer)
    static void declare(ClassBuilder<MeshRenderer>& c);

    PrimitiveMesh mesh = PrimitiveMesh::None;
};

} // namespace furrow
