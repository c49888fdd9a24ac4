#pragma once
// A filling spot: while an object tagged `Tag` is inside, the spot's tween components play (the
// load rising, a pipe running); when it leaves they pause where they stand.

#include "platform/core/Declare.h"

#include <string>
#include <vector>

namespace furrow {

class TweenComponent;

class BaseFiller final : public Behaviour {
    FURROW_CLASS(BaseFiller, Behaviour)
    static void declare(ClassBuilder<BaseFiller>& c);

    std::string Tag;
    /// Set on enter and cleared on exit; nothing reads it.
    bool stay = false;
    std::vector<Ref<TweenComponent>> items;

    void OnTriggerEnter(Collider* other) override;
    void OnTriggerExit(Collider* other) override;
};

} // namespace furrow
