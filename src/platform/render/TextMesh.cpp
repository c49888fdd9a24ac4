#include "platform/render/TextMesh.h"

namespace furrow {

FURROW_REGISTER(TextMesh)

} // namespace furrow
