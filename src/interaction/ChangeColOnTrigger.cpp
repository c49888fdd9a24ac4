/*
 * Swaps the material of each object tagged as an orange that enters the volume, leaving other
 * objects alone.
 */
#include "interaction/ChangeColOnTrigger.h"

#include "platform/core/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "task/Tags.h"

namespace furrow {

FURROW_REGISTER(ChangeColOnTrigger)

void ChangeColOnTrigger::declare(ClassBuilder<ChangeColOnTrigger>& c) {
    c.field<&ChangeColOnTrigger::freshOrangeMat>(FieldFlags::Required);
}

void ChangeColOnTrigger::OnTriggerEnter(Collider* other) {
    GameObject& orange = other->gameObject();
    if (!orange.CompareTag(tags::Orange)) {
        return;
    }
    // Checked only once an orange has arrived, so other objects never raise the missing-material
    // report. Without the material the orange keeps the one it has.
    if (required<&ChangeColOnTrigger::freshOrangeMat>() == nullptr) {
        return;
    }
    if (auto* mesh = orange.GetComponent<MeshRenderer>()) {
        mesh->setMaterial(freshOrangeMat);
    } else {
        engine().error("ChangeColOnTrigger on '{}': '{}' has no MeshRenderer to recolour",
                       gameObject().path(), orange.path());
    }
}

} // namespace furrow
