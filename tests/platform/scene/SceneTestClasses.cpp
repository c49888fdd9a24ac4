/*
 * Supplies the enum table, the wake recording and the class registrations behind the declared test
 * classes.
 */
#include "SceneTestClasses.h"

#include "platform/core/GameObject.h"

namespace furrow::scenetest {

namespace {
constexpr EnumEntry kModes[] = {{"Idle", 0}, {"Drive", 1}, {"Park", 2}};
}

std::span<const EnumEntry> enumEntries(Mode) {
    return kModes;
}

// One list shared by the whole process: entries pile up from test to test until a caller clears
// them.
std::vector<std::string>& awakeOrder() {
    static std::vector<std::string> order;
    return order;
}

void SceneProbe::Awake() {
    awakeOrder().push_back(gameObject().name());
}

} // namespace furrow::scenetest

namespace furrow::scenetest {
FURROW_REGISTER(SceneClip)
FURROW_REGISTER(SceneProbe)
FURROW_REGISTER(SceneNeedy)
} // namespace furrow::scenetest
