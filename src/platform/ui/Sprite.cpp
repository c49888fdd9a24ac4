#include "platform/ui/Sprite.h"

#include "platform/core/Declare.h"

namespace furrow {

FURROW_REGISTER(Sprite)

void Sprite::declare(ClassBuilder<Sprite>& c) {
    c.field<&Sprite::size>("size");
}

} // namespace furrow
