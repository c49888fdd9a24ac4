#pragma once
// Switched on, it opens the item-loading station on `oBjToCall` for touches and has it set up
// its items.

#include "platform/core/Declare.h"

namespace furrow {

class ItemLoadingStation;

class OnActice final : public Behaviour {
    FURROW_CLASS(OnActice, Behaviour)
    static void declare(ClassBuilder<OnActice>& c);

    Ref<GameObject> oBjToCall;

    void OnEnable() override;

private:
    [[nodiscard]] static ItemLoadingStation* station(const GameObject& holder);
};

} // namespace furrow
