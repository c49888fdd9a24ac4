/*
 * Holds the one journal vector, built on the first call and shared by every caller.
 */
#include "support/Journal.h"

namespace furrow::testing {

std::vector<std::string>& journal() {
    static std::vector<std::string> entries;
    return entries;
}

} // namespace furrow::testing

namespace furrow::testing {
FURROW_REGISTER(Probe)
FURROW_REGISTER(Receiver)
} // namespace furrow::testing
