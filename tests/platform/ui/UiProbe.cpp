#include "UiFixture.h"

namespace furrow::testing {
FURROW_REGISTER(UiProbe)
} // namespace furrow::testing
