#pragma once
// On the juice line: an orange passing through this volume takes the fresh-orange material.

#include "platform/core/Declare.h"

namespace furrow {

class Material;

class ChangeColOnTrigger final : public Behaviour {
    FURROW_CLASS(ChangeColOnTrigger, Behaviour)
    static void declare(ClassBuilder<ChangeColOnTrigger>& c);

    Ref<Material> freshOrangeMat;

    void OnTriggerEnter(Collider* other) override;
};

} // namespace furrow
