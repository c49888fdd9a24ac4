/*
 * Each enabling searches the target object again through station(), then makes two calls on what
 * it finds: touches on first, item set-up second.
 */
#include "interaction/OnActice.h"

#include "interaction/ItemLoadingStation.h"
#include "platform/core/Engine.h"

namespace furrow {

FURROW_REGISTER(OnActice)

void OnActice::declare(ClassBuilder<OnActice>& c) {
    c.field<&OnActice::oBjToCall>("oBjToCall", FieldFlags::Required);
}

ItemLoadingStation* OnActice::station() const {
    GameObject* holder = oBjToCall.get();
    if (holder == nullptr) {
        return nullptr;
    }
    for (const auto& component : holder->components()) {
        // The interface is not itself a component type, so each component is tested by a cast. The
        // first match that is not destroyed wins.
        if (auto* found = dynamic_cast<ItemLoadingStation*>(component.get());
            found && !component->isDestroyed()) {
            return found;
        }
    }
    return nullptr;
}

void OnActice::OnEnable() {
    ItemLoadingStation* loading = station();
    if (loading == nullptr) {
        // The message reads either "oBjToCall 'path' carries no item-loading station" or
        // "oBjToCall is not set, so no item-loading station".
        engine().error("OnActice on '{}': oBjToCall {} no item-loading station", gameObject().path(),
                       oBjToCall ? "'" + oBjToCall->path() + "' carries" : "is not set, so");
        return;
    }
    loading->setActiveTouch(true);
    loading->InatializeDragObjs();
}

} // namespace furrow
