#include "level/ProgressTraker.h"

namespace furrow {

FURROW_REGISTER(ProgressTraker)

} // namespace furrow
