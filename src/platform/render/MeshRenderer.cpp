/*
 * Lists the mesh shapes by name and number, and declares the mesh as a required field.
 */
#include "platform/render/MeshRenderer.h"

#include <array>

namespace furrow {

FURROW_REGISTER(MeshRenderer)

std::span<const EnumEntry> enumEntries(PrimitiveMesh) noexcept {
    // The numbers must follow the order of PrimitiveMesh, whose enumerators count up from 0.
    static constexpr std::array<EnumEntry, 7> entries{{
        {"None", 0},
        {"Cube", 1},
        {"Sphere", 2},
        {"Cylinder", 3},
        {"Capsule", 4},
        {"Plane", 5},
        {"Quad", 6},
    }};
    return entries;
}

void MeshRenderer::declare(ClassBuilder<MeshRenderer>& c) {
    c.field<&MeshRenderer::mesh>(FieldFlags::Required);
}

} // namespace furrow
