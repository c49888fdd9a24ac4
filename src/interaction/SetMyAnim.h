#pragma once
// Sets its animator's float parameter `animString` to 1 (an animation waiting at speed 0 starts).

#include "platform/core/Declare.h"

#include <string>

namespace furrow {

class SetMyAnim final : public Behaviour {
    FURROW_CLASS(SetMyAnim, Behaviour)
    static void declare(ClassBuilder<SetMyAnim>& c);

    std::string animString;

    void SetMySpeed();
};

} // namespace furrow
