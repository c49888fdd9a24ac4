/*
 * Registers the recorder component and holds the message list its instances share.
 */
#include "InteractionWorld.h"

namespace furrow::testing {

FURROW_REGISTER(TaskRecorder)

std::vector<std::string>& TaskRecorder::heard() {
    static std::vector<std::string> lines;
    return lines;
}

} // namespace furrow::testing
