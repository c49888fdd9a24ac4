/*
 * Each time the object is enabled, finds the station on another object and opens it, reporting an
 * object that carries none.
 */
#include "interaction/OnActice.h"

#include "interaction/ItemLoadingStation.h"
#include "platform/core/Engine.h"

namespace furrow {

FURROW_REGISTER(OnActice)

void OnActice::declare(ClassBuilder<OnActice>& c) {
    c.field<&OnActice::oBjToCall>(FieldFlags::Required);
}

// The station is an interface and not a component type, so each component is tested by cast. The
// first match that is not already destroyed wins; null means there is none.
ItemLoadingStation* OnActice::station(const GameObject& holder) {
    for (const auto& component : holder.components()) {
        if (auto* found = dynamic_cast<ItemLoadingStation*>(component.get());
            found && !component->isDestroyed()) {
            return found;
        }
    }
    return nullptr;
}

void OnActice::OnEnable() {
    GameObject* holder = required<&OnActice::oBjToCall>();
    if (holder == nullptr) {
        return;
    }
    ItemLoadingStation* loading = station(*holder);
    if (loading == nullptr) {
        engine().error("OnActice on '{}': oBjToCall '{}' carries no item-loading station",
                       gameObject().path(), holder->path());
        return;
    }
    loading->setActiveTouch(true);
    loading->InatializeDragObjs();
}

} // namespace furrow
